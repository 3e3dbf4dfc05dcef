/*
 * Builds the table view, either in parts ahead of the player's entry or in one go when it comes,
 * and passes game, chat and friend events on to it. prepareTable sets a view aside and lets a
 * scheduler task work on it. actEnterGame stops that task, takes the view over or creates a fresh
 * one, completes it and puts it on the root layer. From then on m_gameView decides whether an
 * event is delivered or dropped. removeChildGameView undoes both stages, after which a new table
 * can be prepared or entered.
 */
#include "ModuleLayer/GameModule/GameModule.h"

#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "UILayer/Friend/FriendListView.h"
#include "UILayer/Table/GameView.h"
#include "UILayer/Table/PlayerInfo.h"
#include "UILayer/Table/PopView.h"

#include <stage/Layer.h>
#include <stage/Scheduler.h>

#include <utility>

namespace
{

// One key for the build task lets the destructor, the table's removal, the entry and the task
// itself cancel it.
constexpr std::string_view PrepareKey = "CGameModule::prepareTable";

}

CGameModule::~CGameModule()
{
    // The task captures this, so it must not outlive the module.
    stage::Scheduler::main().unschedule(PrepareKey);
}

void CGameModule::init()
{
    CGameManager::instance()->addEventListener(this);
    CChatManager::instance()->addEventListener(this);
    CFriendManager::instance()->setTableFriendEvent(this);
}

void CGameModule::removeChildGameView()
{
    // The table may go before any entry has opened it, so the build task and the half-built view
    // are dropped as well as an open one.
    stage::Scheduler::main().unschedule(PrepareKey);
    m_preparedView = nullptr;
    CGameManager::instance()->destroy();
    if (m_gameView)
        m_gameView->removeFromParent();
    m_gameView = nullptr;
    // The pop layer hangs inside the table view and leaves the screen with it. The reference must
    // still be cleared, because actEnterGame makes a new pop layer only when it finds none.
    m_pPopView = nullptr;
    m_pPlayerInfo = nullptr;
    m_pFriendListView = nullptr;
    CUserManager::instance()->clearData();
}

void CGameModule::prepareTable()
{
    // An open table or one under construction makes a repeated call do nothing, so two builds
    // never share the key.
    if (m_gameView || m_preparedView)
        return;
    CGameView::prefetch();
    m_preparedView = CGameView::create();
    if (!m_preparedView)
        return;
    // A part a frame keeps each frame of the way within its time, and the table's building out of the frame that
    // shows it; the felt, last, has had its picture decoded in the background meanwhile.
    stage::Scheduler::main().schedule(PrepareKey, {}, [this](float) {
        // A true result leaves the task scheduled for another part in a later frame; a false one,
        // or a view that is gone, ends it.
        if (m_preparedView && m_preparedView->buildPart())
            return;
        stage::Scheduler::main().unschedule(PrepareKey);
        // A view that cannot be finished is thrown away here, and actEnterGame then creates its
        // own.
        if (m_preparedView && m_preparedView->finishBuilding())
            m_preparedView->prepareDrawing();
        else
            m_preparedView = nullptr;
    });
}

// The first entry brings the table up, whoever it belongs to; later ones find m_gameView set and
// go straight to the view. If the view cannot be made or finished, this entry is dropped and the
// next one tries again.
void CGameModule::actEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair)
{
    if (!m_gameView)
    {
        stage::Scheduler::main().unschedule(PrepareKey);
        // The exchange empties m_preparedView, which would otherwise block prepareTable even after
        // this table has been removed.
        m_gameView = m_preparedView ? std::exchange(m_preparedView, nullptr) : stage::Ref(CGameView::create());
        // An early entry may find parts still unbuilt, and this completes them at once. The task
        // may also have finished the view already, so finishBuilding has to accept a second call.
        if (m_gameView && !m_gameView->finishBuilding())
            m_gameView = nullptr;
        if (!m_gameView)
            return;
        m_gameView->open();
        if (!m_pPopView)
            m_pPopView = CPopView::create();
        if (m_pPopView)
            m_gameView->getDisplayerLayer()->addChild(m_pPopView.get(), CPopView::Z);
        if (stage::Layer* root = getRoot())
            root->addChild(m_gameView.get(), GameViewZ);
        // removeChildGameView destroys the game manager, so this brings it back for another table
        // opened without leaving the table state.
        CGameManager::instance()->init();
    }
    const IGameRoom* room = CGameManager::instance()->getRoom();
    // Set before the view hears of the entry, so that code run by that call already sees the flag.
    // Another user's entry leaves it as it was.
    if (room && room->checkIsSelf(user))
        m_bChangeFlag = true;
    m_gameView->setTableID(table);
    m_gameView->actEnterGame(user, table, chair, m_bChangeEnterFlag);
}

void CGameModule::actUserQuitGame(std::uint32_t user, ChairId chair)
{
    // The player's own quit is held back, and his view stays until removeChildGameView takes it.
    // Without a room nobody can be recognised as the player, so the quit is passed on.
    const IGameRoom* room = CGameManager::instance()->getRoom();
    if (m_gameView && !(room && room->checkIsSelf(user)))
        m_gameView->actUserQuitGame(user, chair);
}

CPlayerInfo* CGameModule::createPlayInfo()
{
    // Only the card made last is remembered, and that is the one closePlayInfo takes off.
    m_pPlayerInfo = CPlayerInfo::create();
    return m_pPlayerInfo.get();
}

void CGameModule::closePlayInfo()
{
    if (!m_pPlayerInfo)
        return;
    m_pPlayerInfo->removeFromParent();
    m_pPlayerInfo = nullptr;
}

