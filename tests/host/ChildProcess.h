// A program that a test starts and talks to: its input on a pipe that stays open, so that only the program itself
// or the test can end it, and one of its outputs on another pipe, read line by line. It is killed with the test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

class ChildProcess
{
public:
    using Clock = std::chrono::steady_clock;

    ChildProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                 int outputFd = STDOUT_FILENO)
    {
        int commands[2], answers[2];
        if (pipe2(commands, O_CLOEXEC) != 0)
            return;
        if (pipe2(answers, O_CLOEXEC) != 0)
        {
            close(commands[0]);
            close(commands[1]);
            return;
        }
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
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess()
    {
        if (m_pid > 0 && !m_status)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_commands >= 0)
            close(m_commands);
        if (m_output >= 0)
            close(m_output);
    }

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    /// The answer to one command on the program's input, if it comes in time.
    std::optional<std::string> ask(const std::string& command)
    {
        using namespace std::chrono_literals;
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
            if (left.count() <= 0 || !readSome(static_cast<int>(left.count())))
                return std::nullopt;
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
        constexpr int DrainMs = 10;
        for (const auto deadline = Clock::now() + within; Clock::now() < deadline;)
        {
            if (int status = 0; waitpid(m_pid, &status, WNOHANG) == m_pid)
                return m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Takes what the program wrote meanwhile, so that it never waits for room on the pipe.
            if (!readSome(DrainMs))
                poll(nullptr, 0, DrainMs);
        }
        return std::nullopt;
    }

private:
    /// Adds what the program wrote within that time to the buffer; false if nothing came.
    bool readSome(int withinMs)
    {
        pollfd watch{m_output, POLLIN, 0};
        char bytes[4096];
        if (poll(&watch, 1, withinMs) <= 0)
            return false;
        const auto got = read(m_output, bytes, sizeof bytes);
        if (got <= 0)
            return false;
        m_buffer.append(bytes, static_cast<std::size_t>(got));
        return true;
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_output = -1;
    std::string m_buffer;
    std::optional<int> m_status;
};
