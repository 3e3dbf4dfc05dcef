/*
 * Shows the drop-down menu of the game table and turns its buttons into requests to the game, user
 * and socket managers. init() loads the layout above the top edge and slides it in; a tap beside
 * the menu runs hideView(), which slides it out and then empties the view through
 * cleanChangeView(). Leaving in the middle of a hand and standing up first open a dialog, whose OK
 * comes back to quitGameFromBox() and onLookOnCallBack(). Both ways of leaving end in
 * leaveTable(). The hand rankings lie on their own layer above the menu, and closing them closes
 * the menu too.
 */
#include "UILayer/Table/Changeview.h"

#include "Core/SoundManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Table/GameView.h"

#include <stage/Action.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/Panel.h>

namespace
{

constexpr stage::Size Window{1136, 640};

CRoom* currentRoom()
{
    return CRoomPlazaManager::instance()->getCurRoom();
}

}

bool CChangeview::init()
{
    if (!CViewBase::init())
        return false;
    ViewRecipe::addTapCatcher(*this, touchPriority(), CatcherZ, [this] { hideView(); });
    stage::WidgetLayer* widgets = ViewRecipe::addWidgetLayer(*this, WidgetsZ, touchPriority());
    m_pMenu = stage::loadLayout(ViewRecipe::layoutPath("04_gameTable_GameMenu"));
    if (!m_pMenu)
        return false;
    m_pMenu->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so at y 640 the menu sits just above the screen. A menu
    // 300 high then slides to 640 - 8 - 300 = 332, which leaves its top 8 below the edge.
    m_pMenu->setPosition({0, Window.height});
    widgets->addChild(m_pMenu);
    m_pMenu->runAction(stage::moveTo(Slide, {0, Window.height - BelowTop - m_pMenu->contentSize().height}));

    auto* back = m_pMenu->find<stage::Button>("btn_return");
    m_pStandUp = m_pMenu->find<stage::Button>("btn_standUp");
    m_pChangeTable = m_pMenu->find<stage::Button>("btn_changeTable");
    auto* ranking = m_pMenu->find<stage::Button>("btn_handRanking");
    if (!back || !m_pStandUp || !m_pChangeTable || !ranking)
        return false;
    back->setClickListener([this](stage::Widget&) { onClickReturnToRoom(); });
    m_pStandUp->setClickListener([this](stage::Widget&) { onClickLookOn(); });
    m_pChangeTable->setClickListener([this](stage::Widget&) { onClickChangeTable(); });
    ranking->setClickListener([this](stage::Widget&) { onClickHandRanking(); });
    // Stays disabled unless a room exists and the player takes no part in a hand. Without a room
    // the sounds are skipped as well.
    m_pChangeTable->setEnabled(false);
    ViewRecipe::setText(m_pMenu->find<stage::Label>("lab_bmf_return"), "Word_Return");
    ViewRecipe::setText(m_pMenu->find<stage::Label>("lab_bmf_standUp"), "Word_StandUp");
    ViewRecipe::setText(m_pMenu->find<stage::Label>("lab_bmf_changeTable"), "Word_CahangeTable");
    ViewRecipe::setText(m_pMenu->find<stage::Label>("lab_bmf_handRanking"), "Word_HandRanking");

    if (currentRoom())
    {
        m_pChangeTable->setEnabled(!takesPartInHand());
        for (const char* sound : {"audio_return", "audio_button", "audio_dialog"})
            CSoundManager::instance()->preloadEffectWithKey(sound);
        CSoundManager::instance()->playEffectWithKey("audio_dialog", false);
    }
    return true;
}

void CChangeview::onBackKey()
{
    stage::log("Back::CChangeview::keyBackClicked");
}

void CChangeview::keyMenuClicked()
{
    stage::log("CChangeview::keyMenuClicked");
}

// Has to run after init(), which finds the stand-up button. Without a chair there is nothing to
// stand up from, so that button is dimmed and takes no touches.
void CChangeview::setMyChairID(std::int32_t chair)
{
    m_iMyChair = chair;
    if (chair == INVALID_CHAIR && m_pStandUp)
    {
        m_pStandUp->setTouchable(false);
        m_pStandUp->setBright(false);
    }
}

bool CChangeview::takesPartInHand()
{
    const CGameView* view = CGameModule::instance()->get_m_gameView();
    const CRoom* room = currentRoom();
    // A missing view counts as having no chair. The chair is tested before the cast to ChairId, so
    // INVALID_CHAIR does not reach the play status lookup.
    const std::int32_t chair = view ? view->getMyChairID() : INVALID_CHAIR;
    return room && chair != INVALID_CHAIR &&
           CGameManager::instance()->get_m_cbPlayStatus(static_cast<ChairId>(chair)) &&
           room->getNowStatus() == UserStatus::Playing;
}

void CChangeview::hideView()
{
    if (!m_pMenu)
        return;
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    // Stops the opening slide first, so that a tap during it does not leave two moves pulling at
    // the menu. The children are removed after the slide out, or it would not be seen.
    m_pMenu->stopAllActions();
    m_pMenu->runAction(
        stage::sequence({stage::moveTo(Slide, {0, Window.height}), stage::call([this] { cleanChangeView(); })}));
}

