#include "HostServices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A program with its input on a pipe that stays open, so that only the game can end it, and one of its outputs on
/// another pipe.
class Program
{
public:
    Program(std::vector<std::string> arguments, std::vector<std::string> environment = {}, int outputFd = STDOUT_FILENO)
    {
        int commands[2], answers[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, answers[1], outputFd);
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
        close(commands[0]);
        close(answers[1]);
        m_commands = commands[1];
        m_output = answers[0];
    }

    ~Program()
    {
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_commands);
        close(m_output);
    }

    /// The answer to one command, if it comes in time.
    std::optional<std::string> ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(m_commands, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return std::nullopt;
        return this->line(60s);
    }

    /// The next line of output, if one comes in time.
    std::optional<std::string> line(std::chrono::milliseconds within)
    {
        const auto deadline = Clock::now() + within;
        for (std::size_t end; (end = m_buffer.find('\n')) == std::string::npos;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd watch{m_output, POLLIN, 0};
            char bytes[4096];
            if (left <= 0ms || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            const auto got = read(m_output, bytes, sizeof bytes);
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(bytes, static_cast<std::size_t>(got));
        }
        const auto end = m_buffer.find('\n');
        std::string answer = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        return answer;
    }

    /// Whether a line holding this text comes in time.
    bool says(std::string_view text, std::chrono::milliseconds within)
    {
        for (const auto deadline = Clock::now() + within; Clock::now() < deadline;)
            if (const auto said = line(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
                !said || said->find(text) != std::string::npos)
                return said.has_value();
        return false;
    }

    /// The exit status, if the program ends in time.
    std::optional<int> wait(std::chrono::milliseconds within)
    {
        for (const auto deadline = Clock::now() + within; Clock::now() < deadline; drain())
            if (int status = 0; waitpid(m_pid, &status, WNOHANG) == m_pid)
                return m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return std::nullopt;
    }

private:
    /// Takes what the program wrote meanwhile, so that it never waits for room on the pipe.
    void drain()
    {
        pollfd watch{m_output, POLLIN, 0};
        char bytes[4096];
        if (poll(&watch, 1, 10) <= 0)
            return;
        if (const auto got = read(m_output, bytes, sizeof bytes); got > 0)
            m_buffer.append(bytes, static_cast<std::size_t>(got));
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_output = -1;
    std::string m_buffer;
    std::optional<int> m_status;
};

struct Quit : testing::Test
{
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
    Program driver({ours("tavo-drive"), "--storage", storage.string()});
    ASSERT_EQ(driver.ask("until btn_guestLogin 20"), "ok");
    ASSERT_EQ(driver.ask("back"), "ok");
    ASSERT_EQ(driver.ask("run 0.5"), "ok");
    ASSERT_EQ(driver.ask("tap btn_cancel"), "ok");
    EXPECT_EQ(driver.ask("run 0.5"), "ok") << "cancelling keeps the game";

    ASSERT_EQ(driver.ask("back"), "ok");
    ASSERT_EQ(driver.ask("run 0.5"), "ok");
    EXPECT_NE(driver.ask("widgets").value_or("").find(R"("box":[336.0,172.0,208.0,56.0],)"), std::string::npos)
        << "the window's test below clicks there";
    ASSERT_EQ(driver.ask("tap btn_ok"), "ok");
    EXPECT_EQ(driver.wait(5s), 0) << "with its input still open";
}

TEST_F(Quit, TheWindowEndsWhenThePlayerAgreesToQuit)
{
    Program server({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, {}, 3);
    const auto number = server.line(10s);
    ASSERT_TRUE(number) << "Xvfb did not start";
    const std::string display = "DISPLAY=:" + *number;
    Program game({ours("tavopoker"), "--storage", storage.string(), "--verbose"}, {display, "SDL_VIDEODRIVER=x11"},
                 STDERR_FILENO);
    ASSERT_TRUE(game.says("onCheckUpdate::start", 30s));
    const auto window =
        Program({"xdotool", "search", "--sync", "--onlyvisible", "--class", "tavopoker"}, {display}).line(10s);
    ASSERT_TRUE(window) << "no window of the game";

    ASSERT_EQ(Program({"xdotool", "windowfocus", "--sync", *window, "key", "Escape"}, {display}).wait(10s), 0);
    ASSERT_TRUE(game.says("keyBackClicked", 10s));
    // The dialog takes its taps once it has popped in.
    std::optional<int> status;
    for (int click = 0; click < 10 && !status; ++click)
    {
        Program({"xdotool", "mousemove", "--window", *window, OkInTheWindow[0], OkInTheWindow[1], "click", "1"},
                {display})
            .wait(10s);
        status = game.wait(500ms);
    }
    EXPECT_EQ(status, 0);
}

}
