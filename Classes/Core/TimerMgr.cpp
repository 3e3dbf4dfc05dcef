#include "Core/TimerMgr.h"

#include <stage/Clock.h>

#include <algorithm>

Timer::Timer(std::int32_t id, std::int32_t interval, bool repeat, Callback callback)
    : m_nId(id), m_bRepeat(repeat), m_nInterval(std::max(interval, 0)), m_callback(std::move(callback))
{
    if (!repeat)
        m_lastTime = GetSysTime();
}

bool Timer::process()
{
    if (m_lastTime && GetSysTime() - *m_lastTime < m_nInterval)
        return false;
    if (m_callback)
        m_callback(m_nId);
    if (!m_bRepeat)
        return true;
    // Measured from the end of the call, so that a slow callback does not make the timer fire twice in a row.
    m_lastTime = GetSysTime();
    return false;
}

std::int64_t Timer::GetSysTime()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(stage::now()).count();
}

std::int32_t TimerMgr::addTimer(std::int32_t intervalMs, bool repeat, Timer::Callback callback)
{
    const std::int32_t id = ++m_nLastId;
    m_timers.push_back(std::make_unique<Timer>(id, intervalMs, repeat, std::move(callback)));
    return id;
}

void TimerMgr::deleteTimer(std::int32_t id)
{
    const auto timer =
        std::ranges::find_if(m_timers, [id](const auto& entry) { return entry && entry->getId() == id; });
    if (timer == m_timers.end())
        return;
    if (m_nPolling > 0)
        m_deleted.push_back(std::move(*timer));
    else
        m_timers.erase(timer);
}

void TimerMgr::processTimer()
{
    ++m_nPolling;
    // By index and with the length read at every step, as callbacks may add timers, which are polled too.
    for (std::size_t i = 0; i < m_timers.size(); ++i)
    {
        Timer* timer = m_timers[i].get();
        if (timer && timer->process() && m_timers[i].get() == timer)
            m_timers[i].reset();
    }
    if (--m_nPolling == 0)
    {
        std::erase(m_timers, nullptr);
        m_deleted.clear();
    }
}
