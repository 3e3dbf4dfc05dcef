/*
 * Opens the probe's window on an Xvfb display of its own, works it with xdotool and compares the
 * lines the probe prints with the input sent. The steps build on each other: the server's display
 * number is needed to start the probe, the window's id to address it, and the new size stays in
 * force for what follows. Another case starts the probe with no display named and expects one line
 * of complaint and exit status 1.
 */
#include "HostServices.h"
#include "host/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;

std::string probe()
{
    return (programFolder() / "tavo-window-probe").string();
}

// Gives -1 when there is no exit status within ten seconds, so a command that hangs cannot pass
// for one that ended with 0.
int run(std::vector<std::string> arguments, const std::string& display)
{
    ChildProcess process(std::move(arguments), {"DISPLAY=" + display});
    return process.wait(10s).value_or(-1);
}

TEST(GameWindow, OpensUnderXvfbTakesClicksAtAnySizeKeysAndTypingGoesToTheBackgroundAndEndsOnCtrlC)
{
    // With -displayfd the server picks a free display number and writes it to that descriptor once
    // it takes clients, so runs side by side do not collide and no sleep is needed.
    ChildProcess server({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, 3);
    ASSERT_TRUE(server.started());
    const auto number = server.line(10s);
    ASSERT_TRUE(number) << "Xvfb did not start";
    const std::string display = ":" + *number;

    ChildProcess game({probe()}, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
    ASSERT_EQ(game.line(10s), "launched");
    ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Tavo Poker"},
                        {"DISPLAY=" + display});
    const auto window = search.line(10s);
    ASSERT_TRUE(window) << "no window titled Tavo Poker";

    // xdotool counts from the top left and the game from the lower left, in a design 640 high: 140
    // down is 640 - 140 = 500 up.
    ASSERT_EQ(run({"xdotool", "mousemove", "--window", *window, "100", "140", "click", "1"}, display), 0);
    EXPECT_EQ(game.line(5s), "began 100 500") << "window points are design units from the lower left";
    EXPECT_EQ(game.line(5s), "ended 100 500");

    // Half the size: the design is stretched over whatever the window is.
    ASSERT_EQ(run({"xdotool", "windowsize", "--sync", *window, "568", "160"}, display), 0);
    // The axes scale separately: 50 of 568 doubles to 100, while 40 of 160 becomes 160 from the
    // top, which is 640 - 160 = 480 from the bottom.
    ASSERT_EQ(run({"xdotool", "mousemove", "--window", *window, "50", "40", "click", "1"}, display), 0);
    EXPECT_EQ(game.line(5s), "began 100 480");
    EXPECT_EQ(game.line(5s), "ended 100 480");

    // The key goes to the window that has the focus, so the focus is set first.
    ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", *window, "key", "Escape"}, display), 0);
    EXPECT_EQ(game.line(5s), "back");
    ASSERT_EQ(run({"xdotool", "type", "--window", *window, "hi"}, display), 0);
    EXPECT_EQ(game.line(5s), "typed h");
    EXPECT_EQ(game.line(5s), "typed i");

    ASSERT_EQ(run({"xdotool", "windowunmap", "--sync", *window}, display), 0);
    EXPECT_EQ(game.line(5s), "background");
    ASSERT_EQ(run({"xdotool", "windowmap", "--sync", *window}, display), 0);
    EXPECT_EQ(game.line(5s), "foreground");

    kill(game.pid(), SIGINT);
    EXPECT_EQ(game.wait(60s), 0);
    EXPECT_FALSE(game.says("request ended", 100ms)) << "it ends without waiting for a request in flight";
}

TEST(GameWindow, SaysInOneLineThatThereIsNoDisplay)
{
    ChildProcess game({probe()}, {}, 2);
    const auto said = game.line(10s);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("no display"), std::string::npos) << *said;
    // A second line of output would turn up here and fail the case.
    EXPECT_EQ(game.line(2s), std::nullopt);
    EXPECT_EQ(game.wait(5s), 1);
}

}
