/*
 * Spawns the driver as a child process, sends it one-line commands through a pipe and reads
 * one-line answers from another, to check that agreeing to the quit dialog makes it exit with
 * status 0. ask() gathers output in a buffer that outlives the call, and wait() watches for the
 * exit and records the status. The destructor reads that record to tell whether a child is left to
 * kill and reap.
 */
#include "HostServices.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

extern char** environ;

namespace
{

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The driver with its commands on a pipe that stays open, so that only the game can end it.
class Driver
{
public:
    explicit Driver(const std::filesystem::path& storage)
    {
        // The descriptors close on exec, while the copies that dup2 puts on the child's standard
        // input and output do not. The child therefore holds no stray end of either pipe.
        int commands[2], answers[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
        std::string program = (programFolder() / "tavo-drive").string(), option = "--storage",
                    folder = storage.string();
        char* argv[] = {program.data(), option.data(), folder.data(), nullptr};
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends. If it kept answers[1], reading after the child's
        // death would not reach end of file, and ask() would sit out its whole minute.
        close(commands[0]);
        close(answers[1]);
        m_commands = commands[1];
        m_answers = answers[0];
    }

    ~Driver()
    {
        // A recorded status means that wait() has already reaped the child, so its pid may belong
        // to another process and must not be signalled.
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_commands);
        close(m_answers);
    }

    /// The answer to one command, if it comes in time.
    std::optional<std::string> ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(m_commands, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return std::nullopt;
        // The deadline covers the whole answer, so output that trickles in does not extend it.
        const auto deadline = Clock::now() + 60s;
        for (std::size_t end; (end = m_buffer.find('\n')) == std::string::npos;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd watch{m_answers, POLLIN, 0};
            char bytes[4096];
            if (left <= 0ms || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            const auto got = read(m_answers, bytes, sizeof bytes);
            // Zero is end of file, as when the driver has exited.
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(bytes, static_cast<std::size_t>(got));
        }
        const auto end = m_buffer.find('\n');
        std::string answer = m_buffer.substr(0, end);
        // What follows the newline stays for the next call: from "ok\nok\n" this one returns "ok"
        // and leaves "ok\n".
        m_buffer.erase(0, end + 1);
        return answer;
    }

    /// The exit status, if the driver ends in time.
    std::optional<int> wait(std::chrono::milliseconds within)
    {
        // Polling no descriptors is a plain sleep of 10 ms between two looks at the child.
        for (const auto deadline = Clock::now() + within; Clock::now() < deadline; poll(nullptr, 0, 10))
            if (int status = 0; waitpid(m_pid, &status, WNOHANG) == m_pid)
                return m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return std::nullopt;
    }

private:
    pid_t m_pid = -1;
    int m_commands = -1;
    int m_answers = -1;
    std::string m_buffer;
    std::optional<int> m_status;
};

TEST(Driver, EndsCleanlyWhenThePlayerAgreesToQuit)
{
    const auto storage = std::filesystem::temp_directory_path() / ("tavo-quit-" + std::to_string(getpid()));
    {
        // The driver lives in an inner block so that it is gone before its storage folder is
        // removed.
        Driver driver(storage);
        ASSERT_EQ(driver.ask("until btn_guestLogin 20"), "ok");
        ASSERT_EQ(driver.ask("back"), "ok");
        ASSERT_EQ(driver.ask("run 0.5"), "ok");
        ASSERT_EQ(driver.ask("tap btn_cancel"), "ok");
        EXPECT_EQ(driver.ask("run 0.5"), "ok") << "cancelling keeps the game";

        ASSERT_EQ(driver.ask("back"), "ok");
        ASSERT_EQ(driver.ask("run 0.5"), "ok");
        ASSERT_EQ(driver.ask("tap btn_ok"), "ok");
        EXPECT_EQ(driver.wait(5s), 0) << "with its input still open";
    }
    std::filesystem::remove_all(storage);
}

}
