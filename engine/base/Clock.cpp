/*
 * Serves monotonic and wall time from the system clocks, or from shared atomics while a
 * SteppedClock has stepped set.
 */
#include "stage/Clock.h"

namespace stage
{
namespace
{

using namespace std::chrono_literals;

std::atomic<bool> stepped = false;
std::atomic<Duration> steppedNow;
std::atomic<WallTime> steppedEpoch;

}

Duration now()
{
    return stepped ? steppedNow.load() : std::chrono::steady_clock::now().time_since_epoch();
}

WallTime wallTime()
{
    return stepped ? steppedEpoch.load() + steppedNow.load() : std::chrono::system_clock::now();
}

SteppedClock::SteppedClock()
{
    steppedNow = 1h;
    setWallTime(std::chrono::system_clock::now());
    stepped = true;
}

SteppedClock::~SteppedClock()
{
    stepped = false;
}

void SteppedClock::advance(Duration by)
{
    steppedNow = steppedNow.load() + by;
}

void SteppedClock::setWallTime(WallTime time)
{
    // Kept as an offset: 12:00 set at 1h stores 11:00, so advancing 5 minutes makes wallTime
    // 12:05.
    steppedEpoch = time - steppedNow.load();
}

}
