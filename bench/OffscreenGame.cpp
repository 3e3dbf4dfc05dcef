/*
 * Launches the game once without a window and moves it frame by frame for the benchmarks. The way
 * to a screen is walked by waiting for named nodes and tapping them, with frames run in between.
 * Each of those frames is preceded by a settling of servers and sockets, while frame() by itself
 * moves only the clock and the director, so that its time holds no waiting. Two counters shared by
 * the whole process listen for the start and end of hands, and the free functions at the end read
 * memory and CPU time from the system.
 */
#include "OffscreenGame.h"

#include "Core/MessageSubject.h"
#include "Data/HandRecords.h"
#include "Harness.h"
#include "ModuleLayer/DialogModule/DialogModule.h"

#include "stage/Director.h"
#include "stage/TouchDispatcher.h"
#include "stage/UserDefaults.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

using namespace stage;

// The press and the release must carry the same identifier to belong to one touch.
constexpr int BenchTouch = 1;
// Long enough for any screen's way there through loopback and its opening animation.
constexpr double ArrivalLimit = 10;
constexpr double ComingIn = 2;

/// Counts the messages of one command: the hands that the table starts, or ends.
struct MessageCounter final : IMessageObserverBase
{
    bool onUpdate(CMD_Command, Payload) override
    {
        ++count;
        return true;
    }
    std::size_t count = 0;
};

// Registered by address with the message subject and never taken off again, so they must live as
// long as the process.
MessageCounter handStarts, handEnds;

std::filesystem::path freshStorage()
{
    // mkdtemp writes over the six X's in place, which is why the path is a string that can be
    // changed. Each process gets a new folder and starts without stored data from an earlier run.
    std::string folder = (std::filesystem::temp_directory_path() / "tavo-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        throw std::runtime_error("no storage folder for the game");
    return folder;
}

std::size_t statusField(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    // A line reads like "VmRSS:   2048 kB": stoul skips the blanks and stops at the unit, and 2048
    // * 1024 gives 2097152 bytes. A field or file that is not there gives 0.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoul(line.substr(field.size())) * 1024;
    return 0;
}

}

OffscreenGame& OffscreenGame::instance()
{
    // Never destroyed: the Java layer and the servers' threads live until the process ends.
    static OffscreenGame* game = new OffscreenGame;
    return *game;
}

// The order counts: the storage folder is set before the services are given the options, and the
// music is switched off before the application launches. A failure throws, so instance() never
// hands out a half-made game.
OffscreenGame::OffscreenGame()
{
    std::string fault;
    m_screen = Screen::open({.title = "Tavo Poker", .offscreen = true, .resizable = false}, fault);
    if (!m_screen)
        throw std::runtime_error("no offscreen screen: " + fault);
    Director::instance().startAnimation();
    m_options.storage = freshStorage();
    m_services = std::make_unique<HostServices>(m_options, HostServices::ServerTime::Stepped);
    // Music would keep the mixer busy on a still screen.
    defaults::setBool("musicState", false);
    m_application = m_services->loadApplication(fault);
    if (!m_application || !m_application->didFinishLaunching(m_options.launch))
        throw std::runtime_error("the game did not launch: " + fault);
    CMessageSubject::instance()->RegObserver(MDM_GF_GAME, SUB_S_GAME_START, &handStarts);
    CMessageSubject::instance()->RegObserver(MDM_GF_GAME, SUB_S_GAME_END, &handEnds);
}

