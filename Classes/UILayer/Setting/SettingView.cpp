/*
 * Runs the settings screen: three pages, for settings, help and about, of which the tabs show one
 * at a time. Edits to the name and gender are kept in the view and sent together when the close
 * handler runs, while sound switches take effect at once and a new head is sent by its own
 * chooser. The player's picture is asked for in refreshHead and arrives later in
 * didGetMyHeaderPath, so onExit has to withdraw the view as receiver. Steps of the newcomer guide
 * put marks on widgets, and guideStep redraws them when a step is finished.
 */
#include "UILayer/Setting/SettingView.h"

#include "ComLayer/SocketManager.h"
#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "Data/LogonRecords.h"
#include "Data/UserServiceRecords.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/UserInfoRequest.h"
#include "UILayer/Setting/SettingHead.h"
#include "UILayer/Setting/SettingHelpView.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>
#include <stage/TextField.h>

#include <array>

namespace
{

constexpr std::string_view Layout = "06_setting";
constexpr std::string_view ReturnSound = "audio_return";
constexpr float TabFontSize = 22, SelectSeconds = 0.3f;
constexpr int HeadChooserZ = 200, HelpPageZ = 2001;
constexpr std::int32_t Man = 1, Woman = 0;
// The two pairs share the values 10 and 20. That does no harm because each pair is read by its own
// handler; a common handler would need distinct tags.
constexpr std::int32_t ManTag = 10, WomanTag = 20, MusicTag = 10, EffectsTag = 20;
constexpr stage::Color3 Chosen{255, 255, 255}, NotChosen{85, 85, 85};
constexpr float HeadMarkScale = 2.0f, MarkScale = 1.0f;

// A button of the help page, the label that captions it and the key of the caption's text.
struct HelpButton
{
    std::string_view button, caption, key;
};
// The order here does not decide which page opens: that comes from the button's tag in the layout.
constexpr std::array<HelpButton, 5> HelpButtons{{{"btnPokerHands", "lab_pokerHands", "PokerRanks"},
                                                 {"btnTutorial", "lab_tutorial", "Tutorial"},
                                                 {"btnServiceTerms", "lab_serviceTerms", "TermsOfService"},
                                                 {"btnPrivacy", "lab_privacy", "PrivacyPolicy"},
                                                 {"btnContact", "lab_contact", "ContactUs"}}};

void play(std::string_view sound)
{
    CSoundManager::instance()->playEffectWithKey(std::string(sound), false);
}

// True when every one of the given bits is set: for bits 6 a guide value of 2 gives 2 & 6 = 2, so
// the answer is false, while 7 gives true.
bool guideDone(std::uint32_t bits)
{
    return (CLoginManager::instance()->getGuideValue() & bits) == bits;
}

// A null widget is passed over, so callers can hand in what the layout may lack.
void showMark(stage::Widget* widget, bool shown, float scale)
{
    if (!widget)
        return;
    if (shown)
        CUIModule::instance()->ShowTag(widget, 1, scale, false);
    else
        CUIModule::instance()->HideTag(widget);
}

// Touch goes with visibility, so that a hidden page does not take touches meant for the one shown.
void showPage(stage::Widget* page, bool shown)
{
    if (!page)
        return;
    page->setVisible(shown);
    page->setTouchable(shown);
}

}

bool CSettingView::init()
{
    CLogAnalysisProxy::instance()->postEvent("SettingView");
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    m_pRoot = ViewRecipe::addLayout(*ViewRecipe::addWindowLayer(*this), Layout);
    // Without the layout the view still counts as made, but stays bare: no page, tab or listener
    // is set up.
    if (!m_pRoot)
        return true;

    m_pReturn = m_pRoot->find("btn_return");
    if (m_pReturn)
    {
        m_pReturn->setTouchable(true);
        m_pReturn->setClickListener([this](stage::Widget&) { onBtnCloseClickHandler(); });
    }
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_bmf_settingAndHelp"), "Word_SettingAndHelp");
    m_pSetting = m_pRoot->find<stage::ScrollView>("sl_setting");
    m_pHelp = m_pRoot->find<stage::ScrollView>("sl_help");
    m_pAbout = m_pRoot->find<stage::ScrollView>("sl_about");
    showPage(m_pSetting, true);
    showPage(m_pHelp, false);
    showPage(m_pAbout, false);
    initSettingPage();
    initHelpPage();
    initAboutPage();
    initTabs();

    // The marks go on widgets that the page and tab setup above has looked up, so these calls must
    // come after it.
    setNewerGuideState();
    setNewerGuideSettingState();
    setNewerGuideHelpState();
    refreshHead();
    for (const std::string_view sound : {ViewRecipe::PressSound, ReturnSound})
        CSoundManager::instance()->preloadEffectWithKey(std::string(sound));
    return true;
}