CFriendListView* CGameModule::createFriendListView()
{
    m_pFriendListView = CFriendListView::create();
    return m_pFriendListView.get();
}

CPlayerInfo* CGameModule::openCard() const
{
    // The friend manager may answer after the card or the table has gone; the answers that go
    // through here are then dropped.
    return m_gameView ? m_pPlayerInfo.get() : nullptr;
}

void CGameModule::actFriendIndividualStatus(bool friends, bool followed)
{
    if (CPlayerInfo* card = openCard())
        card->actFriendIndividualStatus(friends, followed);
}

void CGameModule::actIndividualAddResult(bool ok)
{
    if (CPlayerInfo* card = openCard())
        card->actIndividualAddResult(ok);
}

void CGameModule::actIndividualAbolishResult(bool ok)
{
    if (CPlayerInfo* card = openCard())
        card->actIndividualAbolishResult(ok);
}

void CGameModule::actFriendListLoadFinish(std::int32_t count)
{
    // Closing the list does not clear the reference in this class, so isOpen has to tell whether
    // it still wants the answer.
    if (m_gameView && m_pFriendListView && m_pFriendListView->isOpen())
        m_pFriendListView->actFriendListLoadFinish(count);
}

void CGameModule::actPopChatContent(std::int32_t sender, std::int32_t target, std::string_view text)
{
    if (!m_gameView)
        return;
    // The log is refreshed even when there is no pop layer to show the line.
    m_gameView->updateChatLog();
    if (!m_pPopView)
        return;
    // Players may have come, gone or moved since the last line, so the pop layer gets the present
    // seats before the text.
    feedPopView();
    m_pPopView->actPopChatContent(sender, target, text);
}

// Needs both the table view and the pop layer, which actPopChatContent checks first. Each slot is
// rewritten on each call, the empty ones too, so nothing of a player who has left remains.
void CGameModule::feedPopView()
{
    const IGameRoom* room = CGameManager::instance()->getRoom();
    m_pPopView->setMyUserID(static_cast<std::int32_t>(CUserManager::instance()->getGlobalUserID()));
    for (std::int32_t index = 0; index < MAX_CHAIR; ++index)
    {
        const CChairItem* seat = m_gameView->getChairItem(index);
        // A missing seat and a seat without a user both come out as 0. If slot 2 is such a seat,
        // it gets user -1, an empty name, chair -1 and an empty size and position.
        const std::uint32_t user = seat ? seat->getUserId() : 0;
        if (user == 0)
        {
            m_pPopView->setIndexChairUserId(index, -1);
            m_pPopView->setIndexChairUserName(index, "");
            m_pPopView->setIndexChairNumber(index, -1);
            m_pPopView->set_m_aiContentSizeOfPlayHead(index, {});
            m_pPopView->setChairPosition(index, {});
            continue;
        }
        // Without a room or a record only the name stays empty; the id, chair, size and position
        // come from the seat and are still set.
        const CMD_GR_UserData* record = room ? room->getUserData(user) : nullptr;
        m_pPopView->setIndexChairUserId(index, static_cast<std::int32_t>(user));
        m_pPopView->setIndexChairUserName(index, record ? fieldText(record->szUserName) : std::string());
        // The chair number is asked of the seat, as the loop index only counts the view's slots.
        m_pPopView->setIndexChairNumber(index, seat->getChairIndex());
        m_pPopView->set_m_aiContentSizeOfPlayHead(index, seat->getUserIcoSize());
        m_pPopView->setChairPosition(index, seat->position());
    }
}

// Params and Args are deduced apart, so an argument need only convert to the view's parameter
// type. An overloaded CGameView method could not be deduced here without a cast.
template <class... Params, class... Args>
void CGameModule::toView(void (CGameView::*event)(Params...), Args... args)
{
    if (m_gameView)
        (m_gameView.get()->*event)(args...);
}

void CGameModule::actGameStart()
{
    toView(&CGameView::actGameStart);
}
void CGameModule::actGameEnd()
{
    toView(&CGameView::actGameEnd);
}
void CGameModule::actSendCard(ChairId chair, CardKind kind, std::uint8_t card)
{
    toView(&CGameView::actSendCard, chair, kind, card);
}
void CGameModule::actUserOffLine(std::uint32_t user, ChairId chair)
{
    toView(&CGameView::actUserOffLine, user, chair);
}
void CGameModule::actUserAddScore(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserAddScore, chair, amount);
}
void CGameModule::actUserFollowScore(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserFollowScore, chair, amount);
}
void CGameModule::actUserPass(ChairId chair)
{
    toView(&CGameView::actUserPass, chair);
}
void CGameModule::actUserShowHand(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserShowHand, chair, amount);
}
void CGameModule::actUserGiveUp(ChairId chair)
{
    toView(&CGameView::actUserGiveUp, chair);
}
void CGameModule::actUserLookOn(std::uint16_t table, ChairId chair)
{
    toView(&CGameView::actUserLookOn, table, chair);
}
void CGameModule::actUserNextRound()
{
    toView(&CGameView::actUserNextRound);
}
void CGameModule::actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType)
{
    toView(&CGameView::actUserGameEndScore, chair, result, win, handType);
}
void CGameModule::setCenterScore(std::int64_t pot)
{
    toView(&CGameView::setCenterScore, pot);
}
void CGameModule::actGameOutLine()
{
    toView(&CGameView::actGameOutLine);
}
void CGameModule::setDFlag(ChairId dealer)
{
    toView(&CGameView::setDFlag, dealer);
}
void CGameModule::setNextChairPlay()
{
    toView(&CGameView::setNextChairPlay);
}
