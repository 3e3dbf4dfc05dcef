/*
 * Checks the order in which the state machine runs exit and entry steps, including changes made
 * from inside a step. The fixture appends a recording step to the login, lobby and table states,
 * so record is the exact sequence of what ran. Some tests add further steps before or after it to
 * play the part of the views.
 */
#include "ModuleLayer/GameState/GameStateManager.h"

#include <gmock/gmock.h>

namespace
{

/// Each state's entry and exit write a line into the record.
struct StateMachine : testing::Test
{
    StateMachine()
    {
        // The states exist only after init(), which also enters the login state; as tracing starts
        // later, record never begins with "enter login".
        machine.init();
        trace(machine.GetLoginState()->steps, "login");
        trace(machine.GetPlazaState()->steps, "lobby");
        trace(machine.GetGameState()->steps, "table");
    }

    void trace(StateSteps& steps, std::string name)
    {
        // The step outlives this call, so it holds its own copy of the name.
        steps.enter.push_back([this, name] { record.push_back("enter " + name); });
        steps.exit.push_back([this, name] { record.push_back("exit " + name); });
    }

    CGameStateManager machine;
    std::vector<std::string> record;
};

TEST_F(StateMachine, StartsInTheLoginStateAndLeavesOneStateBeforeEnteringTheNext)
{
    EXPECT_EQ(machine.GetCurrentState(), machine.GetLoginState());

    machine.changeState(machine.GetPlazaState());
    machine.changeState(machine.GetGameState());
    // A change to the current state is not skipped: the table is left and entered again.
    machine.changeState(machine.GetGameState());
    machine.run(1.0f / 15);

    EXPECT_THAT(record, testing::ElementsAre("exit login", "enter lobby", "exit lobby", "enter table", "exit table",
                                             "enter table"));
    EXPECT_EQ(machine.GetCurrentState(), machine.GetGameState());
}

TEST_F(StateMachine, AChangeFromInsideAnEntryRunsWholeAndTheRestOfTheEntryFollows)
{
    // The lobby view finds the player offline as it arrives and goes straight back to the table.
    auto& lobby = machine.GetPlazaState()->steps.enter;
    // Put in front of the recording step, so the nested change runs before "enter lobby" is
    // written. The lobby must already be the current state by then, or "exit lobby" would be
    // missing. The outer change must not set the state again afterwards, or the lobby would end up
    // current.
    lobby.insert(lobby.begin(), [this] { machine.changeState(machine.GetGameState()); });
    lobby.push_back([this] { record.push_back("rest of lobby entry"); });

    machine.changeState(machine.GetPlazaState());

    EXPECT_THAT(record,
                testing::ElementsAre("exit login", "exit lobby", "enter table", "enter lobby", "rest of lobby entry"));
    EXPECT_EQ(machine.GetCurrentState(), machine.GetGameState());
}

TEST_F(StateMachine, LeavingTheLobbyWithoutALobbyViewMeansTheHoldemHall)
{
    CPlazaState& lobby = *machine.GetPlazaState();
    GameViewEnterType toldTopBar = GameViewEnterType::None;
    // Reads the type during the exit, so the fallback must be in place by then. The step refers to
    // locals of this test; no state change may run after it returns.
    lobby.steps.exit.push_back([&] { toldTopBar = lobby.getGameViewEnterType(); });

    lobby.setGameViewEnterType(GameViewEnterType::PlayNow);
    machine.changeState(&lobby);
    // PlayNow, set before the entry, does not survive an exit in which no view speaks up.
    machine.changeState(machine.GetGameState());
    EXPECT_EQ(toldTopBar, GameViewEnterType::HoldemHall);

    // A lobby view that is there says how the player left.
    lobby.steps.exit.insert(lobby.steps.exit.begin(),
                            [&] { lobby.setGameViewEnterType(GameViewEnterType::AllInHall); });
    machine.changeState(&lobby);
    machine.changeState(machine.GetGameState());
    EXPECT_EQ(toldTopBar, GameViewEnterType::AllInHall);
}

TEST_F(StateMachine, InitAgainKeepsTheStatesAndEntersTheLoginStateAgain)
{
    machine.changeState(machine.GetPlazaState());
    CPlazaState* lobby = machine.GetPlazaState();

    // The recording steps still fire after this, so the states are kept with their steps.
    machine.init();

    EXPECT_EQ(machine.GetPlazaState(), lobby);
    EXPECT_EQ(machine.GetCurrentState(), machine.GetLoginState());
    EXPECT_THAT(record, testing::ElementsAre("exit login", "enter lobby", "exit lobby", "enter login"));
    EXPECT_NE(machine.GetRegisterState(), nullptr);
    EXPECT_NE(machine.GetExitState(), nullptr);
}

}
