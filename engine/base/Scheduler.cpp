#include "stage/Scheduler.h"

#include <algorithm>
#include <utility>

namespace stage
{
namespace
{

// Thirty frames of 1/30 s are to count as a second, whatever the rounding.
constexpr double Tolerance = 1e-4;

}

struct Scheduler::Entry
{
    std::string key;
    Timing timing;
    Callback callback;
    double untilDue;
    float sinceLastCall = 0;
    bool cancelled = false;
};

Scheduler& Scheduler::main()
{
    static auto* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::schedule(std::string_view key, Timing timing, Callback callback)
{
    if (isScheduled(key) || timing.calls == 0)
        return;
    const float first = timing.delay > 0 ? timing.delay : timing.interval;
    m_entries.push_back(std::make_shared<Entry>(std::string(key), timing, std::move(callback), first));
}

void Scheduler::scheduleOnce(std::string_view key, float delay, std::function<void()> callback)
{
    schedule(key, {.calls = 1, .delay = delay}, [callback = std::move(callback)](float) { callback(); });
}

void Scheduler::unschedule(std::string_view key)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry->cancelled = entry->key == key; });
}

void Scheduler::unscheduleAll()
{
    for (const auto& entry : m_entries)
        entry->cancelled = true;
    m_entries.clear();
}

bool Scheduler::isScheduled(std::string_view key) const
{
    return std::ranges::any_of(m_entries, [&](const auto& entry) { return entry->key == key; });
}

void Scheduler::update(float dt)
{
    for (const auto entries = m_entries; const auto& entry : entries)
    {
        entry->sinceLastCall += dt;
        entry->untilDue -= dt;
        if (entry->cancelled || entry->untilDue > Tolerance)
            continue;

        // A little lateness is made up, so that the rate holds; a stall is not, so that calls never come in a burst.
        const double next = entry->untilDue + entry->timing.interval;
        entry->untilDue = next > Tolerance ? next : entry->timing.interval;
        // The last call is off the list before it runs, so that it can ask for its key again.
        if (entry->timing.calls != Timing::Forever && --entry->timing.calls == 0)
            std::erase(m_entries, entry);
        entry->callback(std::exchange(entry->sinceLastCall, 0));
    }
}

}
