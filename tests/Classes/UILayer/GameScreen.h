// The game started as the host starts it, off screen on the stepped clock with the built assets, and worked through
// the harness as a player would: real taps, the back key and stepped game time. An asset fault fails the test.
#pragma once

#include "Classes/Platform/JavaLayer.h"
#include "Classes/ReleaseServices.h"

#include "Core/AppDelegate.h"
#include "Core/GameMain.h"
#include "Core/MessageSubject.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/MyServerList.h"

#include <Harness.h>
#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Java.h>
#include <stage/Log.h>
#include <stage/Widget.h>

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class GameScreen : public testing::Test
{
protected:
    /// How long a wait on the web client, the sockets or the Java layer may take on the wall clock: a busy machine
    /// runs them many times slower than an idle one.
    static constexpr std::chrono::seconds Patience{60};

    GameScreen() : storage(freshStorage())
    {
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        stage::files::setStorageFolder(storage);
        stage::setAssetFaultSink([this](std::string_view what) {
            faults.emplace_back(what);
            if (!faultsExpected)
                ADD_FAILURE() << "asset fault: " << what;
        });
        stage::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        EXPECT_TRUE(startJavaMachine(false));
    }

    ~GameScreen() override
    {
        // Another test may follow in this process. As when the program ends, the screen in use is left through its
        // exit and the scene goes; then the services go with their connections, their loaded tables and all that
        // this test's servers sent, such as the rooms' ports, which a new login would not replace.
        settleJava();
        CGameStateManager* states = CGameStateManager::instance();
        states->changeState(states->GetExitState());
        stage::Director::instance().end();
        releaseServices();
        stage::setAssetFaultSink({});
        stage::setLogSink({});
        std::filesystem::remove_all(storage);
    }

    /// A storage folder of this test's own, so that a later test in the process finds none of this one's settings
    /// and downloaded pictures.
    static std::filesystem::path freshStorage()
    {
        static int tests = 0;
        return std::filesystem::temp_directory_path() /
               ("tavo-ui-" + std::to_string(getpid()) + "-" + std::to_string(++tests));
    }

    /// Lets the Java layer finish what this test asked of it, the web view's pages included, and brings its callbacks
    /// to this test's screens: a late one would reach the next test's.
    static void settleJava()
    {
        if (const auto view = stage::java::callStatic<stage::java::GlobalRef>("com/vx/vizeduv/TavoPoker", "webView",
                                                                              "()Lcom/vx/vizeduv/WebView;");
            view && *view)
            EXPECT_TRUE(stage::java::callMethod(view->get(), "com/vx/vizeduv/WebView", "settle", "()V"));
        JavaMachine::deliverCallbacks();
    }

    /// Launches the game as the host does.
    void launch() { ASSERT_TRUE(application.didFinishLaunching({})); }
    /// Lets the scene go, views and all, without any screen's exit, as it goes between two tests in one process; then
    /// launches anew on new layers.
    void relaunch()
    {
        stage::Director::instance().end();
        launch();
    }

    /// Starts the Java layer as a device does before the game, with these web services and this language in the
    /// start-up values, then launches the game.
    void launchWithJava(const std::string& web, std::string_view language = "en_US")
    {
        const std::string values = R"({"CLIENT_ID": "tests", "DEFAULT_LAN": ")" + std::string(language) +
                                   R"(", "TAVO_POKER_ADMIN": ")" + web + "\"}";
        EXPECT_TRUE(stage::java::callStatic("com/vx/vizeduv/TavoPoker", "startDesktop",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", TAVO_LIBRARY,
                                            storage.string(), values));
        // The desktop's sign-in and purchases succeed, whatever an earlier test in the process made them do.
        JavaMachine::setOutcomes("SUCCEED", "SUCCEED");
        launch();
    }

    /// Frames until the condition holds. The web client, the sockets and the Java layer work in real time, so game
    /// time is stepped and the wait is bounded by the wall clock.
    bool runUntil(const std::function<bool()>& done)
    {
        for (const auto end = std::chrono::steady_clock::now() + Patience; std::chrono::steady_clock::now() < end;)
        {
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

    /// The player has a chair at a table.
    bool seated()
    {
        const CMD_GR_UserData* me = CUserManager::instance()->getMeUserData();
        return me && me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR;
    }

    CUIModule& ui() { return *CUIModule::instance(); }
    stage::Node& root() { return *ui().getRoot(); }

    /// The showing node of that name, which must be a widget of that kind.
    template <class W = stage::Widget>
    W* showing(std::string_view name)
    {
        return dynamic_cast<W*>(harness.showing(name));
    }

    /// How many widgets of that name are on the screen.
    std::size_t showingCount(std::string_view name)
    {
        const std::string widgets = harness.widgets();
        const std::string needle = "\"name\":\"" + std::string(name) + "\"";
        std::size_t count = 0;
        for (std::size_t at = widgets.find(needle); at != std::string::npos; at = widgets.find(needle, at + 1))
            ++count;
        return count;
    }

    std::size_t loggedCount(std::string_view text) const
    {
        return std::ranges::count_if(logged,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::filesystem::path storage;
    std::vector<std::string> faults;
    std::vector<std::string> logged;
    bool faultsExpected = false;
    Harness harness;
    AppDelegate application;
};
