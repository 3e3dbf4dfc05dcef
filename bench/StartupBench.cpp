// Process start to the login screen: a new driver process each time, the files it reads already in the system's
// cache, asked frame by frame whether the guest login button is showing.
#include "HostServices.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

extern char** environ;

namespace
{

constexpr int MaxFrames = 600;

/// The driver as a child process, spoken to line by line.
class Driver
{
public:
    explicit Driver(const std::filesystem::path& storage)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        const std::string program = (programFolder() / "tavo-drive").string();
        const std::string folder = storage.string();
        const char* argv[] = {program.c_str(), "--storage", folder.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_input = ::fdopen(toChild[1], "w");
        m_output = ::fdopen(fromChild[0], "r");
    }
    ~Driver()
    {
        if (m_input)
            std::fclose(m_input);
        if (m_output)
            std::fclose(m_output);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    bool running() const { return m_pid > 0 && m_input && m_output; }

    /// The driver's answer to one command.
    std::string ask(const char* command)
    {
        std::fprintf(m_input, "%s\n", command);
        std::fflush(m_input);
        char line[4096];
        return std::fgets(line, sizeof line, m_output) ? line : "";
    }

private:
    pid_t m_pid = -1;
    std::FILE* m_input = nullptr;
    std::FILE* m_output = nullptr;
};

/// Starts a driver and steps it until the login screen shows; the frames that took, or -1. The time runs from the
/// start to the showing, and leaves out the driver's quitting.
int launchToLogin(const std::filesystem::path& storage, std::chrono::nanoseconds& took)
{
    const auto start = std::chrono::steady_clock::now();
    Driver driver(storage);
    if (!driver.running())
        return -1;
    int frames = 0;
    for (; !driver.ask("until btn_guestLogin 0").starts_with("ok"); ++frames)
        if (frames == MaxFrames || !driver.ask("run 0.0333").starts_with("ok"))
            return -1;
    took = std::chrono::steady_clock::now() - start;
    driver.ask("quit");
    return frames;
}

void startToLogin(benchmark::State& state)
{
    const auto storage = std::filesystem::temp_directory_path() / "tavo-bench-start";
    std::filesystem::create_directories(storage);
    // The first start fills the system's file cache and the storage folder.
    std::chrono::nanoseconds took{};
    int frames = launchToLogin(storage, took);
    for (auto _ : state)
    {
        frames = launchToLogin(storage, took);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (frames < 0)
        {
            state.SkipWithError("the login screen did not show");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(startToLogin)->Name("Game/startToLogin")->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}
