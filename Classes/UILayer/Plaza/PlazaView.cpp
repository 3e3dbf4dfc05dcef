/*
 * Builds the lobby from its layout, ties the buttons to dialogs or to a change of game state, and
 * turns the services' replies into a mail badge or an activity pop-up. m_nEnterType links the
 * steps of an entry: play now sets it before the state changes, and the handlers of the two entry
 * notifications, observed from onEnter to onExit, read it to decide whether the lobby goes away or
 * comes back. The room chosen travels through the room manager, not through this view.
 */
#include "UILayer/Plaza/PlazaView.h"

#include "Core/ImageTemplate.h"
#include "Core/SoundManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Mail/MailView.h"
#include "UILayer/Plaza/PlazaWidgets.h"
#include "UILayer/Ranking/RankingView.h"
#include "UILayer/Setting/SettingView.h"

#include <stage/Log.h>
#include <stage/NotificationCenter.h>
#include <stage/ScrollView.h>

#include <cmath>

namespace
{

constexpr std::string_view Layout = "02_plaza_1";

CGameStateManager* states()
{
    return CGameStateManager::instance();
}

void postEvent(const std::string& name)
{
    CLogAnalysisProxy::instance()->postEvent(name);
}

/// A hall's three looks from the image template.
void setHallPictures(stage::Button* button, std::string_view key)
{
    // PlazaWidgets::onRelease gives null for a button that the layout lacks, so its result can be
    // passed here unchecked.
    if (!button)
        return;
    CImageTemplate* images = CImageTemplate::instance();
    const std::string base(key);
    // The key "img_plaz_1" reads the entries img_plaz_1_0, img_plaz_1_1 and img_plaz_1_2.
    button->setPictures(images->getValue(base + "_0"), images->getValue(base + "_1"), images->getValue(base + "_2"));
}

}

bool CPlazaView::init()
{
    if (!CViewBase::init())
        return false;
    initView();
    initSound();
    // Both flags are cleared for each new lobby, so that a choice made in an earlier one does not
    // carry over; onHall and the knockout handler set them again.
    CUserManager::instance()->setAllInEnterFlag(false);
    CRoomPlazaManager::instance()->set_m_bEliminateFlag(false);
    // Without its layout the view counts as failed, although the steps above have already run.
    return m_pRoot != nullptr;
}

void CPlazaView::initView()
{
    ViewRecipe::addBackdrop(*this);
    m_pRoot = PlazaWidgets::addScreen(*this, Layout);
    if (!m_pRoot)
        return;
    m_pScrollView = m_pRoot->find<stage::ScrollView>("sv_selectedgame");
    if (m_pScrollView)
        m_pScrollView->setTouchable(true);
    setHallPictures(PlazaWidgets::onRelease(*m_pRoot, "btn_playnow", [this] { onPlayNow(); }), "img_plaz_1");
    setHallPictures(
        PlazaWidgets::onRelease(*m_pRoot, "btn_holdTables", [this] { onHall(GameViewEnterType::HoldemHall); }),
        "img_plaz_3");
    setHallPictures(
        PlazaWidgets::onRelease(*m_pRoot, "btn_allinTables", [this] { onHall(GameViewEnterType::AllInHall); }),
        "img_plaz_2");
    // Only the look and the enabled state are settled here: no release action is attached to this
    // button.
    if (auto* tournament = m_pRoot->find<stage::Button>("btn_tournament"))
        tournament->setEnabled(false);

    // The lobby's dialogs have views of their own; the buttons count the visits.
    m_pMiniGame =
        PlazaWidgets::onRelease(*m_pRoot, "btnMiniGame", [] { CDialogModule::instance()->createMiniGameLayer(); });
    // The button is kept because didGetMailTips hangs the badge on it.
    m_pMail = PlazaWidgets::onRelease(*m_pRoot, "btn_mail", [] {
        CDialogModule::instance()->createMailLayer();
        postEvent("MailView");
    });
    PlazaWidgets::onRelease(*m_pRoot, "btn_task", [] {
        CDialogModule::instance()->createTaskLayer();
        postEvent("TaskView");
    });
    // Here the list has yet to be fetched, so the request follows the layer's creation; the pop-up
    // in didGetActivityList already has its list and hands it over instead.
    PlazaWidgets::onRelease(*m_pRoot, "btn_activity", [] {
        CDialogModule::instance()->createActivityLayer();
        CDialogModule::instance()->onRequestActivityList();
        postEvent("AcitivityView");
    });
    PlazaWidgets::onRelease(*m_pRoot, "btnRanking", [] {
        CDialogModule::instance()->createRankingLayer();
        postEvent("RankingView");
    });
    // Help has no dialog of its own: it opens the settings and turns them to the help item. The
    // closing false leaves out the click sound.
    PlazaWidgets::onRelease(
        *m_pRoot, "btn_help",
        [] {
            CTopControlModule* top = CTopControlModule::instance();
            top->createSettingView();
            if (CSettingView* settings = top->getSettingView())
                settings->switchTopHelpItem();
        },
        false);
    // The answer comes to didGetMailTips, which needs m_pMail, so the button is looked up before
    // this.
    sendRequestMailTips(true);
}