void CSettingView::initSettingPage()
{
    if (!m_pSetting)
        return;
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    const std::string name = fieldText(me.szName);
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_name"), "Word_Name");
    m_pPlayerName = m_pSetting->find<stage::Label>("lab_playerName");
    // The label shows the name cut to NameWidth, while the edit field below gets it in full.
    if (m_pPlayerName)
        m_pPlayerName->setText(SubStringForUtf8(name, NameWidth, true));

    if (auto* logOut = m_pSetting->find("btn_logOut"))
    {
        logOut->setTouchable(true);
        logOut->setClickListener([this](stage::Widget&) { onBtnSwitchAccountClickHandler(); });
    }
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_logOut"), "Word_LogOut");
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_wordUserID"), "Word_TavoID");
    if (auto* id = m_pSetting->find<stage::Label>("lab_bmf_tavoID"))
        id->setText(stage::format("%ld", static_cast<long>(me.dwGameID)));

    m_pNameBack = m_pSetting->find("img_bg_name");
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_changeUserName"), "Word_ChangeDisplayName");
    m_pDisplayName = m_pSetting->find<stage::TextField>("txf_displayName");
    if (m_pDisplayName)
    {
        m_pDisplayName->setTouchable(true);
        // The whole name: sent back unedited, it must leave the stored name as it is.
        m_pDisplayName->setText(name);
        // The starting length for onInsertTextEvent, which compares each change with the length
        // before it.
        m_nTypedBytes = name.size();
        m_pDisplayName->setPlaceholderKey("Word_EnterTheName");
        m_pDisplayName->setChangeListener([this](stage::TextField&) { onInsertTextEvent(); });
        // The guide's name step is tied to the end of a touch on the field, not to an edit.
        m_pDisplayName->setTouchListener([this](stage::Widget&, stage::TouchEvent event) {
            if (event == stage::TouchEvent::Ended)
                onAttachTextEvent();
        });
    }

    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_backgron"), "Word_Background");
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_gameSound"), "Word_Sound");
    m_pMusic = m_pSetting->find<stage::CheckBox>("chb_background");
    m_pEffects = m_pSetting->find<stage::CheckBox>("chb_gameSound");
    CSoundManager* sound = CSoundManager::instance();
    for (auto [box, tag, on] :
         {std::tuple{m_pMusic, MusicTag, sound->getMusicState()}, {m_pEffects, EffectsTag, sound->getEffectState()}})
        if (box)
        {
            box->setTag(tag);
            box->setTouchable(true);
            box->setSelected(on);
            box->setSelectListener(
                [this](stage::CheckBox& pressed, bool selected) { onSelectedGameSoundHandler(pressed, selected); });
        }

    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_changeGender"), "Word_ChangeUserGender");
    m_pMan = m_pSetting->find<stage::CheckBox>("chb_man");
    m_pWoman = m_pSetting->find<stage::CheckBox>("chb_woman");
    for (auto [box, tag] : {std::pair{m_pMan, ManTag}, {m_pWoman, WomanTag}})
        if (box)
        {
            box->setTag(tag);
            box->setTouchable(true);
            box->setSelectListener(
                [this](stage::CheckBox& pressed, bool selected) { onGenderClickHandler(pressed, selected); });
        }
    // Any stored value other than 1 counts as Woman, so m_nGender holds 1 or 0 from here on.
    m_nGender = me.cbGender == Man ? Man : Woman;
    showGender(m_nGender);

    m_pHead = m_pSetting->find<stage::ImageView>("imgHead");
    // Only the listener is set here; refreshHead makes the picture touchable.
    if (m_pHead)
        m_pHead->setClickListener([this](stage::Widget&) { clickChangeHead(); });
    ViewRecipe::setText(m_pSetting->find<stage::Label>("lab_bmf_changeIco"), "head_header");
}

