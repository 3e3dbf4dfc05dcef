// The road from the login screen to the end of a hand, with the connection cut after each command of it in turn, and
// with each server stopped and started again: the game must come back to a seat or to a screen that works, showing
// the chips that the server holds.
#include "LobbyScreens.h"

#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "net/GameServer.h"

#include <stage/Label.h>

namespace
{

/// Frames of a hand at the table against the computer players, with the time they take to act.
constexpr int HandFrames = 30 * 40;

struct CutConnection : LobbyScreens
{
    void settle(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            servers.pump();
            harness.frame();
        }
    }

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

    /// Answers what the game says about the loss until it shows a seat, the lobby, the room list or the login screen,
    /// with nothing over it.
    bool recover()
    {
        return runUntil([&] {
            if (harness.showing("txa_msgContent") && !ui().isLoadingShown())
                harness.tap("btn_ok");
            return usable() && (atSeat() || atLobby() || atRoomList() || atLogin());
        });
    }

    /// One step on from wherever the game is, towards a seat; false when it has nowhere to go.
    bool onwards()
    {
        if (atLogin())
            return harness.tap("btn_guestLogin") && runUntil([&] { return atLobby() && usable(); });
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
                    settle(1);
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

// Off until a room lost on the way to the table or at it leads back to the lobby: the game stays where it was, with
// no message and no way on. Run it with --gtest_also_run_disabled_tests.
TEST_F(CutConnection, DISABLED_ACutAtEachCommandOfTheRoadEndsAtASeatOrAWorkingScreenWithTheServersChips)
{
    // The whole road once, to count its commands.
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    const std::size_t before = commands();
    ASSERT_FALSE(walkUntil(before + 10'000));
    ASSERT_TRUE(atSeat());
    const std::size_t road = commands() - before;
    ASSERT_GT(road, 3u);

    for (std::size_t cut = 1; cut <= road; ++cut)
    {
        const std::string where = "cut after command " + std::to_string(cut) + " of " + std::to_string(road);
        startOver();
        const std::size_t start = commands();
        if (!walkUntil(start + cut))
            continue;
        const std::size_t logAtCut = logged.size();
        cutAll();
        ASSERT_TRUE(recover()) << where << ", showing " << harness.widgets();

        expectServersChips(where);
        // The screen that it came back to leads on to a seat.
        const bool on = walkUntil(commands() + 1) || atSeat();
        if (!on)
            for (std::size_t i = logAtCut; i < logged.size(); ++i)
                std::fprintf(stderr, "LOG %s\n", logged[i].c_str());
        ASSERT_TRUE(on) << where << ", showing " << harness.widgets();
        ASSERT_TRUE(recover()) << where;
    }
}

TEST_F(CutConnection, DISABLED_EachServerStoppedAndStartedAgainLeavesAWayBackToASeat)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    for (const bool room : {false, true})
    {
        const std::string where = room ? "the room server" : "the login server";
        startOver();
        ASSERT_TRUE(onwards()) << where;
        ASSERT_TRUE(onwards()) << where;
        ASSERT_TRUE(atSeat()) << where;
        // The room that it sat in is the one to stop.
        const std::vector<practice::GameServer*> all = servers.gameServers();
        practice::GameServer* server = all.front();
        for (practice::GameServer* candidate : all)
            if (room && candidate->port() == servers.roomPort(CRoomPlazaManager::instance()->getCurRoomID()))
                server = candidate;
        server->stop();
        settle(60);
        ASSERT_TRUE(recover()) << where << " stopped, showing " << harness.widgets();
        server->start();
        ASSERT_TRUE(recover()) << where;
        if (!atSeat())
        {
            ASSERT_TRUE(onwards()) << where << " started again, showing " << harness.widgets();
            ASSERT_TRUE(onwards() || atSeat()) << where << " started again, showing " << harness.widgets();
        }
        EXPECT_TRUE(atSeat()) << where;
    }
}

}
