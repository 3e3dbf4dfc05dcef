// A monkey over every screen: seeded random taps, strokes, back keys, typing and trips to the background against the
// practice servers. After each action the screen must still lead somewhere, and at the end the lobby must come back
// with as many nodes as it had. TAVO_MONKEY_ACTIONS and TAVO_MONKEY_SEED set the length and the seed of a run.
#include "LobbyScreens.h"

#include "ModuleLayer/DialogModule/DialogModule.h"
#include "config/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace
{

constexpr std::size_t ShortRun = 2500;
/// The actions told again when a check fails, to find the way back to it.
constexpr std::size_t RememberedActions = 30;
/// Frames that a close button or a back key has to show its effect in, on the way home.
constexpr int BackFrames = 10;
/// Tries to get back to the lobby at the end of a run.
constexpr int WayHomeTries = 80;
/// More than any pages that the game shows in a row, and the time a page takes to turn.
constexpr int PageTurns = 8;
constexpr float PageSeconds = 0.6f;

std::size_t fromEnvironment(const char* name, std::size_t fallback)
{
    const char* value = std::getenv(name);
    return value ? std::strtoul(value, nullptr, 10) : fallback;
}

/// Whether a button's name says that it closes what shows, goes back from it, takes what it offers, ends the guide
/// ("I know poker") or opens a menu that does.
bool leads(std::string_view name)
{
    std::string lower(name);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.starts_with("btn") &&
           (lower.find("close") != std::string::npos || lower.find("return") != std::string::npos ||
            lower.find("cancel") != std::string::npos || lower.find("back") != std::string::npos ||
            lower.find("menu") != std::string::npos || lower.find("receive") != std::string::npos ||
            lower.find("veteran") != std::string::npos || lower.ends_with("_ok"));
}

/// Texts that a player, or a hostile one, might type.
const std::array<std::string, 8> Texts{
    "", "a", "hello world", std::string(300, 'x'), "日本語 ñ é 🂡", "\t\n\r", "%s%n%d%%", "'; DROP TABLE users; --"};

struct Monkey : LobbyScreens
{
    Monkey() : random(static_cast<std::uint32_t>(fromEnvironment("TAVO_MONKEY_SEED", 1))) {}

    /// Every node under the scene, showing or not, by kind and name.
    std::multiset<std::string> nodes()
    {
        std::multiset<std::string> all;
        stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
            all.insert(std::string(node.kind()) + ":" + node.name());
            return true;
        });
        return all;
    }

    /// The showing widgets that a touch can reach.
    std::vector<stage::Node*> touchable()
    {
        std::vector<stage::Node*> found;
        const stage::Rect screen{{}, stage::Director::instance().windowSize()};
        stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
            if (!node.isVisible())
                return false;
            if (!node.kind().empty() && !node.name().empty() && node.enabled() &&
                screen.contains(node.screenBox().centre()))
                found.push_back(&node);
            return true;
        });
        return found;
    }

    /// What tells one screen from another: the names of what shows, without the texts and places that move.
    std::string signature()
    {
        std::set<std::string> names;
        for (const stage::Node* node : touchable())
            names.insert(node->name());
        std::string all;
        for (const std::string& name : names)
            all += name + ",";
        return all;
    }

    stage::Vec2 anywhere()
    {
        const stage::Size size = stage::Director::instance().windowSize();
        return {std::uniform_real_distribution<float>(0, size.width)(random),
                std::uniform_real_distribution<float>(0, size.height)(random)};
    }

    void act()
    {
        const int roll = std::uniform_int_distribution(0, 99)(random);
        if (roll < 45)
        {
            const std::vector<stage::Node*> nodes = touchable();
            if (!nodes.empty())
            {
                stage::Node* node = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
                remember("tap " + node->name());
                harness.tap(node->screenBox().centre());
                return;
            }
        }
        if (roll < 60)
        {
            const stage::Vec2 at = anywhere();
            remember(stage::format("tap %.0f %.0f", at.x, at.y));
            harness.tap(at);
        }
        else if (roll < 72)
        {
            const stage::Vec2 from = anywhere(), to = anywhere();
            remember(stage::format("drag %.0f %.0f %.0f %.0f", from.x, from.y, to.x, to.y));
            harness.drag(from, to);
        }
        else if (roll < 80)
        {
            remember("back");
            harness.back();
        }
        else if (roll < 88)
        {
            const std::string& text = Texts[std::uniform_int_distribution<std::size_t>(0, Texts.size() - 1)(random)];
            remember("type " + text.substr(0, 20));
            harness.type(text);
        }
        else if (roll < 92)
        {
            remember("background");
            application.didEnterBackground();
            settle(std::uniform_int_distribution(1, 60)(random));
            application.willEnterForeground();
        }
        else
        {
            const int frames = std::uniform_int_distribution(1, 90)(random);
            remember(stage::format("run %d frames", frames));
            settle(frames);
        }
    }

    /// A close or return button shows, or the back key changes what shows; a screen under the loading mask may
    /// wait for the network, but not for ever.
    bool canLeave()
    {
        if (ui().isLoadingShown() && !runUntil([&] { return !ui().isLoadingShown(); }))
            return false;
        const std::vector<stage::Node*> nodes = touchable();
        if (std::ranges::any_of(nodes, [](const stage::Node* node) { return leads(node->name()); }))
            return true;
        const std::string before = signature();
        if (leftByBack.contains(before))
            return true;
        if (leftByPages.contains(before))
            return turnsPages(before);
        remember("back, to see that it leads somewhere");
        harness.back();
        // A screen on its way to another, as the lobby under a table that comes, lets the key go by.
        if (!runUntil([&] { return signature() != before; }))
            return turnsPages(before);
        leftByBack.insert(before);
        return true;
    }

    /// Pages that the back key does not leave, as the newcomer's guide, are left by turning them to the last, which
    /// leads on.
    bool turnsPages(const std::string& before)
    {
        bool pages = false;
        stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
            pages = pages || (node.isVisible() && node.kind() == "pageView");
            return node.isVisible();
        });
        const stage::Size size = stage::Director::instance().windowSize();
        for (int turn = 0; pages && turn < PageTurns && signature() == before; ++turn)
        {
            remember("turn the page, to see that the pages lead somewhere");
            harness.drag({size.width * 0.8f, size.height / 2}, {size.width * 0.2f, size.height / 2});
            harness.run(PageSeconds);
        }
        if (signature() == before)
            return false;
        leftByPages.insert(before);
        return true;
    }

    /// The topmost close, return or menu button, a yes before a no away from the lobby, then the back key, until the
    /// lobby shows alone: at the lobby the quit question is answered no.
    bool goHome()
    {
        for (int i = 0; i < WayHomeTries; ++i)
        {
            if (ui().isLoadingShown())
                runUntil([&] { return !ui().isLoadingShown(); });
            const bool atLobby = harness.showing("btn_playnow") != nullptr;
            std::vector<stage::Node*> nodes = touchable();
            if (atLobby && std::ranges::none_of(nodes, [](const stage::Node* node) { return leads(node->name()); }))
                return true;
            std::ranges::reverse(nodes);
            const auto yes = [](const stage::Node* node) { return node->name() == "btn_ok"; };
            auto chosen = atLobby ? nodes.end() : std::ranges::find_if(nodes, yes);
            if (chosen == nodes.end())
                chosen = std::ranges::find_if(
                    nodes, [&](const stage::Node* node) { return leads(node->name()) && !(atLobby && yes(node)); });
            remember(chosen != nodes.end() ? "home by " + (*chosen)->name() : "home by back");
            if (chosen != nodes.end())
                harness.tap((*chosen)->screenBox().centre());
            else
                harness.back();
            settle(BackFrames);
        }
        return false;
    }

    void remember(std::string action)
    {
        recent.push_back(std::to_string(done) + ": " + action);
        if (recent.size() > RememberedActions)
            recent.pop_front();
    }

    std::string story() const
    {
        std::ostringstream text;
        text << "seed " << fromEnvironment("TAVO_MONKEY_SEED", 1) << ", the last actions:\n";
        for (const std::string& action : recent)
            text << "  " << action << "\n";
        text << "touchable: " << const_cast<Monkey*>(this)->signature() << "\nshowing: " << harness.widgets();
        return text.str();
    }

    std::mt19937 random;
    std::deque<std::string> recent;
    std::set<std::string> leftByBack;
    std::set<std::string> leftByPages;
    std::size_t done = 0;
};

