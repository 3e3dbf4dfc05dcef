// Listeners in the order they joined, safe against joining and leaving while an event is being raised.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

template <class Listener>
class ListenerList
{
public:
    /// A listener that is in the list already stays where it is.
    void add(Listener* listener)
    {
        if (listener && !contains(listener))
            m_listeners.push_back(listener);
    }

    void remove(Listener* listener) { std::erase(m_listeners, listener); }
    void clear() { m_listeners.clear(); }

    bool contains(const Listener* listener) const { return std::ranges::count(m_listeners, listener) != 0; }
    bool empty() const { return m_listeners.empty(); }
    std::size_t size() const { return m_listeners.size(); }
    Listener* at(std::size_t index) const { return index < size() ? m_listeners[index] : nullptr; }

    /// Raises an event, a member function or anything else that takes a listener first. One who leaves during it is
    /// not called afterwards; one who joins during it is not called for it.
    template <class Event, class... Args>
    void notify(Event&& event, Args... args) const
    {
        for (const auto listeners = m_listeners; Listener * listener : listeners)
            if (contains(listener))
                std::invoke(event, listener, args...);
    }

private:
    std::vector<Listener*> m_listeners;
};