void CPlazaView::initSound()
{
    CSoundManager* sound = CSoundManager::instance();
    for (const char* key : {"audio_chipfly", "audio_button", "audio_dialog"})
        sound->preloadEffectWithKey(key);
}

void CPlazaView::onEnter()
{
    CViewBase::onEnter();
    CUIModule::instance()->HideLoading(0);
    stage::NotificationCenter& centre = stage::NotificationCenter::instance();
    // The actions capture this view, so onExit must remove them before the view can go.
    centre.addObserver(this, GameViewHasEnter, [this](stage::Object*) { onGameViewHasEnter(); });
    centre.addObserver(this, GameViewEnterFailed, [this](stage::Object*) { onGameViewEnterFailed(); });
    postEvent("PlazaView");
    // With m_bOffLine set the lobby moves straight on to the game state. No room is chosen and
    // m_nEnterType stays as it was.
    if (CUserManager::instance()->m_bOffLine)
        states()->changeState(states()->GetGameState());
}

void CPlazaView::onExit()
{
    stage::log("Back::CPlazaView::onExit");
    stage::NotificationCenter::instance().removeAllObservers(this);
    CViewBase::onExit();
}

// Walks the rooms once and keeps the best so far. With 50000 chips the target is 5000: minimums of
// 1000, 4000 and 6000 for rooms 1001 to 1003 lie 4000, 1000 and 1000 away, so 1003 wins the tie,
// and a room asking 60000 is passed over.
std::int32_t CPlazaView::choosePlayNowRoom(std::int64_t chips, const std::map<std::int32_t, std::int64_t>& minimums)
{
    std::int32_t chosen = 0;
    // A negative value means that no room has been taken yet, as a real distance is at least 0.
    float best = -1;
    const float target = static_cast<float>(chips) / 10.0f;
    for (const auto& [id, minimum] : minimums)
    {
        // Chips equal to the minimum are enough.
        if (id < RoomKind::PlayNowFirst || id > RoomKind::PlayNowLast || chips < minimum)
            continue;
        const float distance = std::fabs(static_cast<float>(minimum) - target);
        // The map runs in rising order of id, so accepting an equal distance lets the higher id
        // win.
        if (best < 0 || best >= distance)
        {
            best = distance;
            chosen = id;
        }
    }
    return chosen;
}

bool CPlazaView::findFreeTable()
{
    // A closed room would only refuse the logon: play now goes to an open one.
    std::map<std::int32_t, std::int64_t> minimums;
    for (const auto& [id, room] : CRoomPlazaManager::instance()->getRooms())
        if (room->getGameServer().wOpenFlag != 0)
            minimums[id] = room->getGameServer().lMinEnterScore;
    // All the chips: a player with more than two thousand million must not look poor.
    const std::int32_t room = choosePlayNowRoom(CUserManager::instance()->getGlobalUserData().lScore, minimums);
    // 0 can stand for no room because the play-now ids start at 1000.
    if (room == 0)
        return false;
    CRoomPlazaManager::instance()->setRandomRoomId(room);
    return true;
}

void CPlazaView::onPlayNow()
{
    CUserManager::instance()->setQuickEnterFlag(QuickEnter::PlayNow);
    // Forgets the room of an earlier attempt, so that a failed search leaves none behind.
    CRoomPlazaManager::instance()->setRandomRoomId(0);
    if (findFreeTable())
    {
        CUIModule::instance()->ShowLoading(std::nullopt, PlayNowSeconds, true);
        // Must be set before the state changes: both entry handlers compare it with PlayNow, and
        // without it the lobby would neither leave on success nor return on failure. It also makes
        // onBackKey do nothing meanwhile.
        m_nEnterType = GameViewEnterType::PlayNow;
        states()->changeState(states()->GetGameState());
    }
    else
    {
        // No entry follows, so the flag set above is taken back before the player is told.
        CUserManager::instance()->setQuickEnterFlag(QuickEnter::None);
        UIDialog::show("", ViewRecipe::text("msgbox_10"));
    }
    // Counts the presses, with or without a room found.
    postEvent("PlayNow");
}

