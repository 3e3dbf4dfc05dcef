// The top bar's module: it puts the bar on the top-bar layer, follows the player's record and guide bits into it,
// and during play now lets the bar stay on screen while the table state comes up.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/PlazaState.h"

#include <stage/Log.h>
#include <stage/Object.h>

#include <cstdint>
#include <string>

class CSettingView;
class CTopControlView;
class CUserInfoView;

class CTopControlModule final : public Singleton<CTopControlModule>,
                                public CModuleBase,
                                public IUserEvent,
                                public ILoginEvent
{
public:
    void updateUserLscore(std::int64_t chips) override;
    void updateUserGender(std::int32_t gender) override;
    void updateUserFaceId(std::int32_t faceId) override;
    void updateUserName(const char* name) override;
    void updateUserTavoMoney(std::int32_t amount) override;

    void init();
    void destroy();

    void onLoginSuccess() override {}
    void onLoginFail(const std::string&) override {}
    void actNewerGuideState() override;

    void setGameViewEnterType(GameViewEnterType type) { m_nEnterType = type; }
    GameViewEnterType getGameViewEnterType() const { return m_nEnterType; }
    void actShowReturnORSetting(std::uint8_t which);
    void UpdateUserPresent();
    /// At most one of each, over the top bar.
    void createSettingView();
    void CloseSettingView();
    CSettingView* getSettingView() const { return m_pSettingView.get(); }
    void createUserInfoView();
    void CloseUserInfoView();
    CUserInfoView* getUserInfoView() const { return m_pUserInfoView.get(); }
    void UpdateUserInfo();
    void setTopControlViewVisible(bool visible);
    void UpdateUserExp(std::int32_t, std::int32_t) {}

    CTopControlView* getView() const { return m_pView.get(); }
    void setTopControlView(CTopControlView* view);

private:
    // The bar's layer owns it; the bar may go with the scene, before this module's destroy.
    stage::Weak<CTopControlView> m_pView;
    stage::Weak<CSettingView> m_pSettingView;
    stage::Weak<CUserInfoView> m_pUserInfoView;
    GameViewEnterType m_nEnterType = GameViewEnterType::None;
};
