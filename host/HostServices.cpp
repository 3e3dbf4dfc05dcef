#include "HostServices.h"

#include "stage/Files.h"
#include "stage/Log.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace
{

constexpr const char* GameLibrary = "libtavopoker.so";
constexpr const char* ServersProgram = "tavo-servers";
constexpr const char* StorageName = "tavopoker";
// How long the process may take to end once asked.
constexpr std::chrono::milliseconds LastBreath{900};

std::filesystem::path defaultStorage()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / StorageName;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / StorageName;
}

}

std::filesystem::path programFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

void addHostOptions(CLI::App& command, HostOptions& options)
{
    command.add_option("--web", options.launch.webAddress, "Use these web services and start no servers");
    command.add_option("--lang", options.launch.language, "Language code, such as en_US");
    command.add_option("--storage", options.storage, "Folder for settings and downloads (default: XDG data folder)");
}

HostServices::HostServices(HostOptions& options) : m_programFolder(programFolder())
{
    if (options.verbose)
        stage::setLogSink(
            [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    if (options.storage.empty())
        options.storage = defaultStorage();
    // Programs are in build/<preset>/bin; the built assets in build/assets.
    stage::files::setAssetFolders({m_programFolder / ".." / ".." / "assets"});
    stage::files::setStorageFolder(options.storage);

    const auto servers = m_programFolder / ServersProgram;
    if (!options.launch.webAddress.empty() || !std::filesystem::exists(servers))
        return;
    std::vector<std::string> words{servers.string()};
    if (options.seed)
        words.insert(words.end(), {"--seed", std::to_string(*options.seed)});
    std::vector<char*> arguments;
    for (auto& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Their talk goes to stderr: the driver's stdout carries its answers alone.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, servers.c_str(), &actions, nullptr, arguments.data(), environ) == 0)
        m_servers = pid;
    else
        stage::log("HostServices cannot start %s", servers.string());
    posix_spawn_file_actions_destroy(&actions);
}

HostServices::~HostServices()
{
    if (m_servers > 0)
    {
        kill(m_servers, SIGTERM);
        waitpid(m_servers, nullptr, 0);
    }
}

int HostServices::leave(int status)
{
    std::thread([status] {
        std::this_thread::sleep_for(LastBreath);
        std::_Exit(status);
    }).detach();
    return status;
}

std::unique_ptr<stage::Application> HostServices::loadApplication(std::string& fault)
{
    const auto library = m_programFolder / ".." / "lib" / GameLibrary;
    // Never closed: the game lives until the process ends.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
    {
        fault = dlerror();
        return nullptr;
    }
    const auto factory = reinterpret_cast<stage::ApplicationFactory>(dlsym(handle, stage::ApplicationFactoryName));
    if (!factory)
    {
        fault = library.string() + " has no " + stage::ApplicationFactoryName;
        return nullptr;
    }
    return std::unique_ptr<stage::Application>(factory());
}