void CPlazaView::onHall(GameViewEnterType type)
{
    const bool allIn = type == GameViewEnterType::AllInHall;
    // Set before the state changes, so that the flag already holds when the game state begins.
    if (allIn)
        CUserManager::instance()->setAllInEnterFlag(true);
    m_nEnterType = type;
    states()->changeState(states()->GetGameState());
    if (!allIn)
        CRoomPlazaManager::instance()->set_m_bEliminateFlag(false);
    postEvent(allIn ? "AllInPlaza" : "NormalPlaza");
}

void CPlazaView::onBtnToTournamentClickHanlder()
{
    CRoomPlazaManager::instance()->set_m_bEliminateFlag(true);
    // The sound is played by hand, as this handler does not go through PlazaWidgets::onRelease.
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    states()->changeState(states()->GetGameState());
}

void CPlazaView::onGameViewHasEnter()
{
    // Only play now removes the lobby here. The removal may destroy the view, so nothing may
    // follow it.
    if (m_nEnterType == GameViewEnterType::PlayNow)
        removeFromParent(true);
}

void CPlazaView::onGameViewEnterFailed()
{
    if (m_nEnterType == GameViewEnterType::PlayNow)
    {
        // Back to None, so that the back key works again in the lobby that stayed on screen.
        m_nEnterType = GameViewEnterType::None;
        // The module is given this view before the plaza state begins, as the lobby was kept
        // during the attempt.
        CPlazaModule::instance()->setPlazaView(this);
        states()->changeState(states()->GetPlazaState());
    }
    // Runs for a failure of any entry type, not just play now.
    CUIModule::instance()->HideLoading(0);
}

void CPlazaView::onBackKey()
{
    stage::log("Back::CPlazaView::keyBackClicked");
    // While a play-now entry is under way the back key must not open the quit question.
    if (m_nEnterType == GameViewEnterType::PlayNow)
        return;
    // The app quits only through MessageBoxOk, which is handed to the dialog here.
    UIDialog::show("", ViewRecipe::text("msgbox_3"), DialogButtons::OkCancel, this, &CPlazaView::MessageBoxOk);
    CSoundManager::instance()->playEffectWithKey("audio_dialog", false);
}

void CPlazaView::MessageBoxOk()
{
    CDeviceProxy::instance()->quitApp();
}

void CPlazaView::keyMenuClicked()
{
    stage::log("CPlazaView::keyMenuClicked");
}

void CPlazaView::keyExit()
{
    stage::log("CPlazaView::keyExit");
}

void CPlazaView::RequestActivity()
{
    auto* request = new PlazaRequest;
    // As the delegate, this view gets the answer in didGetActivityList.
    request->setDelegate(this);
    request->getActivityList();
}

void CPlazaView::sendRequestMailTips(bool showLoading)
{
    auto* request = new PlazaRequest;
    request->setDelegate(this);
    request->setShowLoading(showLoading, true);
    request->getMailTips();
}

void CPlazaView::didGetActivityList(int popup, ActivityList* list)
{
    stage::log("CPlazaView::didGetActivityList %d", popup);
    // The services may ask for the activities to open by themselves at lobby entry.
    if (popup != 1)
        return;
    // The layer comes first, since the list is then loaded into it.
    CDialogModule::instance()->createActivityLayer();
    CDialogModule::instance()->loadActivityListFinish(list);
}

void CPlazaView::didGetMailTips(PlazaAmount* amount)
{
    // A reply may come after the player has moved on; it is dropped then, as the badge belongs to
    // the lobby.
    if (states()->GetCurrentState() != states()->GetPlazaState())
        return stage::log("CPlazaView::onTipsEnd no plaza state");
    if (!m_pMail || !amount)
        return;
    // The old badge goes first, so a count that has fallen to 0 leaves none. Two gift bags and
    // three mails show 5.
    CUIModule::instance()->HideTag(m_pMail);
    const std::int32_t waiting = amount->getGiftbag() + amount->getMail();
    if (waiting >= 1)
        CUIModule::instance()->ShowTag(m_pMail, waiting, 0.5f, false);
}

void CPlazaView::pokerScoreValueAdd(const std::string& text, std::int32_t amount)
{
    stage::log("CPlazaView::pokerScoreValueAdd %s %d", text, amount);
    CUserManager* users = CUserManager::instance();
    // The amount is added to the score held now, so a negative one lowers it.
    users->updateUserLscore(users->getGlobalUserData().lScore + amount);
    stage::log("CPlazaView::pokerScoreValueAdd end");
}

void CPlazaView::changeScrollSize(std::uint8_t)
{
    // The flag has no name because no value of it changes the size.
    if (m_pScrollView)
        m_pScrollView->setContentSize({ScrollWidth, ScrollHeight});
}