void CSettingView::initHelpPage()
{
    if (!m_pHelp)
        return;
    for (const HelpButton& help : HelpButtons)
    {
        auto* button = m_pHelp->find(help.button);
        if (!button)
            continue;
        // The help page starts hidden, so its buttons start without touch; onChbPanelSelected
        // switches them on and off with the tab.
        button->setTouchable(false);
        // The page kind is the tag the layout gives the button, as no tag is set here; it has to
        // match the kinds of CSettingHelpView.
        button->setClickListener([this](stage::Widget& pressed) { onClickHelpNet(pressed.tag()); });
        ViewRecipe::setText(m_pHelp->find<stage::Label>(help.caption), help.key);
        m_helpButtons.push_back(button);
    }
    // Kept apart from the list because the guide's mark for the help step sits on this button.
    m_pContact = m_pHelp->find("btnContact");
}

void CSettingView::initAboutPage()
{
    if (!m_pAbout)
        return;
    if (auto* line = m_pAbout->find<stage::Label>("lab_bmf_line_1"))
        line->setText(stage::format("%s %s", ViewRecipe::text("AboutLine1"), CDeviceProxy::instance()->appVersion()));
    ViewRecipe::setText(m_pAbout->find<stage::Label>("lab_bmf_line_2"), "AboutLine2");
    ViewRecipe::setText(m_pAbout->find<stage::Label>("lab_bmf_line_3"), "AboutLine3");
}

void CSettingView::initTabs()
{
    stage::Widget* place = m_pRoot->find("imgTypeBtn");
    if (!place)
        return;
    // The widget serves as a template and a position for the tab row, and is not shown itself.
    place->setVisible(false);
    // The order is relied on elsewhere: m_tabs[0] must be the settings tab and m_tabs[1] the help
    // tab, since the guide marks are placed by these indexes.
    constexpr std::array Tags{SettingTab, HelpTab, AboutTab};
    const ViewRecipe::TabRow row = ViewRecipe::addTabRow(*m_pRoot, *place, place->position(), Tags.size(), TabFontSize);
    for (std::size_t i = 0; i < Tags.size(); ++i)
    {
        const std::int32_t tag = Tags[i];
        row.tabs[i]->setTag(tag);
        // SettingTab itself gives 1 - 1 = 0. The names and caption keys run on as 1 and 2 as long
        // as the other tags are its double and triple.
        row.tabs[i]->setName(stage::format("btn_settingType%d", tag / SettingTab - 1));
        row.tabs[i]->setClickListener(
            [this](stage::Widget& pressed) { onChbPanelSelected(static_cast<stage::Button&>(pressed)); });
        row.captions[i]->setText(ViewRecipe::text(stage::format("SettingType%d", tag / SettingTab - 1)));
    }
    m_tabs = row.tabs;
    m_pHelpTab = m_tabs[1];
    m_pSelectMark = row.mark;
}

void CSettingView::onExit()
{
    play(ReturnSound);
    // A picture that arrives after the view has gone must not be delivered to it.
    avatars()->removeMyHttpHeadInfoDelegate(this);
    CViewBase::onExit();
}

// Opens the help page from code by the same path as a tap, sound and sliding mark included.
void CSettingView::switchTopHelpItem()
{
    if (m_pHelpTab)
        onChbPanelSelected(*m_pHelpTab);
}

// Asks for the own picture with this view as receiver; the answer comes through
// didGetMyHeaderPath. The head becomes touchable here, without waiting for the answer.
void CSettingView::refreshHead()
{
    avatars()->getMyHeaderPath(this);
    if (m_pHead)
        m_pHead->setTouchable(true);
}

// With no head in the answer, or no picture widget on the page, the present picture stays.
void CSettingView::didGetMyHeaderPath(HttpHeadInfo* head)
{
    stage::ImageView* picture = m_pSetting ? m_pSetting->find<stage::ImageView>("imgHead") : nullptr;
    if (head && picture)
        picture->setPicture(head->getHeaderPath());
}

