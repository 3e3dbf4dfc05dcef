// What the desktop programs set up around the game before it launches: options, folders, the log, the practice
// servers and the game library itself. The game window and the driver share it.
#pragma once

#include "stage/Application.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

class HostServices
{
public:
    /// Points the engine at the built assets and the storage folder, routes the log and starts the practice servers
    /// unless web services were named. Everything the host starts, starts here.
    explicit HostServices(HostOptions& options);
    HostServices(const HostServices&) = delete;
    ~HostServices();

    /// Lets the process end with this status within a second: whatever still runs then, such as a web request, is
    /// cut off. Returns the status, for main to return.
    static int leave(int status);

    /// The game library's application, or null with the reason in `fault`.
    std::unique_ptr<stage::Application> loadApplication(std::string& fault);

private:
    std::filesystem::path m_programFolder;
    int m_servers = -1;
};

/// The folder that holds the running program.
std::filesystem::path programFolder();
