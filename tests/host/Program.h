// A program of ours started as a user or a script would, its commands written to its input and its answers read
// line by line, so that tests can work the game and the servers from outside.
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

using ProgramClock = std::chrono::steady_clock;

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
    std::optional<std::string> ask(const std::string& command,
                                   std::chrono::milliseconds within = std::chrono::seconds(60))
    {
        const std::string line = command + "\n";
        if (write(m_commands, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return std::nullopt;
        return this->line(within);
    }

    /// The next line of output, if one comes in time.
    std::optional<std::string> line(std::chrono::milliseconds within)
    {
        const auto deadline = ProgramClock::now() + within;
        for (std::size_t end; (end = m_buffer.find('\n')) == std::string::npos;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ProgramClock::now());
            pollfd watch{m_output, POLLIN, 0};
            char bytes[4096];
            if (left <= std::chrono::milliseconds::zero() || poll(&watch, 1, static_cast<int>(left.count())) <= 0)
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
        for (const auto deadline = ProgramClock::now() + within; ProgramClock::now() < deadline;)
            if (const auto said =
                    line(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ProgramClock::now()));
                !said || said->find(text) != std::string::npos)
                return said.has_value();
        return false;
    }

    /// The exit status, if the program ends in time.
    std::optional<int> wait(std::chrono::milliseconds within)
    {
        for (const auto deadline = ProgramClock::now() + within; ProgramClock::now() < deadline; drain())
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