void CChangeview::cleanChangeView()
{
    // These point at children of this view, so they are cleared together with them. A later
    // hideView() or setMyChairID() then finds null and leaves the buttons alone.
    m_pMenu = nullptr;
    m_pStandUp = m_pChangeTable = nullptr;
    m_pHandRanking = nullptr;
    removeAllChildren(true);
}

void CChangeview::onClickReturnToRoom()
{
    stage::log("ChangeView_onClickReturnToRoom");
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    // Read before leaving, because leaveTable() resets the stored flag to None yet needs the old
    // value to choose where to go.
    const auto quickEnter = static_cast<std::uint8_t>(CUserManager::instance()->getQuickEnterFlag());
    const CRoom* room = currentRoom();
    if (!room)
        return stage::log("CChangeview::onClickReturnToRoom is NULL");
    if (room->getNowStatus() == UserStatus::Playing)
        UIDialog::show("", ViewRecipe::text("MsgBox_QuitGame"), DialogButtons::OkCancel, this,
                       &CChangeview::quitGameFromBox);
    else if (CGameManager::instance()->onRequestExit())
        leaveTable(quickEnter);
    // Also reached when the question was opened or the exit request failed. Without a room the
    // method has already returned and the menu stays.
    hideView();
}

void CChangeview::quitGameFromBox()
{
    CLogAnalysisProxy::instance()->postEvent("QuitGame");
    const bool sent = CGameManager::instance()->onRequestLeave();
    const auto quickEnter = static_cast<std::uint8_t>(CUserManager::instance()->getQuickEnterFlag());
    if (sent)
        leaveTable(quickEnter);
}

void CChangeview::leaveTable(std::uint8_t quickEnter)
{
    CGameManager::instance()->RemoveEventListener();
    CGameModule::instance()->removeChildGameView();
    CUserManager::instance()->setQuickEnterFlag(QuickEnter::None);
    const auto flag = static_cast<QuickEnter>(quickEnter);
    // None and FriendFromTable go on to reconnect to the login server; the other values switch to
    // the plaza state on the present connection.
    if (flag != QuickEnter::None && flag != QuickEnter::FriendFromTable)
    {
        CUserManager::instance()->setAllInEnterFlag(false);
        CGameStateManager* states = CGameStateManager::instance();
        states->changeState(states->GetPlazaState());
        return;
    }
    const MyServerList* servers = MyServerList::instance();
    CSocketManager::instance()->reConnectNew(servers->getLoginServerIP(), servers->getLoginServerPort());
}

void CChangeview::onClickLookOn()
{
    stage::log("ChangeView_onClickLookOn");
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    if (CUserManager::instance()->getGlobalChair() == INVALID_CHAIR)
        return;
    UIDialog::show("", ViewRecipe::text("msgbox_11"), DialogButtons::OkCancel, this, &CChangeview::onLookOnCallBack);
    hideView();
}

void CChangeview::onLookOnCallBack()
{
    const CGameView* view = CGameModule::instance()->get_m_gameView();
    CGameManager::instance()->onRequestLookOn(view ? view->getTableID() : 0, CUserManager::instance()->getGlobalChair(),
                                              "");
}

void CChangeview::onClickChangeTable()
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    CRoom* room = currentRoom();
    if (!CUserManager::instance()->getMeUserData() || !room)
        return;
    // During a hand, or while the change flag is off, no request goes out, but the menu closes all
    // the same.
    if (!takesPartInHand() && CGameModule::instance()->get_m_bChangeFlag())
    {
        CGameModule::instance()->set_m_bChangeEnterFlag(true);
        room->onRequestSitDown(0, 0, "");
    }
    hideView();
}

void CChangeview::onClickHandRanking()
{
    showHandRanking();
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

void CChangeview::showHandRanking()
{
    auto* layer = stage::create<stage::WidgetLayer>();
    addChild(layer, HandRankingZ);
    m_pHandRanking = layer;
    stage::Menu* catcher = ViewRecipe::addTapCatcher(*layer, touchPriority(), 1, [this] { handRankingTouchToBack(); });
    auto* picture = stage::create<stage::Sprite>(std::string(ViewRecipe::ThemeRoot) + "tables/px.png");
    const float width = picture->contentSize().width;
    m_fRankingWidth = width;
    picture->setAnchorPoint({0, 0});
    picture->setPosition({-width, 0});
    layer->addChild(picture, 2);
    // Over where the picture comes to rest, not where it slides in from.
    ViewRecipe::maskOver(*catcher, {{0, 0}, picture->contentSize()});
    picture->runAction(stage::moveTo(PictureSlide, {0, 0}));
}

void CChangeview::handRankingTouchToBack()
{
    if (!m_pHandRanking)
        return;
    // The menu is put above the screen at once, since cleanChangeView() will remove it together
    // with the picture. The layer then moves left by the stored width: a picture 400 wide resting
    // at 0 ends at -400, just outside the left edge.
    if (m_pMenu)
        m_pMenu->setPosition({0, Window.height});
    m_pHandRanking->runAction(stage::sequence(
        {stage::moveTo(PictureSlide, {-m_fRankingWidth, 0}), stage::call([this] { cleanChangeView(); })}));
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
}

void CChangeview::handRankingCloseCallBack()
{
    cleanChangeView();
}
