// Calls functions as game time passes. Every node has a scheduler that runs while the node is in the scene; the main
// one runs for as long as the director animates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

struct Timing
{
    static constexpr int Forever = -1;

    /// Seconds between calls; 0 is every frame.
    float interval = 0;
    int calls = Forever;
    /// Seconds before the first call, when that differs from the interval.
    float delay = 0;
};

class Scheduler
{
public:
    /// Gets the seconds since its last call.
    using Callback = std::function<void(float dt)>;

    static Scheduler& main();

    /// Does nothing if the key is pending already: the earlier request keeps its time.
    void schedule(std::string_view key, Timing timing, Callback callback);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;
    bool isIdle() const { return m_entries.empty(); }

    /// Callbacks may schedule and unschedule freely; what they add is first looked at in the next update.
    void update(float dt);

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}
