// The listeners of a bridge, in address order, each held while it listens when it is a counted object. One who
// leaves while an event is being raised is not called afterwards.
#pragma once

#include <stage/Object.h>

#include <functional>
#include <map>

template <class Delegate>
class DelegateSet
{
public:
    /// A listener that is there already stays once.
    void add(Delegate* delegate)
    {
        if (delegate)
            m_delegates.try_emplace(delegate, dynamic_cast<const stage::Object*>(delegate));
    }
    void remove(Delegate* delegate) { m_delegates.erase(delegate); }
    bool contains(Delegate* delegate) const { return m_delegates.contains(delegate); }
    std::size_t size() const { return m_delegates.size(); }
    void clear() { m_delegates.clear(); }

    template <class Event, class... Args>
    void notify(Event&& event, const Args&... args) const
    {
        // Held for the whole event, so that a listener that leaves during it lives until it is over.
        const auto delegates = m_delegates;
        for (const auto& [delegate, hold] : delegates)
            if (contains(delegate))
                std::invoke(event, delegate, args...);
    }

private:
    std::map<Delegate*, stage::Ref<const stage::Object>> m_delegates;
};
