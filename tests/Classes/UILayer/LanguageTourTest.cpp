// The game in each of its languages, toured as a new player goes: the login screen, the lobby with its top bar, the
// room list and a seat at the table. On none may a text be cut, and no two texts may lie over each other. Shots go to
// the folder that TAVO_SHOTS names, when it is set, to be looked at.
#include "GameScreen.h"

#include "LogicLayer/UserManager/UserManager.h"
#include "PracticeServers.h"

#include <json/json.h>
#include <stage/Clock.h>
#include <stage/Java.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace
{

using namespace std::chrono_literals;

/// The first room of the hold'em hall's junior level, which a new player's chips cover.
constexpr stage::Vec2 FirstRoom{189, 400};
/// Game time at the table, for a hand to be dealt and the controls to come up.
constexpr double HandTime = 6;

struct Shown
{
    std::string name, text;
    stage::Rect box;
};

/// The texts that can be seen, from the driver's description of the showing widgets: those drawn after the last
/// picture that covers the whole screen, as the table's backdrop covers the room list below it. Those that are cut
/// are named apart.
struct ShownTexts
{
    std::vector<Shown> texts;
    std::vector<std::string> clipped;
};

ShownTexts shownTexts(const std::string& described)
{
    Json::Value widgets;
    std::istringstream input(described);
    input >> widgets;
    const stage::Size screen = stage::Director::instance().windowSize();
    ShownTexts shown;
    for (const Json::Value& widget : widgets)
    {
        const Json::Value& where = widget["box"];
        const stage::Rect box{{where[0].asFloat(), where[1].asFloat()}, {where[2].asFloat(), where[3].asFloat()}};
        const std::string name = widget["name"].asString(), text = widget["text"].asString();
        if (!widget["picture"].asString().empty() && box.contains({0, 0}) &&
            box.contains({screen.width, screen.height}))
            shown = {};
        if (text.empty())
            continue;
        shown.texts.push_back({name, text, box});
        if (widget["clipped"].asBool())
            shown.clipped.push_back(name + " \"" + text + "\"");
    }
    return shown;
}

struct LanguageTour : GameScreen, testing::WithParamInterface<const char*>
{
    LanguageTour()
    {
        if (!stage::java::virtualMachine())
            std::signal(SIGPIPE, SIG_IGN);
        EXPECT_TRUE(
            stage::java::start({"-Djava.class.path=" TAVO_JAR, "-Djava.awt.headless=true", "-Xrs", "-XX:+UseSerialGC",
                                "-XX:TieredStopAtLevel=1", "-Xmx64m", "-XX:+AllowUserSignalHandlers"}));
        const std::string values = R"({"CLIENT_ID": "tests", "DEFAULT_LAN": ")" + std::string(GetParam()) +
                                   R"(", "TAVO_POKER_ADMIN": ")" + servers.webAddress() + "\"}";
        EXPECT_TRUE(stage::java::callStatic("com/vx/vizeduv/TavoPoker", "startDesktop",
                                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", TAVO_LIBRARY,
                                            storage.string(), values));
        launch();
    }

    /// Frames, with the servers pumped between them, until the condition holds; the web client and the sockets
    /// work in real time, so the wait is bounded by the wall clock.
    bool runUntil(const std::function<bool()>& done)
    {
        for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;)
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
    void runFor(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += Harness::Frame)
        {
            servers.pump();
            harness.frame();
        }
    }

    bool seated()
    {
        const CMD_GR_UserData* me = CUserManager::instance()->getMeUserData();
        return me && me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR;
    }

    /// Every text on the screen fits its box and lies clear of the others.
    void expectAFinishedScreen(const std::string& screen)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + GetParam() + "_" + screen + ".png");
        const ShownTexts shown = shownTexts(harness.widgets());
        EXPECT_THAT(shown.clipped, testing::IsEmpty()) << screen;
        for (std::size_t a = 0; a < shown.texts.size(); ++a)
            for (std::size_t b = a + 1; b < shown.texts.size(); ++b)
                EXPECT_FALSE(shown.texts[a].box.intersects(shown.texts[b].box))
                    << screen << ": " << shown.texts[a].name << " \"" << shown.texts[a].text << "\" lies over "
                    << shown.texts[b].name << " \"" << shown.texts[b].text << "\"";
    }

    practice::PracticeServers servers{
        practice::ServerOptions{.clock = [] { return std::chrono::duration_cast<practice::Millis>(stage::now()); }}};
};

TEST_P(LanguageTour, EveryScreenFitsItsTexts)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    expectAFinishedScreen("login");

    ASSERT_TRUE(harness.tap("btn_guestLogin"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("btn_playnow") && !ui().isLoadingShown(); }));
    runFor(1);
    expectAFinishedScreen("lobby");

    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));
    runFor(1);
    expectAFinishedScreen("rooms");

    harness.tap(FirstRoom);
    ASSERT_TRUE(runUntil([&] { return seated() && !ui().isLoadingShown(); }));
    runFor(HandTime);
    expectAFinishedScreen("table");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTour,
                         testing::Values("en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP",
                                         "hu_HU", "pt_PT", "ar_AE", "th_TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
