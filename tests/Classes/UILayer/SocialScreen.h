// The game against the practice servers in this process, logged in as a guest and worked by taps, for the social
// screens. Shots go to the folder that TAVO_SHOTS names, when it is set, to be looked at.
#pragma once

#include "GameScreen.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "PracticeServers.h"

#include <stage/Clock.h>
#include <stage/Java.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>

struct SocialScreen : GameScreen
{
    SocialScreen() { launchWithJava(servers.webAddress()); }

    bool runUntil(const std::function<bool()>& done)
    {
        for (const auto end = std::chrono::steady_clock::now() + Patience; std::chrono::steady_clock::now() < end;)
        {
            servers.pump();
            harness.frame();
            if (done())
                return true;
        }
        return false;
    }
    bool runUntilShowing(std::string_view name)
    {
        return runUntil([&] { return harness.showing(name) != nullptr; });
    }
    void shot(const std::string& name)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + name + ".png");
    }
    std::size_t showingCount(std::string_view name)
    {
        const std::string widgets = harness.widgets();
        const std::string needle = "\"name\":\"" + std::string(name) + "\"";
        std::size_t count = 0;
        for (std::size_t at = widgets.find(needle); at != std::string::npos; at = widgets.find(needle, at + 1))
            ++count;
        return count;
    }

    void logInAsGuest()
    {
        ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
        ASSERT_TRUE(harness.tap("btn_guestLogin"));
        ASSERT_TRUE(runUntil([&] { return harness.showing("btn_playnow") && !ui().isLoadingShown(); }));
        // The first logon's guide and daily reward are other screens' business.
        harness.run(0.5);
        CDialogModule::instance()->closeNewerGuide();
        CDialogModule::instance()->closeDailylogReward();
    }

    practice::PracticeServers servers{
        practice::ServerOptions{.clock = [] { return std::chrono::duration_cast<practice::Millis>(stage::now()); }}};
};
