// Two games at one table: the practice servers run in this process on the real clock, as the server program runs
// them, and two drivers log on to them as two guests and take their seats by taps. A case works one game, looks at
// both screens and reads the servers' records.
#pragma once

#include "HostServices.h"
#include "PracticeServers.h"
#include "host/ChildProcess.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

/// One game behind the driver's line protocol.
class Player
{
public:
    Player(const std::string& web, std::filesystem::path storage)
        : m_storage(std::move(storage)),
          m_driver({(programFolder() / "tavo-drive").string(), "--web", web, "--storage", m_storage.string()})
    {
    }
    ~Player() { std::filesystem::remove_all(m_storage); }

    /// Sends a command that must succeed.
    void ok(const std::string& command)
    {
        const auto answer = m_driver.ask(command);
        ASSERT_EQ(answer.value_or("(no answer)"), "ok") << command;
    }

    Json::Value widgets()
    {
        const std::string answer = m_driver.ask("widgets").value_or("");
        Json::Value shown;
        if (answer.starts_with("ok "))
            Json::Reader().parse(answer.substr(3), shown);
        return shown;
    }

    /// The first showing widget of that name, and with that text when one is given.
    std::optional<Json::Value> widget(std::string_view name, std::string_view text = {})
    {
        for (const Json::Value& shown : widgets())
            if (shown["name"].asString() == name && (text.empty() || shown["text"].asString() == text))
                return shown;
        return std::nullopt;
    }
    bool showing(std::string_view name, std::string_view text = {}) { return widget(name, text).has_value(); }
    std::size_t count(std::string_view name)
    {
        std::size_t found = 0;
        for (const Json::Value& shown : widgets())
            found += shown["name"].asString() == name;
        return found;
    }

    /// Runs game time in small steps until the condition holds; the servers answer in real time.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds within = std::chrono::seconds(15))
    {
        for (const auto end = ChildProcess::Clock::now() + within; ChildProcess::Clock::now() < end;)
        {
            if (done())
                return true;
            if (m_driver.ask("wait 0.1") != "ok")
                return false;
        }
        return done();
    }
    bool runUntilShowing(std::string_view name, std::string_view text = {})
    {
        return runUntil([&] { return showing(name, text); });
    }

    /// Taps the widget of that name that lies nearest to the one with the text: a seat's avatar under its name, or a
    /// row's button beside its name.
    void tapNear(std::string_view name, std::string_view nearName, std::string_view text)
    {
        const auto mark = widget(nearName, text);
        ASSERT_TRUE(mark) << nearName << " " << text;
        const auto centre = [](const Json::Value& shown) {
            const Json::Value& box = shown["box"];
            return std::array{box[0].asFloat() + box[2].asFloat() / 2, box[1].asFloat() + box[3].asFloat() / 2};
        };
        const auto at = centre(*mark);
        std::optional<std::array<float, 2>> best;
        for (const Json::Value& shown : widgets())
            if (shown["name"].asString() == name)
            {
                const auto there = centre(shown);
                const auto distance = [&](const std::array<float, 2>& point) {
                    return std::hypot(point[0] - at[0], point[1] - at[1]);
                };
                if (!best || distance(there) < distance(*best))
                    best = there;
            }
        ASSERT_TRUE(best) << name;
        ok(fmt((*best)[0], (*best)[1]));
    }

    /// From the login screen to a seat, by taps: a guest's first logon, its daily reward and guide, then play now.
    void logInAndSit()
    {
        ok("until btn_guestLogin 30");
        ok("tap btn_guestLogin");
        ok("until btnReceive 30");
        ok("run 0.5");
        ok("tap btnReceive");
        ok("run 3");
        for (int page = 0; page < GuidePages; ++page)
        {
            ok("drag 900 300 200 300");
            ok("run 0.6");
        }
        ok("until btnVeteran 5");
        ok("tap btnVeteran");
        ok("run 0.5");
        ok("tap btn_playnow");
        ok("until btn_gameMenu 30");
        // The seats turn until the player's own is at the bottom.
        ok("run 2");
    }

    /// Back from the table to the lobby through the table menu, agreeing to leave a hand under way.
    bool returnToLobby()
    {
        if (m_driver.ask("tap btn_gameMenu") != "ok" || m_driver.ask("run 0.5") != "ok" ||
            m_driver.ask("tap btn_return") != "ok")
            return false;
        return runUntil([&] {
            if (showing("btn_ok"))
                m_driver.ask("tap btn_ok");
            return showing("btn_playnow");
        });
    }

    void shot(const std::string& name)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            ok("shot " + std::string(folder) + "/" + name + ".png");
    }

private:
    static constexpr int GuidePages = 5;
    static std::string fmt(float x, float y) { return "tap " + std::to_string(x) + " " + std::to_string(y); }

    std::filesystem::path m_storage;
    ChildProcess m_driver;
};

struct TwoPlayers : testing::Test
{
    TwoPlayers()
    {
        thread = std::jthread([this](std::stop_token stop) { servers.run(stop); });
        first = std::make_unique<Player>(servers.webAddress(), folder("first"));
        first->logInAndSit();
        second = std::make_unique<Player>(servers.webAddress(), folder("second"));
        second->logInAndSit();
        const auto people = guests();
        if (people.size() == 2)
        {
            firstUser = people[0];
            secondUser = people[1];
        }
    }
    ~TwoPlayers() override
    {
        first.reset();
        second.reset();
    }

    static std::filesystem::path folder(const std::string& who)
    {
        return std::filesystem::temp_directory_path() / ("tavo-two-" + std::to_string(getpid()) + "-" + who);
    }

    /// The people's accounts, in the order in which they were made.
    std::vector<practice::Account> guests()
    {
        std::vector<practice::Account> people;
        for (const practice::Account& account : servers.accounts().all())
            if (!account.computer)
                people.push_back(account);
        return people;
    }
    practice::Account now(const practice::Account& account)
    {
        return servers.accounts().byUser(account.userId).value_or(practice::Account{});
    }

    practice::PracticeServers servers{practice::ServerOptions{}};
    std::jthread thread;
    std::unique_ptr<Player> first, second;
    practice::Account firstUser, secondUser;
};
