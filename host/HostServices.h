// What the desktop programs set up around the game before it launches: options, folders, the log, the practice
// servers and the game library itself. The game window and the driver share it.
#pragma once

#include "stage/Application.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct HostOptions
{
    stage::LaunchOptions launch;
    std::filesystem::path storage;
    bool verbose = false;
    /// Handed to the practice servers, for games that can be played again card for card.
    std::optional<std::uint32_t> seed;
};

/// The options that both programs take.
void addHostOptions(CLI::App& command, HostOptions& options);

namespace practice
{
class PracticeServers;
}

class HostServices
{
public:
    /// The window runs the practice servers on a thread of their own and the real clock; the driver steps them with
    /// the game, before each frame, on the engine's clock.
    enum class ServerTime
    {
        Real,
        Stepped,
    };

    /// Points the engine at the built assets and the storage folder, routes the log, starts the Java virtual machine
    /// and the practice servers unless web services were named, giving the game their address. Everything the host
    /// starts, starts here.
    HostServices(HostOptions& options, ServerTime time);
    HostServices(const HostServices&) = delete;
    ~HostServices();

    /// Lets the process end with this status within a second: whatever still runs then, such as a web request, is
    /// cut off. Returns the status, for main to return.
    static int leave(int status);

    /// The game asked to end, as its quit dialog does; the host then ends as when the window is closed.
    static bool quitRequested();

    /// Starts the Java virtual machine on a thread of its own, once, so that it comes up while the window opens and
    /// the servers start. The constructor calls it too.
    static void startJavaMachine();

    /// Loads the game library and starts the Java layer, which takes the start-up values, as a device does before
    /// the game; then the game library's application, or null with the reason in `fault`.
    std::unique_ptr<stage::Application> loadApplication(std::string& fault);

private:
    /// Starts the practice servers and points the game at their web services.
    void startServers(HostOptions& options, ServerTime time);

    std::filesystem::path m_programFolder;
    /// As the constructor left them, for the Java layer.
    HostOptions m_options;
    std::unique_ptr<practice::PracticeServers> m_servers;
    std::jthread m_serverThread;
};

/// The folder that holds the running program.
std::filesystem::path programFolder();

/// What the Java virtual machine starts with, the Java layer's jar at this path.
std::vector<std::string> javaOptions(const std::filesystem::path& javaLayer);
