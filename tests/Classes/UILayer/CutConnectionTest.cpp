// The road from the login screen to the end of a hand, with the connection cut after each command of it in turn, and
// with each server stopped and started again: the game must come back to a seat or to a screen that works, showing
// the chips that the server holds.
#include "LobbyScreens.h"

#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/GameView.h"
#include "net/GameServer.h"

#include <stage/Label.h>

#include <span>

namespace
{

/// Frames of a hand at the table against the computer players, with the time they take to act.
constexpr int HandFrames = 30 * 40;

struct CutConnection : LobbyScreens
{
    std::size_t commands()
    {
        std::size_t all = 0;
        for (const practice::GameServer* server : servers.gameServers())
            all += server->commandsReceived();
        return all;
    }

    void cutAll()
    {
        for (practice::GameServer* server : servers.gameServers())
            server->cutAll();
    }

    bool atSeat() { return seated() && inState(CGameStateManager::instance()->GetGameState()); }
    bool atLogin() { return harness.showing("btn_guestLogin") != nullptr; }
    bool atLobby() { return harness.showing("btn_playnow") != nullptr; }
    bool atRoomList() { return harness.showing("pnl_roomPlaza") != nullptr; }
    bool usable() { return !ui().isLoadingShown() && !harness.showing("txa_msgContent"); }

    /// A new guest's guide and daily reward come over the lobby after a logon; they have tests of their own.
    void dismissLobbyDialogs()
    {
        if (harness.showing("pnl_newerGuide"))
            CDialogModule::instance()->closeNewerGuide();
        if (harness.showing("pnl_dailyLog"))
            CDialogModule::instance()->closeDailylogReward();
    }

    /// At the player's turn, a tap on call, so that the road holds the player's bets too.
    void playTurn()
    {
        const CGameView* view = CGameModule::instance()->get_m_gameView();
        if (view && view->getControlMode() == ControlMode::OwnTurn && harness.showing("btn_call"))
            harness.tap("btn_call");
    }

    /// Plays on at the seat until a hand that the player was dealt into has ended; the seat then shows the chips
    /// that the room server holds for the player there.
    void expectPlaysOn(const std::string& where)
    {
        const CGameManager* game = CGameManager::instance();
        bool dealt = false, ended = false;
        for (int frame = 0; frame < 3 * HandFrames && !ended; ++frame)
        {
            settle(1);
            playTurn();
            const ChairId me = game->getMeChairID();
            const bool playing = game->getGameStatus() == GAME_STATUS_PLAYING;
            dealt = dealt || (playing && isChair(me) && game->get_m_cbPlayStatus(me) != 0);
            ended = dealt && !playing;
        }
        ASSERT_TRUE(ended) << where << ": no hand was played to its end, showing " << harness.widgets();
        // The chips fly to the winners before the stacks are shown.
        settle(90);
        const CGameView* view = CGameModule::instance()->get_m_gameView();
        ASSERT_TRUE(view && atSeat()) << where;
        const std::uint32_t me = CUserManager::instance()->getGlobalUserID();
        const auto stack =
            servers.room(static_cast<std::uint16_t>(CRoomPlazaManager::instance()->getCurRoomID()))->stackOf(me);
        ASSERT_TRUE(stack) << where;
        const CChairItem* seat = view->getChairItem(game->getMeChairID());
        ASSERT_TRUE(seat) << where;
        EXPECT_EQ(seat->getUserId(), me) << where;
        EXPECT_EQ(seat->getCurrentScore(), *stack) << where;
    }

    /// Answers what the game says about the loss until it shows a seat, the lobby, the room list or the login screen,
    /// with nothing over it.
    bool recover()
    {
        return runUntil([&] {
            if (harness.showing("txa_msgContent") && !ui().isLoadingShown())
                harness.tap("btn_ok");
            dismissLobbyDialogs();
            return usable() && (atSeat() || atLobby() || atRoomList() || atLogin());
        });
    }

    /// One step on from wherever the game is, towards a seat; false when it has nowhere to go.
    bool onwards()
    {
        if (atLogin())
        {
            if (!harness.tap("btn_guestLogin") || !runUntil([&] { return atLobby() && usable(); }))
                return false;
            settle(30);
            dismissLobbyDialogs();
            return true;
        }
        if (atRoomList() && !atSeat())
            return harness.tap("btn_return") && runUntil([&] { return atLobby() && usable(); });
        if (atLobby() && !atSeat())
            return harness.tap("btn_playnow") && runUntil([&] { return atSeat(); });
        return atSeat();
    }

