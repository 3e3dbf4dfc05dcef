/*
 * Builds the strip from its layout, wires the buttons to modules or to a state change, and fills
 * the labels from the user's data. init runs initView, which ends in initUserInfo, so the widget
 * pointers are looked up before values are written; the Update methods refresh single fields later
 * and skip a widget the layout lacks. The head picture comes by its own path: avatars() is asked
 * with this view as delegate, and didGetMyHeaderPath takes the answer. m_nEnterType decides how
 * the view reacts when a game view has entered or failed to.
 */
#include "UILayer/TopControl/TopControlView.h"

#include "Core/ImageTemplate.h"
#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Plaza/PlazaWidgets.h"

#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/NotificationCenter.h>
#include <stage/Panel.h>
#include <stage/Slider.h>

namespace
{

constexpr std::string_view Layout = "00_topControl_1";
constexpr std::int32_t FirstPresetFace = 1, LastPresetFace = 4;

// The tag carries a fixed 1, so it is a mark and not a count, unlike the one UpdateUserPresent
// puts on the friends button.
void showBadge(stage::Widget* button, bool shown)
{
    if (!button)
        return;
    if (shown)
        CUIModule::instance()->ShowTag(button, 1, 1.0f, false);
    else
        CUIModule::instance()->HideTag(button);
}

// Wants the whole mask: value 0b101 with bits 0b011 leaves 0b001, which is false. A test against
// zero would already accept one of several steps.
bool allBits(std::uint32_t value, std::uint32_t bits)
{
    return (value & bits) == bits;
}

}

bool CTopControlView::init()
{
    if (!CViewBase::init())
        return false;
    initView();
    CSoundManager::instance()->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    // Needs the button pointers set by initView; with null pointers showBadge would skip them all.
    actNewerGuideState();
    return m_pRoot != nullptr;
}

void CTopControlView::initView()
{
    m_pRoot = PlazaWidgets::addScreen(*this, Layout);
    if (!m_pRoot)
        return;
    // The profile and settings handlers capture this pointer by value, so it must still be valid
    // whenever one of those buttons is pressed.
    CTopControlModule* module = CTopControlModule::instance();
    m_pUserInfo = PlazaWidgets::onRelease(*m_pRoot, "btn_userInfo", [module] { module->createUserInfoView(); });
    m_pStore = PlazaWidgets::onRelease(*m_pRoot, "btn_store", [] { CUIModule::instance()->ShowStore(); });
    if (m_pStore)
    {
        CImageTemplate* images = CImageTemplate::instance();
        m_pStore->setPictures(images->getValue("img_top_1_0"), images->getValue("img_top_1_1"),
                              images->getValue("img_top_1_2"));
    }
    m_pFriends =
        PlazaWidgets::onRelease(*m_pRoot, "btn_friends", [] { CFriendModule::instance()->createFriendLayer(); });
    m_pSetting = PlazaWidgets::onRelease(*m_pRoot, "btn_setting", [module] { module->createSettingView(); });
    m_pReturn = PlazaWidgets::onRelease(*m_pRoot, "btn_return", [this] { onReturn(); });
    if (m_pReturn)
    {
        // Starts hidden and deaf to touches, until ShowReturnORSetting(0) swaps it in for the
        // settings button.
        m_pReturn->setVisible(false);
        m_pReturn->setTouchable(false);
    }
    m_pHead = m_pRoot->find<stage::ImageView>("img_userIco");
    m_pName = m_pRoot->find<stage::Label>("lab_userName");
    m_pExp = m_pRoot->find<stage::Label>("lab_bmf_exp");
    m_pExpBar = m_pRoot->find<stage::LoadingBar>("lb_exp");
    m_pCoins = m_pRoot->find<stage::Label>("lab_bmf_vxCoins");
    m_pChips = m_pRoot->find<stage::Label>("lab_bmf_chip");
    ViewRecipe::setText(m_pRoot->find<stage::Label>("lab_bmf_wordExp"), "Word_EXP");
    initUserInfo();
}

void CTopControlView::initUserInfo()
{
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    stage::log("faceid=%d", me.wFaceID);
    CGameStateManager* states = CGameStateManager::instance();
    if (states->GetCurrentState() == states->GetPlazaState())
        avatars()->getMyHeaderPath(this);
    UpdateUserName(fieldText(me.szName));
    UpdateUserChips(static_cast<double>(me.lScore));
    UpdateUserTavoCoins(me.fTavoCoin);
    UpdateUserPresent();
    UpdateUserGender(me.cbGender);
}

