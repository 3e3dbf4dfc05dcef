#include "HostServices.h"

#include "PracticeServers.h"

#include "stage/Clock.h"
#include "stage/Director.h"
#include "stage/Files.h"
#include "stage/Java.h"
#include "stage/Log.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

constexpr const char* GameLibrary = "libtavopoker.so";
constexpr int LargeBlock = 1 << 20;
// Free space kept at the heap's top for the next frame.
constexpr int KeptHeapTop = 4 * LargeBlock;
constexpr const char* StorageName = "tavopoker";
// How long the process may take to end once asked.
constexpr std::chrono::milliseconds LastBreath{500};
constexpr const char* JavaLayer = "tavopoker.jar";
constexpr const char* Activity = "com/vx/vizeduv/TavoPoker";
constexpr const char* Desktop = "com/vx/vizeduv/Desktop";
/// The client id that the desktop game gives the web services.
constexpr const char* DesktopClientId = "tavo-desktop";
/// The languages that the game has tables for.
const std::vector<std::string> LanguageCodes{"en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU",
                                             "ko_KR", "ja_JP", "hu_HU", "pt_PT", "ar_AE", "th_TH"};

/// A text as a JSON string.
std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
        if (c == '"' || c == '\\')
            quoted.append({'\\', c});
        else if (static_cast<unsigned char>(c) < 0x20)
            quoted += stage::format("\\u%04x", static_cast<int>(c));
        else
            quoted += c;
    return quoted + "\"";
}

std::filesystem::path libraryFolder()
{
    return programFolder() / ".." / "lib";
}

std::vector<std::string> hostJavaOptions()
{
    return javaOptions(libraryFolder() / JavaLayer);
}

/// The virtual machine's start while it is under way on a thread of its own; joined at the latest when the process
/// ends.
std::jthread& javaStart()
{
    static std::jthread thread;
    return thread;
}

/// Starts the Java layer in this process, as a device starts it before the game: it loads the game library and hands
/// over the start-up values.
void startJavaLayer(const HostOptions& options)
{
    if (javaStart().joinable())
        javaStart().join();
    if (!stage::java::start(hostJavaOptions()))
        return;
    const auto jar = libraryFolder() / JavaLayer;
    const std::string startup = "{\"CLIENT_ID\":" + jsonString(DesktopClientId) +
                                ",\"TAVO_POKER_ADMIN\":" + jsonString(options.launch.webAddress) +
                                ",\"DEFAULT_LAN\":" + jsonString(options.launch.language) + "}";
    if (!stage::java::callStatic(Activity, "startDesktop", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                 (libraryFolder() / GameLibrary).string(), options.storage.string(), startup))
        stage::log("HostServices cannot start the Java layer from %s", jar.string());
}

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

std::vector<std::string> javaOptions(const std::filesystem::path& javaLayer)
{
    // The collector keeps resident whatever part of the heap it has once touched, and the young generation is touched
    // whole as soon as it first fills: it is kept to 8 MB instead of a third of the heap, as the layer's garbage dies
    // young and its live set stays under 10 MB.
    return {"-Djava.class.path=" + javaLayer.string(),
            "-Djava.awt.headless=true",
            "-Xrs",
            "-XX:+UseSerialGC",
            "-XX:TieredStopAtLevel=1",
            "-Xmx64m",
            "-Xmn8m"};
}

void addHostOptions(CLI::App& command, HostOptions& options)
{
    command.add_option("--web", options.launch.webAddress, "Use these web services and start no servers");
    // Any other code would show a screen of empty labels.
    command.add_option("--lang", options.launch.language, "Language code, such as en_US")
        ->check(CLI::IsMember(LanguageCodes));
    command.add_option("--storage", options.storage, "Folder for settings and downloads (default: XDG data folder)");
}

void HostServices::startJavaMachine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        javaStart() = std::jthread([] {
            if (!stage::java::start(hostJavaOptions()))
                return;
            if (!stage::java::callStatic(Activity, "loadLibrary", "(Ljava/lang/String;)V",
                                         (libraryFolder() / GameLibrary).string()))
                stage::log("HostServices cannot load the game library into the Java layer");
            // The thread ends here; the game's threads attach as they need the machine.
            if (JavaVM* machine = stage::java::virtualMachine())
                machine->DetachCurrentThread();
        });
    });
}

HostServices::HostServices(HostOptions& options, ServerTime time) : m_programFolder(programFolder())
{
    // Blocks of a megabyte and more, the pixels of pictures above all, are mapped on their own and go back to the
    // system when they are freed. Left to itself, the C library raises that bound to the largest block freed so far,
    // and from the first full-screen picture on keeps every picture's pixels in the heap, whose freed space stays
    // resident.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    // Fixing that bound also fixes the free space at the heap's top that is given back at 128 kB: the graphics
    // library's buffers for a frame's drawings would then go back after each frame and be faulted in again by the next.
    mallopt(M_TRIM_THRESHOLD, KeptHeapTop);
    if (options.verbose)
        stage::setLogSink(
            [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });
    startJavaMachine();
    if (options.storage.empty())
        options.storage = defaultStorage();
    // Programs are in build/<preset>/bin; the built assets in build/assets.
    stage::files::setAssetFolders({m_programFolder / ".." / ".." / "assets"});
    stage::files::setStorageFolder(options.storage);
    if (options.launch.webAddress.empty())
        startServers(options, time);
    m_options = options;
}

void HostServices::startServers(HostOptions& options, ServerTime time)
{
    practice::ServerOptions servers;
    // The web services serve the store's pictures from the built assets.
    servers.assets = (m_programFolder / ".." / ".." / "assets").string();
    if (options.seed)
        servers.seed = *options.seed;
    if (time == ServerTime::Stepped)
        servers.clock = [] { return std::chrono::duration_cast<practice::Millis>(stage::now()); };
    try
    {
        m_servers = std::make_unique<practice::PracticeServers>(servers);
    }
    catch (const std::exception& error)
    {
        stage::log("HostServices cannot start the practice servers: %s", error.what());
        return;
    }
    options.launch.webAddress = m_servers->webAddress();
    if (time == ServerTime::Real)
        m_serverThread = std::jthread([this](std::stop_token stop) { m_servers->run(stop); });
    else
        stage::Director::instance().addSettler(this, [this] { m_servers->pump(); });
}

HostServices::~HostServices()
{
    stage::Director::instance().removeSettlers(this);
    // The Java layer logs on a thread of its own, which the end of the process would cut short.
    if (stage::java::virtualMachine())
        stage::java::callStatic(Desktop, "drainLog", "()V");
    if (m_serverThread.joinable())
    {
        m_serverThread.request_stop();
        m_serverThread.join();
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

bool HostServices::quitRequested()
{
    return stage::java::callStatic<bool>(Activity, "isQuitRequested", "()Z").value_or(false);
}

std::unique_ptr<stage::Application> HostServices::loadApplication(std::string& fault)
{
    const auto library = libraryFolder() / GameLibrary;
    // Loaded here while the Java virtual machine may still be coming up, rather than waiting for it: the library's
    // own libraries take tens of milliseconds to load, and the Java layer then finds it loaded. Never closed: the
    // game lives until the process ends.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle)
    {
        fault = dlerror();
        return nullptr;
    }
    startJavaLayer(m_options);
    const auto factory = reinterpret_cast<stage::ApplicationFactory>(dlsym(handle, stage::ApplicationFactoryName));
    if (!factory)
    {
        fault = library.string() + " has no " + stage::ApplicationFactoryName;
        return nullptr;
    }
    return std::unique_ptr<stage::Application>(factory());
}