    /// The road from where the game is to a seat, until the servers have taken a number of commands; false when
    /// the road ended first.
    bool walkUntil(std::size_t count)
    {
        for (int step = 0; step < 4 && commands() < count; ++step)
        {
            if (atSeat())
            {
                for (int frame = 0; frame < HandFrames && commands() < count; ++frame)
                {
                    settle(1);
                    playTurn();
                }
                return commands() >= count;
            }
            if (!runUntil([&] { return usable() || commands() >= count; }))
                return false;
            if (commands() >= count)
                return true;
            if (!onwards())
                return commands() >= count;
        }
        return commands() >= count;
    }

    /// From wherever the game came back to, on to a seat.
    bool reachSeat()
    {
        for (int step = 0; step < 4 && !atSeat(); ++step)
            if (!recover() || !onwards())
                return false;
        return atSeat();
    }

    void expectServersChips(const std::string& where)
    {
        if (!atLobby() || atSeat())
            return;
        const auto account = servers.accounts().byUser(CUserManager::instance()->getGlobalUserID());
        ASSERT_TRUE(account) << where;
        ASSERT_TRUE(runUntil([&] { return CUserManager::instance()->getGlobalUserData().lScore == account->chips; }))
            << where << ": the game shows " << CUserManager::instance()->getGlobalUserData().lScore
            << " chips, the server holds " << account->chips;
    }

    /// Back to the login screen with the connections gone, for the next walk.
    void startOver()
    {
        cutAll();
        CGameStateManager* states = CGameStateManager::instance();
        states->changeState(states->GetLoginState());
        ASSERT_TRUE(recover());
        ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    }
};

TEST_F(CutConnection, ACutAtEachCommandOfTheRoadEndsAtASeatOrAWorkingScreenWithTheServersChips)
{
    // The whole road once, to count its commands.
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    const std::size_t before = commands();
    ASSERT_FALSE(walkUntil(before + 10'000));
    ASSERT_TRUE(atSeat());
    const std::size_t road = commands() - before;
    ASSERT_GT(road, 6u) << "the road holds the player's own bets";

    for (std::size_t cut = 1; cut <= road; ++cut)
    {
        const std::string where = "cut after command " + std::to_string(cut) + " of " + std::to_string(road);
        startOver();
        const std::size_t start = commands();
        if (!walkUntil(start + cut))
            continue;
        cutAll();
        ASSERT_TRUE(recover()) << where << ", showing " << harness.widgets();
        expectServersChips(where);
        // The screen that it came back to leads on to a seat, where the game goes on.
        ASSERT_TRUE(reachSeat()) << where << ", showing " << harness.widgets();
        expectPlaysOn(where);
    }
}

TEST_F(CutConnection, EachServerStoppedAndStartedAgainLeavesAWayBackToASeat)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    for (const bool room : {false, true})
    {
        const std::string where = room ? "the room server" : "the login server";
        startOver();
        ASSERT_TRUE(onwards()) << where;
        // The login server goes down under the lobby, the room server under the seat.
        if (room)
            ASSERT_TRUE(onwards() && atSeat()) << where;
        const std::vector<practice::GameServer*> all = servers.gameServers();
        practice::GameServer* server = all.front();
        for (practice::GameServer* candidate : all)
            if (room && candidate->port() == servers.roomPort(CRoomPlazaManager::instance()->getCurRoomID()))
                server = candidate;
        server->stop();
        // Long enough for several attempts to connect again and a notice of the failure.
        settle(30 * 15);
        ASSERT_TRUE(recover()) << where << " stopped, showing " << harness.widgets();
        server->start();
        ASSERT_TRUE(recover()) << where;
        ASSERT_TRUE(reachSeat()) << where << " started again, showing " << harness.widgets();
        expectPlaysOn(where);
    }
}

TEST_F(CutConnection, ARoomChosenWhileItsServerIsDownGivesTheListBackAndTheRoomLaterSeatsThePlayer)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    ASSERT_TRUE(onwards());
    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntil([&] { return atRoomList() && usable(); }));
    const std::vector<practice::GameServer*> all = servers.gameServers();
    const auto rooms = std::span(all).subspan(1);
    for (practice::GameServer* room : rooms)
        room->stop();

    ASSERT_TRUE(harness.tap("btn_room"));
    settle(30 * 3);
    EXPECT_FALSE(ui().isLoadingShown()) << "the mask goes with the failed connection";
    ASSERT_TRUE(recover());
    EXPECT_TRUE(atRoomList() && !atSeat());

    for (practice::GameServer* room : rooms)
        room->start();
    ASSERT_TRUE(runUntil([&] {
        if (atRoomList() && usable() && !atSeat())
            harness.tap("btn_room");
        return atSeat();
    })) << harness.widgets();
    expectPlaysOn("a room entered after its server came back");
}

}
