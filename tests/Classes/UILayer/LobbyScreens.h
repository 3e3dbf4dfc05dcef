// The game against the practice servers in this process, from the login screen on, with the real Java layer and
// web services: the fixture of every test that plays the whole road.
#pragma once

#include "GameScreen.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "SteppedServers.h"

#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"

#include <stage/Java.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

/// The game against the practice servers in this process, from the login screen to a seat, by taps alone. Shots go
/// to the folder that TAVO_SHOTS names, when it is set, to be looked at.
struct LobbyScreens : GameScreen
{
    LobbyScreens() : LobbyScreens(std::nullopt) {}
    /// With a web address, the game asks there instead of the practice web services.
    explicit LobbyScreens(std::optional<std::string> web)
    {
        // The Java layer gives the device's identity and the start-up values, with the practice web services.
        launchWithJava(web.value_or(servers.webAddress()));
    }

    /// Frames of game time.
    void settle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            harness.frame();
    }

    void shot(const std::string& name)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + name + ".png");
    }

    std::string textOf(std::string_view name) { return showing(name) ? showing(name)->text() : std::string("(none)"); }

    bool inState(IGameStateBase* state) { return CGameStateManager::instance()->GetCurrentState() == state; }

    void logInAsGuest() { logInWith("btn_guestLogin"); }
    void logInWith(std::string_view button)
    {
        ASSERT_TRUE(runUntilShowing(button));
        shot("login");
        ASSERT_TRUE(harness.tap(button));
        const bool lobby = runUntil([&] { return harness.showing("btn_playnow") && !ui().isLoadingShown(); });
        if (!lobby)
            for (const std::string& line : logged)
                std::fprintf(stderr, "%s\n", line.c_str());
        ASSERT_TRUE(lobby);
        // A new guest's guide and daily reward come over the lobby just after it; they have tests of their own.
        harness.run(0.5);
        CDialogModule::instance()->closeNewerGuide();
        CDialogModule::instance()->closeDailylogReward();
    }

    SteppedServers servers;
};