// Sends name, gender and face in one request, and does so even when nothing was edited. Without a
// name field or with an empty name nothing goes out, a changed gender included.
void CSettingView::updateUserInfo()
{
    if (!m_pDisplayName)
        return;
    // Cut by bytes, because the record's field is limited in bytes, whereas the label's cut
    // follows NameWidth.
    const std::string name = SubStringForUtf8ByByte(m_pDisplayName->text(), NameBytes);
    if (CUIUnity::isEmptyString(name))
        return;
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    CMD_GP_ModifyIndividual change{};
    change.dwUserID = me.dwUserID;
    setFieldText(change.szNickName, name);
    change.wGender = static_cast<std::uint16_t>(m_nGender);
    // The request carries the face as well, so the present one is sent back to keep it.
    change.wFaceID = me.wFaceID;
    CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL, Payload::of(change));
}

// The edits are read from the widgets, so they must be sent before the view is closed.
void CSettingView::onBtnCloseClickHandler()
{
    updateUserInfo();
    play(ReturnSound);
    CTopControlModule::instance()->CloseSettingView();
}

// Unlike the close handler, this path does not call updateUserInfo, so a name still in the field
// is not sent. The Facebook login is forgotten only when it was the one in use.
void CSettingView::onBtnSwitchAccountClickHandler()
{
    play(ViewRecipe::PressSound);
    // Nothing of this account may show once another logs in.
    DataPool::getInstance()->get<UserInfoProxy>()->clear();
    CGameStateManager* states = CGameStateManager::instance();
    states->changeState(states->GetLoginState());
    if (CLoginModule::instance()->getLoginType() == LOGIN_TYPE_FACEBOOK)
        CFacebookProxy::instance()->clearLoginCache();
    // Leaving the lobby took the top bar and this view with it: what follows touches nothing of the view.
    CTopControlModule::instance()->CloseSettingView();
    stage::log("onBtnSwitchAccountClickHandler");
}

// Hides all three pages and then shows the one the tab's tag names, so at most one is visible
// whatever was shown before; an unknown tag leaves none. The help buttons need their touch
// switched one by one along with their page.
void CSettingView::onChbPanelSelected(stage::Button& tab)
{
    play(ViewRecipe::PressSound);
    showPage(m_pSetting, false);
    showPage(m_pHelp, false);
    for (stage::Widget* button : m_helpButtons)
        button->setTouchable(false);
    showPage(m_pAbout, false);
    switch (tab.tag())
    {
    case SettingTab: showPage(m_pSetting, true); break;
    case HelpTab:
        showPage(m_pHelp, true);
        for (stage::Widget* button : m_helpButtons)
            button->setTouchable(true);
        break;
    case AboutTab: showPage(m_pAbout, true); break;
    default: break;
    }
    // The tabs take no touches while the mark slides for 0.3 seconds. The last step of the slide
    // gives touch back; without a mark there is no slide, so it is given back at once.
    setTabsTouchable(false);
    if (!m_pSelectMark)
        return setTabsTouchable(true);
    // A slide still running is dropped together with its closing step, which is why the new
    // sequence must carry its own call to setTabsTouchable.
    m_pSelectMark->stopAllActions();
    m_pSelectMark->runAction(stage::sequence(
        {stage::moveTo(SelectSeconds, tab.position()), stage::call([this] { setTabsTouchable(true); })}));
}

void CSettingView::setTabsTouchable(bool touchable)
{
    for (stage::Button* tab : m_tabs)
        tab->setTouchable(touchable);
}

// Lengths are compared in bytes: going from 4 to 5 updates the label, going back to 4 does not.
// The field is used without a null check because this runs only as its listener.
void CSettingView::onInsertTextEvent()
{
    const std::string& typed = m_pDisplayName->text();
    // Only what is typed in shows in the label; deleting leaves it.
    if (typed.size() > m_nTypedBytes && m_pPlayerName)
        m_pPlayerName->setText(SubStringForUtf8(typed, NameWidth, true));
    // Recorded after deletions too, so that the next letter is measured against the present text:
    // after 5, 4 and then 5 again the label is updated.
    m_nTypedBytes = typed.size();
}

