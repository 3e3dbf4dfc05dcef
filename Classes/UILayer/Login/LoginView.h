// The login screen: the guest, Facebook and Google+ logins, each of which asks the web services for this player's
// server parameters and then logs on at the login server.
#pragma once

#include "Platform/VxAccountCenter.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string>

namespace stage
{
class Button;
}

class CLoginView final : public CViewBase, public VxAccountCenterDelegate
{
public:
    /// What the server parameters' answer is taken as when the role name is missing.
    static constexpr std::int32_t NoRoleNameCode = 1010;

    static CLoginView* create() { return make<CLoginView>(); }

    CLoginView();
    ~CLoginView() override;

    bool init() override;
    void onBackKey() override;

    /// Hooks for the screen's state while a login runs; the mask covers it meanwhile.
    void UpdateOperatingState(bool) {}
    void LoginFail(const std::string& text);
    void CancelFaceBook(std::int32_t);

    void onLoginFinished(int code, const char* text) override;
    void onLogoutFinished() override {}

    /// `data` is null when the parameters arrived, else the failure code.
    void onLoginServerParamEnd(void* data);
    /// Answers of requests that the login no longer makes.
    void onServerListEnd(void* data);
    void onClientParamEnd(void*);
    static void onLoginPlatFormCallBack();
    static void onLoadUserInfoCallBack();

private:
    void initView();
    void initSound();
    void onBtnGuestLoginClickHandler();
    void onBtnFacebookLoginClickHandler();
    void onGPlusLogin() { onOtherAccountLogin("GPlus", "gplus.GPlusAccount", 4); }
    void onOtherAccountLogin(const char* type, const char* className, std::int32_t typeId);
    /// Asks for the server parameters of this login; the answer comes back to this view while it lives.
    void askServerParams(std::int32_t playerType, const std::string& playerId);
    void loginGameServer(const std::string& role);
    void onMsgBoxClick();

    stage::Button* m_pFacebookBtn = nullptr;
    stage::Button* m_pGuestBtn = nullptr;
};