void CTopControlView::onEnter()
{
    CViewBase::onEnter();
    // The back key comes here only while the room list is shown, which turns it on again.
    setKeysEnabled(false);
    stage::NotificationCenter& centre = stage::NotificationCenter::instance();
    // Only a view entered through PlayNow takes itself away once the game view is there; for other
    // types the event passes without effect.
    centre.addObserver(this, GameViewHasEnter, [this](stage::Object*) {
        if (m_nEnterType == GameViewEnterType::PlayNow)
            removeFromParent(true);
    });
    // After a failed PlayNow the type goes back to None, so a later GameViewHasEnter no longer
    // removes this view, and the module is handed it as its top control.
    centre.addObserver(this, GameViewEnterFailed, [this](stage::Object*) {
        if (m_nEnterType == GameViewEnterType::PlayNow)
        {
            m_nEnterType = GameViewEnterType::None;
            CTopControlModule::instance()->setTopControlView(this);
        }
    });
}

void CTopControlView::onExit()
{
    // Both observers capture this, and the avatar delegate is this view too, so they are withdrawn
    // here; otherwise a late event or picture would still be sent to a view that has left.
    stage::NotificationCenter::instance().removeAllObservers(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
    CViewBase::onExit();
}

void CTopControlView::onBackKey()
{
    onReturn();
}

void CTopControlView::onReturn()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
    CGameStateManager* states = CGameStateManager::instance();
    states->changeState(states->GetPlazaState());
}

void CTopControlView::UpdateUserName(const std::string& name)
{
    // An empty name keeps the text already shown.
    if (!m_pName || CUIUnity::isEmptyString(name))
        return;
    m_pName->setText(SubStringForUtf8(name, NameWidth, true));
}

// A negative amount leaves the label alone. The fraction is cut, not rounded: 1999.9 is passed on
// as 1999.
void CTopControlView::UpdateUserChips(double amount)
{
    if (m_pChips && amount >= 0)
        m_pChips->setText(CUIUnity::longToStringValue(static_cast<std::int64_t>(amount)));
}

void CTopControlView::UpdateUserTavoCoins(double amount)
{
    if (m_pCoins && amount >= 0)
        m_pCoins->setText(CUIUnity::longToStringValue(static_cast<std::int64_t>(amount)));
}

void CTopControlView::UpdateUserPresent()
{
    if (!m_pFriends)
        return;
    // A count of 0 takes the tag off instead of showing a zero; 3 presents give a tag with 3.
    const std::int32_t count = CFriendManager::instance()->getPresentCount();
    if (count < 1)
        CUIModule::instance()->HideTag(m_pFriends);
    else
        CUIModule::instance()->ShowTag(m_pFriends, count, 1.0f, false);
}

void CTopControlView::ShowReturnORSetting(std::int32_t which)
{
    if (which != 0 && which != 1)
        return;
    const bool back = which == 0;
    // Opposite flags go to the two buttons in one pass, so they never show together: 0 gives
    // return on and settings off, 1 the reverse.
    for (auto [button, shown] : {std::pair{m_pReturn, back}, std::pair{m_pSetting, !back}})
        if (button)
        {
            button->setVisible(shown);
            button->setTouchable(shown);
        }
}

// The value itself is not used; the call only asks for the head picture again.
void CTopControlView::UpdateUserGender(std::int32_t)
{
    avatars()->getMyHeaderPath(this);
}

void CTopControlView::UpdateUserFaceId(std::int32_t faceId)
{
    // Only the preset faces have a picture here: 3 gives a path ending in userInfo/t3.png, while 0
    // or 5 keeps the present head.
    if (faceId >= FirstPresetFace && faceId <= LastPresetFace)
        setHead(stage::format("%suserInfo/t%d.png", CLoginManager::instance()->getThemeUri(), faceId));
}

void CTopControlView::UpdateUserExp(std::int32_t value, std::int32_t max)
{
    // A max of 0 would divide by zero below, and a value above max would pass 100 percent; in both
    // cases text and bar stay as they are.
    if (max == 0 || max < value)
        return;
    if (m_pExp)
        m_pExp->setText(stage::format("%d/%d", value, max));
    // Whole-number division drops the fraction: 1 of 3 gives 100 / 3 = 33. The product is formed
    // in 32 bits, so value has to stay at or below 21474836.
    if (m_pExpBar)
        m_pExpBar->setPercent(static_cast<float>(value * 100 / max));
}

// Reads the guide value afresh, so a call after a finished step brings the badges up to date. With
// StoreChips done but StoreCoins open, the store keeps its badge.
void CTopControlView::actNewerGuideState()
{
    const std::uint32_t guide = CLoginManager::instance()->getGuideValue();
    showBadge(m_pUserInfo, !allBits(guide, GuideBit::Sponsor));
    showBadge(m_pStore, !allBits(guide, GuideBit::StoreChips | GuideBit::StoreCoins));
    showBadge(m_pSetting, !allBits(guide, GuideBit::Head | GuideBit::Name | GuideBit::Help));
}

void CTopControlView::headerback(std::int32_t, const std::string& path)
{
    setHead(path);
}

void CTopControlView::didGetMyHeaderPath(HttpHeadInfo* info)
{
    if (info)
        setHead(info->getHeaderPath());
}

// The picture is set nowhere else; an empty path keeps the one shown.
void CTopControlView::setHead(const std::string& path)
{
    if (m_pHead && !path.empty())
        m_pHead->setPicture(path);
}