// The name step counts as done once the field is touched, even if the name is left as it is.
void CSettingView::onAttachTextEvent()
{
    guideStep(GuideBit::Name);
    play(ViewRecipe::PressSound);
}

// The two boxes act as a radio pair. Tapping the chosen one would clear it, so it is set again and
// the handler stops there; a change is stored and shown, and goes to the server with
// updateUserInfo.
void CSettingView::onGenderClickHandler(stage::CheckBox& box, bool selected)
{
    box.setSelected(true);
    if (!selected)
        return;
    m_nGender = box.tag() == ManTag ? Man : Woman;
    showGender(m_nGender);
    // The top bar learns the gender from the server's answer to the change; the own head follows it at once.
    CUserManager::instance()->getGlobalUserData().cbGender = static_cast<std::uint8_t>(m_nGender);
    refreshHead();
    guideStep(GuideBit::Gender);
    play(ViewRecipe::PressSound);
}

// Sets both boxes from one value, so that exactly one is selected; the other is dimmed to grey 85.
// A box the layout lacks is skipped.
void CSettingView::showGender(std::int32_t gender)
{
    for (auto [box, shown] : {std::pair{m_pMan, gender == Man}, {m_pWoman, gender == Woman}})
        if (box)
        {
            box->setSelected(shown);
            box->setColor(shown ? Chosen : NotChosen);
        }
}

// The state goes straight to the sound manager, so closing the view has nothing to send for it.
// The press sound is played before the change, hence still under the old effects setting.
void CSettingView::onSelectedGameSoundHandler(stage::CheckBox& box, bool selected)
{
    play(ViewRecipe::PressSound);
    if (box.tag() == MusicTag)
        CSoundManager::instance()->setMusicState(selected);
    else if (box.tag() == EffectsTag)
        CSoundManager::instance()->setEffectState(selected);
}

// The chooser sends the new face itself and hands nothing back. The guide's head step counts as
// done on opening it, whether or not a head is then picked.
void CSettingView::clickChangeHead()
{
    if (CSettingHead* chooser = CSettingHead::create())
        addChild(chooser, HeadChooserZ);
    guideStep(GuideBit::Head);
    play(ViewRecipe::PressSound);
}

// Any of the help buttons finishes the guide's help step, not only the contact button that carries
// the mark.
void CSettingView::onClickHelpNet(std::int32_t kind)
{
    // Over the view's own layer of widgets, whose touches it would not pass on to a layer of views inside it.
    if (CSettingHelpView* page = CSettingHelpView::create(kind))
        addChild(page, HelpPageZ);
    guideStep(GuideBit::Help);
    play(ViewRecipe::PressSound);
}

// When finishGuideStep answers false the marks stay as they are. Otherwise the tab marks are
// redrawn, and then those of the page the step belongs to: help for the Help bit, settings for the
// others.
void CSettingView::guideStep(std::uint32_t bit)
{
    if (!CLoginManager::instance()->finishGuideStep(bit))
        return;
    setNewerGuideState();
    if (bit == GuideBit::Help)
        setNewerGuideHelpState();
    else
        setNewerGuideSettingState();
}

void CSettingView::setNewerGuideState()
{
    if (m_pHelpTab)
        showMark(m_pHelpTab, !guideDone(GuideBit::Help), MarkScale);
    // The settings tab keeps its mark until both the head and the name step are done; with just
    // one of them finished it stays. The gender step has no part in it.
    if (!m_tabs.empty())
        showMark(m_tabs[0], !guideDone(GuideBit::Head | GuideBit::Name), MarkScale);
}

// The tab's mark covers these two steps together; here each has its own mark, so one can go while
// the other remains.
void CSettingView::setNewerGuideSettingState()
{
    showMark(m_pHead, !guideDone(GuideBit::Head), HeadMarkScale);
    showMark(m_pNameBack, !guideDone(GuideBit::Name), MarkScale);
}

void CSettingView::setNewerGuideHelpState()
{
    showMark(m_pContact, !guideDone(GuideBit::Help), MarkScale);
}