// Walks the road one step at a time and records each arrival, so a later call goes on from there.
// Asking for the lobby while at the table succeeds without moving, but the login screen cannot be
// had again once left.
bool OffscreenGame::reach(Place place)
{
    struct Step
    {
        Place to;
        std::string_view waitFor, thenTap, arrival;
    };
    static constexpr Step Road[] = {
        {Place::Lobby, "btn_guestLogin", "btn_guestLogin", "btn_playnow"},
        {Place::Table, "btn_playnow", "btn_playnow", "img_felt"},
    };
    if (place == Place::Login)
        return m_place == Place::Login && waitFor("btn_guestLogin", ArrivalLimit);
    for (const Step& step : Road)
    {
        // Skips steps already taken and steps beyond the goal: from the lobby to the table only
        // the second one is walked.
        if (m_place >= step.to || place < step.to)
            continue;
        if (showing(step.arrival))
        {
            m_place = step.to;
            continue;
        }
        if (!waitFor(step.waitFor, ArrivalLimit))
            return false;
        // A screen takes no taps while it is still coming in.
        run(ComingIn);
        if (!tap(step.thenTap) || !waitFor(step.arrival, ArrivalLimit))
            return false;
        m_place = step.to;
        // A new guest's guide and daily reward would stand over every screen measured after the lobby.
        if (m_place == Place::Lobby)
        {
            run(1);
            CDialogModule::instance()->closeNewerGuide();
            CDialogModule::instance()->closeDailylogReward();
        }
    }
    return m_place >= place;
}

// The sockets are waited for twice, because the director's settling may itself set off new
// traffic.
void OffscreenGame::settle()
{
    Harness::waitForQuietSockets();
    Director::instance().settle();
    Harness::waitForQuietSockets();
}

std::chrono::nanoseconds OffscreenGame::frame(float seconds)
{
    const auto start = std::chrono::steady_clock::now();
    // The clock moves first, so that whatever the step runs already sees the new time.
    m_clock.advance(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(seconds)));
    Director::instance().step(seconds);
    return std::chrono::steady_clock::now() - start;
}

void OffscreenGame::run(double seconds)
{
    // Rounded to whole frames: one second makes 30, and less than half a frame makes none.
    for (auto frames = std::lround(seconds / Frame); frames > 0; --frames)
    {
        settle();
        frame();
    }
}

// The node is looked for before the first wait, so one already showing costs no frame. A limit of
// 10 seconds allows 300 frames, each a real sleep and a step of game time.
bool OffscreenGame::waitFor(std::string_view name, double seconds)
{
    // At the real pace: pictures load on a thread of their own, in real time.
    for (auto frames = std::lround(seconds / Frame); !showing(name); --frames)
    {
        if (frames <= 0)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<float>(Frame));
        run(Frame);
    }
    return true;
}

Node* OffscreenGame::showing(std::string_view name) const
{
    return Harness::showing(name);
}

bool OffscreenGame::tap(std::string_view name)
{
    const Node* node = showing(name);
    if (!node)
        return false;
    // The centre is taken once, before the press, and the node is not touched afterwards, since
    // handling the press may remove it. The frame between press and release is left out of both
    // measured times.
    const Vec2 at = node->screenBox().centre();
    auto start = std::chrono::steady_clock::now();
    TouchDispatcher::instance().began(BenchTouch, at);
    m_lastPress = std::chrono::steady_clock::now() - start;
    run(Frame);
    settle();
    start = std::chrono::steady_clock::now();
    TouchDispatcher::instance().ended(BenchTouch, at);
    m_lastRelease = std::chrono::steady_clock::now() - start;
    return true;
}

void OffscreenGame::back()
{
    Director::instance().deliverBackKey();
}

std::size_t OffscreenGame::nodeCount() const
{
    std::size_t count = 0;
    Director::instance().forEachInDrawingOrder([&](Node&) {
        ++count;
        return true;
    });
    return count;
}

std::size_t OffscreenGame::handsStarted() const
{
    return handStarts.count;
}

std::size_t OffscreenGame::handsFinished() const
{
    return handEnds.count;
}

std::size_t residentBytes()
{
    return statusField("VmRSS:");
}

std::size_t peakResidentBytes()
{
    return statusField("VmHWM:");
}

std::chrono::nanoseconds processCpuTime()
{
    timespec time{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}