TEST_F(Monkey, EveryScreenCanBeLeftAndTheLobbyComesBackWithItsNodes)
{
    logInAsGuest();
    // What the lobby opens with goes first (the fixture puts a new guest's guide and daily reward aside).
    settle(30);
    ASSERT_TRUE(goHome()) << story();
    settle(60);
    const std::multiset<std::string> atFirst = nodes();

    const std::size_t actions = fromEnvironment("TAVO_MONKEY_ACTIONS", ShortRun);
    for (; done < actions; ++done)
    {
        act();
        settle(1);
        ASSERT_TRUE(canLeave()) << "a screen that cannot be left, " << story();
    }
    ASSERT_TRUE(goHome()) << "no way back to the lobby, " << story();
    settle(60);
    const std::multiset<std::string> atLast = nodes();
    // The first lobby may hold what it shows once, as the daily reward, so only what was gained is kept against it.
    std::vector<std::string> gained;
    std::ranges::set_difference(atLast, atFirst, std::back_inserter(gained));
    EXPECT_THAT(gained, testing::IsEmpty()) << story();
}

/// A signed value in an address or an answer: "md5=", "sign=" or "key=" with something after it.
const std::regex SignedValue(R"((^|[?&"\s])(md5|sign|key)("?\s*[=:]\s*"?)[^&"\s])", std::regex::icase);

TEST_F(Monkey, TheLogKeepsNoPasswordKeyOrSignature)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_playnow"));
    ASSERT_TRUE(runUntil([&] { return seated(); }));
    // A hand or two at the table, and then the other screens.
    settle(900);
    for (; done < 400; ++done)
    {
        act();
        settle(1);
    }
    ASSERT_FALSE(logged.empty());

    std::vector<std::string_view> secrets{settings::signing::orderKey, settings::signing::purchaseLogKey,
                                          settings::signing::inGamePurchaseKey, settings::signing::mailKey,
                                          settings::signing::profileKey};
    const std::string password = CUserManager::instance()->getGlobalUserData().szPassWord;
    if (!password.empty())
        secrets.push_back(password);
    for (const std::string& line : logged)
    {
        for (const std::string_view secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_FALSE(std::regex_search(line, SignedValue)) << line;
    }
}

}
