// The strip above the lobby and the room list: the player's face, name, chips and premium balance, the store, the
// friends, the profile and the settings, or in the room list the way back to the lobby.
#pragma once

#include "ModuleLayer/GameState/PlazaState.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string>

namespace stage
{
class Button;
class ImageView;
class Label;
class LoadingBar;
class Widget;
}

class CTopControlView final : public CViewBase, public HttpHeadInfoDelegate
{
public:
    /// The shown name's width, in the units of the text helpers.
    static constexpr std::int32_t NameWidth = 12;

    static CTopControlView* create() { return make<CTopControlView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override;

    void UpdateUserName(const std::string& name);
    void UpdateUserChips(double amount);
    void UpdateUserTavoCoins(double amount);
    void UpdateUserPresent();
    /// 0 the return button, 1 the settings button.
    void ShowReturnORSetting(std::int32_t which);
    void UpdateUserGender(std::int32_t gender);
    void UpdateUserFaceId(std::int32_t faceId);
    void UpdateUserExp(std::int32_t value, std::int32_t max);
    void actNewerGuideState();
    void headerback(std::int32_t, const std::string& path);
    void didGetMyHeaderPath(HttpHeadInfo* info) override;

    void setGameViewEnterType(GameViewEnterType type) { m_nEnterType = type; }
    GameViewEnterType getGameViewEnterType() const { return m_nEnterType; }

private:
    void initView();
    void initUserInfo();
    void onReturn();
    void setHead(const std::string& path);

    stage::Widget* m_pRoot = nullptr;
    stage::ImageView* m_pHead = nullptr;
    stage::Label* m_pName = nullptr;
    stage::Label* m_pExp = nullptr;
    stage::LoadingBar* m_pExpBar = nullptr;
    stage::Label* m_pCoins = nullptr;
    stage::Label* m_pChips = nullptr;
    stage::Button* m_pUserInfo = nullptr;
    stage::Button* m_pStore = nullptr;
    stage::Button* m_pFriends = nullptr;
    stage::Button* m_pSetting = nullptr;
    stage::Button* m_pReturn = nullptr;
    GameViewEnterType m_nEnterType = GameViewEnterType::None;
};
