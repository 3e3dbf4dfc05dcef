// Millisecond timers that call a function with their id, polled by the game loop every frame. They keep running
// whatever view is on screen, so their owners delete them by id when they go.
#pragma once

#include "Core/Singleton.h"

#include <stage/Object.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Timer
{
public:
    using Callback = std::function<void(std::int32_t id)>;

    Timer(std::int32_t id, std::int32_t interval, bool repeat, Callback callback);
    virtual ~Timer() = default;

    /// Calls back when the interval has passed; true when the timer has fired for good.
    bool process();
    std::int32_t getId() const { return m_nId; }

    /// Milliseconds of the engine's steady clock, which neither wraps nor follows changes to the calendar.
    static std::int64_t GetSysTime();

private:
    std::int32_t m_nId;
    bool m_bRepeat;
    /// Empty for a repeating timer that has not fired yet, which is due at once.
    std::optional<std::int64_t> m_lastTime;
    std::int32_t m_nInterval;
    Callback m_callback;
};

/// A timer that keeps an object alive for as long as it runs.
class TimerObject : public Timer
{
public:
    TimerObject(std::int32_t id, std::int32_t interval, bool repeat, Callback callback, stage::Object* target)
        : Timer(id, interval, repeat, std::move(callback)), m_target(target)
    {
    }

private:
    stage::Ref<stage::Object> m_target;
};

class TimerMgr : public Singleton<TimerMgr>
{
public:
    /// Ids start at 1 and are never reused.
    std::int32_t addTimer(std::int32_t intervalMs, bool repeat, Timer::Callback callback);
    /// Does nothing for an id that no timer has, such as that of a one-shot timer that has fired.
    void deleteTimer(std::int32_t id);
    void processTimer();

private:
    std::int32_t m_nLastId = 0;
    /// In the order of creation; entries are emptied during a poll and removed after it.
    std::vector<std::unique_ptr<Timer>> m_timers;
    /// Timers deleted during a poll, kept until it ends since one of them may be calling back.
    std::vector<std::unique_ptr<Timer>> m_deleted;
    int m_nPolling = 0;
};
