#include "HostServices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A program started with its stdout (or another descriptor) on a pipe, ended with the test.
class Process
{
public:
    Process(std::vector<std::string> arguments, std::vector<std::string> environment = {}, int outputFd = 1)
    {
        int pipes[2];
        if (pipe2(pipes, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipes[1], outputFd);
        std::vector<char*> argv, envp;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // The window system is the test's to choose.
        for (char** each = environ; *each; ++each)
            if (const std::string_view variable = *each; !variable.starts_with("DISPLAY=") &&
                                                         !variable.starts_with("WAYLAND_DISPLAY=") &&
                                                         !variable.starts_with("SDL_VIDEODRIVER="))
                envp.push_back(*each);
        for (auto& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipes[1]);
        m_output = pipes[0];
    }

    ~Process()
    {
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output >= 0)
            close(m_output);
    }

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    /// The next line of output, if one comes in time.
    std::optional<std::string> line(std::chrono::milliseconds within)
    {
        const auto deadline = Clock::now() + within;
        while (true)
        {
            if (const auto end = m_buffer.find('\n'); end != std::string::npos)
            {
                std::string result = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return result;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd watch{m_output, POLLIN, 0};
            if (left <= 0ms || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char bytes[256];
            const auto got = read(m_output, bytes, sizeof bytes);
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(bytes, static_cast<std::size_t>(got));
        }
    }

    /// The exit status, if it ends in time.
    std::optional<int> wait(std::chrono::milliseconds within)
    {
        for (const auto deadline = Clock::now() + within; Clock::now() < deadline;)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
                return m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            poll(nullptr, 0, 10);
        }
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffer;
    std::optional<int> m_status;
};

std::string probe()
{
    return (programFolder() / "tavo-window-probe").string();
}

int run(std::vector<std::string> arguments, const std::string& display)
{
    Process process(std::move(arguments), {"DISPLAY=" + display});
    return process.wait(10s).value_or(-1);
}

TEST(GameWindow, OpensUnderXvfbTakesClicksAtAnySizeKeysAndTypingGoesToTheBackgroundAndEndsOnCtrlC)
{
    Process server({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, 3);
    ASSERT_TRUE(server.started());
    const auto number = server.line(10s);
    ASSERT_TRUE(number) << "Xvfb did not start";
    const std::string display = ":" + *number;

    Process game({probe()}, {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11"});
    ASSERT_EQ(game.line(10s), "launched");
    Process search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "Tavo Poker"}, {"DISPLAY=" + display});
    const auto window = search.line(10s);
    ASSERT_TRUE(window) << "no window titled Tavo Poker";

    ASSERT_EQ(run({"xdotool", "mousemove", "--window", *window, "100", "140", "click", "1"}, display), 0);
    EXPECT_EQ(game.line(5s), "began 100 500") << "window points are design units from the lower left";
    EXPECT_EQ(game.line(5s), "ended 100 500");

    // Half the size: the design is stretched over whatever the window is.
    ASSERT_EQ(run({"xdotool", "windowsize", "--sync", *window, "568", "160"}, display), 0);
    ASSERT_EQ(run({"xdotool", "mousemove", "--window", *window, "50", "40", "click", "1"}, display), 0);
    EXPECT_EQ(game.line(5s), "began 100 480");
    EXPECT_EQ(game.line(5s), "ended 100 480");

    ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", *window, "key", "Escape"}, display), 0);
    EXPECT_EQ(game.line(5s), "back");
    ASSERT_EQ(run({"xdotool", "type", "--window", *window, "hi"}, display), 0);
    EXPECT_EQ(game.line(5s), "typed h");
    EXPECT_EQ(game.line(5s), "typed i");

    ASSERT_EQ(run({"xdotool", "windowunmap", "--sync", *window}, display), 0);
    EXPECT_EQ(game.line(5s), "background");
    ASSERT_EQ(run({"xdotool", "windowmap", "--sync", *window}, display), 0);
    EXPECT_EQ(game.line(5s), "foreground");

    const auto asked = Clock::now();
    kill(game.pid(), SIGINT);
    EXPECT_EQ(game.wait(2s), 0);
    EXPECT_LT(Clock::now() - asked, 1s) << "even with a request in flight";
}

TEST(GameWindow, SaysInOneLineThatThereIsNoDisplay)
{
    Process game({probe()}, {}, 2);
    const auto said = game.line(10s);
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("no display"), std::string::npos) << *said;
    EXPECT_EQ(game.line(2s), std::nullopt);
    EXPECT_EQ(game.wait(5s), 1);
}

}
