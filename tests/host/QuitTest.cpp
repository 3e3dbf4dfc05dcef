/*
 * Checks that the game ends with status 0 once the player agrees to quit, first through the
 * driver's commands and then in a real window on an Xvfb display. The driver case also pins down
 * where the OK button lies, because the window case has no widget names to tap and clicks at fixed
 * coordinates. The window case follows the game by its log on the error stream.
 */
#include "HostServices.h"
#include "host/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace
{

using namespace std::chrono_literals;

struct Quit : testing::Test
{
    // Runs after the test body has returned, when the processes held in its local variables are
    // already gone.
    ~Quit() override { std::filesystem::remove_all(storage); }
    std::filesystem::path storage = std::filesystem::temp_directory_path() / ("tavo-quit-" + std::to_string(getpid()));
};

std::string ours(const char* program)
{
    return (programFolder() / program).string();
}

/// Where the quit dialog's OK button stands in a window of the design's size, from its top left.
constexpr const char* OkInTheWindow[] = {"440", "440"};

TEST_F(Quit, TheDriverEndsWhenThePlayerAgreesToQuit)
{
    ChildProcess driver({ours("tavo-drive"), "--storage", storage.string()});
    ASSERT_EQ(driver.ask("until btn_guestLogin 20"), "ok");
    ASSERT_EQ(driver.ask("back"), "ok");
    ASSERT_EQ(driver.ask("run 0.5"), "ok");
    ASSERT_EQ(driver.ask("tap btn_cancel"), "ok");
    EXPECT_EQ(driver.ask("run 0.5"), "ok") << "cancelling keeps the game";

    ASSERT_EQ(driver.ask("back"), "ok");
    ASSERT_EQ(driver.ask("run 0.5"), "ok");
    // The box is left, bottom, width and height. Its centre is 336 + 104 = 440 across and 172 + 28
    // = 200 up, which in a design 640 high is 440 from the top, the point in OkInTheWindow.
    EXPECT_NE(driver.ask("widgets").value_or("").find(R"("box":[336.0,172.0,208.0,56.0],)"), std::string::npos)
        << "the window's test below clicks there";
    ASSERT_EQ(driver.ask("tap btn_ok"), "ok");
    EXPECT_EQ(driver.wait(5s), 0) << "with its input still open";
}

TEST_F(Quit, TheWindowEndsWhenThePlayerAgreesToQuit)
{
    ChildProcess server({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, 3);
    const auto number = server.line(10s);
    ASSERT_TRUE(number) << "Xvfb did not start";
    const std::string display = "DISPLAY=:" + *number;
    ChildProcess game({ours("tavopoker"), "--storage", storage.string(), "--verbose"}, {display, "SDL_VIDEODRIVER=x11"},
                      STDERR_FILENO);
    // Waiting for a known log text replaces the driver's answers, so changing these log messages
    // breaks the case.
    ASSERT_TRUE(game.says("onCheckUpdate::start", 30s));
    const auto window =
        ChildProcess({"xdotool", "search", "--sync", "--onlyvisible", "--class", "tavopoker"}, {display}).line(10s);
    ASSERT_TRUE(window) << "no window of the game";

    ASSERT_EQ(ChildProcess({"xdotool", "windowfocus", "--sync", *window, "key", "Escape"}, {display}).wait(10s), 0);
    ASSERT_TRUE(game.says("keyBackClicked", 10s));
    // The dialog takes its taps once it has popped in.
    std::optional<int> status;
    // A click that comes too early is lost, so it is repeated up to ten times, with half a second
    // after each for the game to end.
    for (int click = 0; click < 10 && !status; ++click)
    {
        ChildProcess({"xdotool", "mousemove", "--window", *window, OkInTheWindow[0], OkInTheWindow[1], "click", "1"},
                     {display})
            .wait(10s);
        status = game.wait(500ms);
    }
    // An unset status does not equal 0, so a game still running after the last click fails here
    // too.
    EXPECT_EQ(status, 0);
}

}
