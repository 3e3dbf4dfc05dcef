// The whole game off screen for benchmarks: the real library, Java layer, assets and practice servers on a stepped
// clock, worked through the ordinary touch dispatch. Unlike the test harness it keeps the settling of servers and
// sockets apart from the frame, so that a benchmark times only what a real frame does.
#pragma once

#include "HostServices.h"

#include "stage/Application.h"
#include "stage/Clock.h"
#include "stage/Node.h"
#include "stage/Screen.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

class OffscreenGame
{
public:
    /// How far the game has come; it only goes forward.
    enum class Place
    {
        Login,
        Lobby,
        Table,
    };

    static constexpr float Frame = 1.0f / 30;

    /// The one game of the process, launched with the music off on its first use.
    static OffscreenGame& instance();

    /// Brings the game to that place, if it is not there yet; false if it did not get there.
    bool reach(Place place);

    /// Lets the servers and sockets catch up, outside the frame's time.
    void settle();
    /// One frame of game time: the clock moves and the director steps. Returns its wall time.
    std::chrono::nanoseconds frame(float seconds = Frame);
    /// A settled frame, as the harness runs them.
    void run(double seconds);

    stage::Node* showing(std::string_view name) const;
    /// Presses and releases on the node's centre; the release is handled at once, as the window's events are.
    bool tap(std::string_view name);
    /// The wall time of the last tap's release, which is where a tapped button does its work.
    std::chrono::nanoseconds lastRelease() const { return m_lastRelease; }
    /// The wall time of the last tap's press, for the few buttons that work on the press.
    std::chrono::nanoseconds lastPress() const { return m_lastPress; }
    void back();

    stage::Screen& screen() { return *m_screen; }
    /// Every node of the running scene, hidden ones too.
    std::size_t nodeCount() const;
    /// Hands that the table has started, and finished, since the game began.
    std::size_t handsStarted() const;
    std::size_t handsFinished() const;

private:
    OffscreenGame();
    bool waitFor(std::string_view name, double seconds);

    stage::SteppedClock m_clock;
    std::unique_ptr<stage::Screen> m_screen;
    HostOptions m_options;
    std::unique_ptr<HostServices> m_services;
    std::unique_ptr<stage::Application> m_application;
    Place m_place = Place::Login;
    std::chrono::nanoseconds m_lastPress{}, m_lastRelease{};
};

/// Resident memory of this process now, and at its peak, in bytes.
std::size_t residentBytes();
std::size_t peakResidentBytes();
/// CPU time of this process over all its threads.
std::chrono::nanoseconds processCpuTime();
