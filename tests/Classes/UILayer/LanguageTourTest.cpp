// The game in each of its languages, toured as a new player goes: the login screen, the lobby with its top bar, the
// room list and the table with its menu, buy-in box and raise panel. On none may a text be cut, and no two texts may
// lie over each other. Shots go to the folder that TAVO_SHOTS names, when it is set, to be looked at.
#include "GameScreen.h"

#include "Core/LanguageManager.h"
#include "Core/LanguageTemplate.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "PracticeServers.h"
#include "UILayer/Common/UIGoldRain.h"

#include <json/json.h>
#include <stage/Clock.h>
#include <stage/Java.h>
#include <stage/Text.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace
{

using namespace std::chrono_literals;

/// The first room of the hold'em hall's junior level, which a new player's chips cover, as English reads it.
constexpr stage::Vec2 FirstRoom{189, 400};
/// How long a screen may take to come, on the wall clock.
constexpr auto Patience = 30s;

/// A showing widget, as the driver describes it.
struct Shown
{
    std::string name, kind, text;
    stage::Rect box;
    bool picture = false, clipped = false;

    std::string said() const { return name + " \"" + text + "\""; }
    /// A button tells the text of the label on it, which is judged on its own.
    bool showsText() const { return !text.empty() && kind != "button"; }
};

std::vector<Shown> shownWidgets(const std::string& described)
{
    Json::Value widgets;
    std::istringstream input(described);
    input >> widgets;
    std::vector<Shown> shown;
    for (const Json::Value& widget : widgets)
    {
        const Json::Value& box = widget["box"];
        shown.push_back({widget["name"].asString(),
                         widget["kind"].asString(),
                         widget["text"].asString(),
                         {{box[0].asFloat(), box[1].asFloat()}, {box[2].asFloat(), box[3].asFloat()}},
                         !widget["picture"].asString().empty(),
                         widget["clipped"].asBool()});
    }
    return shown;
}

stage::Rect intersection(const stage::Rect& a, const stage::Rect& b)
{
    const float left = std::max(a.minX(), b.minX()), bottom = std::max(a.minY(), b.minY());
    return {{left, bottom}, {std::min(a.maxX(), b.maxX()) - left, std::min(a.maxY(), b.maxY()) - bottom}};
}

/// The place is hidden by a picture drawn after the widget at `after`, as the table's backdrop hides the room list
/// and a dialog's panel the lobby.
bool hidden(const std::vector<Shown>& shown, std::size_t after, const stage::Rect& place, std::size_t except)
{
    for (std::size_t k = after + 1; k < shown.size(); ++k)
        if (k != except && shown[k].picture && shown[k].box.contains(place.origin) &&
            shown[k].box.contains({place.maxX(), place.maxY()}))
            return true;
    return false;
}

/// The texts that can be seen and are cut, and the pairs of them that lie over each other where both can be seen.
struct Faults
{
    std::vector<std::string> clipped, overlaps;
};

Faults faultsOf(const std::vector<Shown>& shown)
{
    Faults faults;
    for (std::size_t a = 0; a < shown.size(); ++a)
    {
        if (!shown[a].showsText() || hidden(shown, a, shown[a].box, a))
            continue;
        if (shown[a].clipped)
            faults.clipped.push_back(shown[a].said());
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            if (shown[b].showsText() && shown[a].box.intersects(shown[b].box) &&
                !hidden(shown, a, intersection(shown[a].box, shown[b].box), b))
                faults.overlaps.push_back(shown[a].said() + " lies over " + shown[b].said());
    }
    return faults;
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

    /// A point of the screen as English reads it, seen in the mirror for a language written from the right.
    static stage::Vec2 asRead(stage::Vec2 point)
    {
        const float width = stage::Director::instance().windowSize().width;
        return stage::text::rightToLeft() ? stage::Vec2{width - point.x, point.y} : point;
    }

    /// In each pair of showing widgets the first comes first as the language reads: on its left, or on its right for
    /// a language written from the right.
    void expectReadingOrder(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs)
    {
        for (const auto& [first, second] : pairs)
        {
            const stage::Node* a = harness.showing(first);
            const stage::Node* b = harness.showing(second);
            ASSERT_TRUE(a && b) << first << ", " << second;
            const float ahead = b->screenBox().centre().x - a->screenBox().centre().x;
            EXPECT_GT(stage::text::rightToLeft() ? -ahead : ahead, 0) << first << " reads before " << second;
        }
    }

    /// Every text on the screen fits its box and lies clear of the others.
    void expectAFinishedScreen(const std::string& screen)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + GetParam() + "_" + screen + ".png");
        const Faults faults = faultsOf(shownWidgets(harness.widgets()));
        EXPECT_THAT(faults.clipped, testing::IsEmpty()) << screen;
        EXPECT_THAT(faults.overlaps, testing::IsEmpty()) << screen;
    }

    practice::PracticeServers servers{
        practice::ServerOptions{.clock = [] { return std::chrono::duration_cast<practice::Millis>(stage::now()); }}};
};

TEST_P(LanguageTour, EveryScreenFitsItsTexts)
{
    ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
    ASSERT_EQ(CLanguageManager::instance()->getLanguage(), GetParam());
    ASSERT_NE(showing("lab_loginHint"), nullptr);
    EXPECT_THAT(showing("lab_loginHint")->text(),
                testing::AllOf(testing::Ne(""), CLanguageTemplate::instance()->getValue("Word_LoginHint")));
    expectAFinishedScreen("login");

    ASSERT_TRUE(harness.tap("btn_guestLogin"));
    ASSERT_TRUE(runUntilShowing("btnReceive"));
    // The newcomer guide opens under the reward with pages of its own; the tour goes on as a player who has seen it.
    CDialogModule::instance()->closeNewerGuide();
    runFor(1);
    expectAFinishedScreen("daily_reward");
    ASSERT_TRUE(harness.tap("btnReceive"));
    // The claimed chips rain down and take every touch until they have gone.
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btnReceive") && !root().childByTag(UIGoldRain::Tag); }));
    expectAFinishedScreen("lobby");
    expectReadingOrder({{"btn_playnow", "btn_holdTables"},
                        {"btn_holdTables", "btn_allinTables"},
                        {"btnMiniGame", "btn_mail"},
                        {"lab_userName", "btn_store"}});

    ASSERT_TRUE(harness.tap("btn_holdTables"));
    ASSERT_TRUE(runUntilShowing("btn_room"));
    runFor(1);
    expectAFinishedScreen("rooms");

    harness.tap(asRead(FirstRoom));
    ASSERT_TRUE(runUntilShowing("btn_fold")) << "the player's turn comes";
    runFor(1);
    expectAFinishedScreen("table");
    expectReadingOrder({{"btn_fold", "btn_raise"}});

    ASSERT_TRUE(harness.tap("btn_gameMenu"));
    runFor(1);
    expectAFinishedScreen("table_menu");
    harness.tap(stage::Director::instance().windowCentre());
    runFor(1);

    ASSERT_TRUE(harness.tap("btn_myChip"));
    ASSERT_TRUE(runUntilShowing("lab_wordExchange"));
    runFor(1);
    expectAFinishedScreen("buy_in");
    ASSERT_TRUE(harness.tap("btn_cancel"));
    runFor(1);

    ASSERT_TRUE(harness.tap("btn_raise"));
    runFor(1);
    expectAFinishedScreen("raise");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTour,
                         testing::Values("en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP",
                                         "hu_HU", "pt_PT", "ar_AE", "th_TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
