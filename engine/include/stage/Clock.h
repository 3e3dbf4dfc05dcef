// The one source of time. Everything asks now() or wallTime(), so that a test can put a stepped clock in its place.
#pragma once

#include <atomic>
#include <chrono>

namespace stage
{

using Duration = std::chrono::nanoseconds;
using WallTime = std::chrono::system_clock::time_point;

/// Time since an arbitrary start. It never goes back, whatever happens to the calendar.
Duration now();

/// The calendar time, for showing and for time stamps; never for measuring.
WallTime wallTime();

/// Stands in for the system's clock while it exists, and moves only when told to.
class SteppedClock
{
public:
    SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    ~SteppedClock();

    void advance(Duration by);
    void setWallTime(WallTime time);
};

}
