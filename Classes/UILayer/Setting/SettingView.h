// The lobby's settings screen, in three tabs: the player's head, names, gender, music and sound switches and the way
// to log out; the help pages; and the lines about the game. Leaving it sends the name and gender as a profile change.
#pragma once

#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage
{
class Button;
class CheckBox;
class ImageView;
class Label;
class ScrollView;
class TextField;
}

class CSettingView final : public CViewBase, public HttpHeadInfoDelegate
{
public:
    /// The tab buttons' tags, in tab order.
    static constexpr std::int32_t SettingTab = 10, HelpTab = 20, AboutTab = 30;
    /// The name goes out cut to whole characters of at most this many bytes; the label shows this wide a form.
    static constexpr std::int32_t NameBytes = 30, NameWidth = 18;

    static CSettingView* create() { return make<CSettingView>(); }

    bool init() override;
    void onExit() override;
    void onBackKey() override { onBtnCloseClickHandler(); }

    void switchTopHelpItem();
    void refreshHead();
    void didGetMyHeaderPath(HttpHeadInfo* head) override;
    /// Sends the field's name and the chosen gender, unless the name is blank.
    void updateUserInfo();

    void setNewerGuideState();
    void setNewerGuideSettingState();
    void setNewerGuideHelpState();

private:
    void initSettingPage();
    void initHelpPage();
    void initAboutPage();
    void initTabs();
    void onBtnCloseClickHandler();
    void onBtnSwitchAccountClickHandler();
    void onChbPanelSelected(stage::Button& tab);
    void onInsertTextEvent();
    void onAttachTextEvent();
    void onGenderClickHandler(stage::CheckBox& box, bool selected);
    void onSelectedGameSoundHandler(stage::CheckBox& box, bool selected);
    void clickChangeHead();
    void onClickHelpNet(std::int32_t kind);
    void guideStep(std::uint32_t bit);
    void showGender(std::int32_t gender);
    void setTabsTouchable(bool touchable);

    stage::Widget* m_pRoot = nullptr;
    stage::ImageView* m_pSelectMark = nullptr;
    std::vector<stage::Button*> m_tabs;
    stage::Button* m_pHelpTab = nullptr;
    stage::ScrollView* m_pSetting = nullptr;
    stage::ScrollView* m_pHelp = nullptr;
    stage::ScrollView* m_pAbout = nullptr;
    std::vector<stage::Widget*> m_helpButtons;
    stage::Label* m_pPlayerName = nullptr;
    stage::TextField* m_pDisplayName = nullptr;
    std::size_t m_nTypedBytes = 0;
    stage::CheckBox* m_pMan = nullptr;
    stage::CheckBox* m_pWoman = nullptr;
    stage::CheckBox* m_pMusic = nullptr;
    stage::CheckBox* m_pEffects = nullptr;
    stage::ImageView* m_pHead = nullptr;
    stage::Widget* m_pNameBack = nullptr;
    stage::Widget* m_pContact = nullptr;
    stage::Widget* m_pReturn = nullptr;
    /// 1 man, 0 woman.
    std::int32_t m_nGender = 1;
};
