// Listeners in the order they joined, safe against joining and leaving while an event is being raised.
#pragma once

#include <algorithm>
#include <cstdint>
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
            m_entries.push_back({listener, ++m_lastJoin});
    }

    void remove(Listener* listener)
    {
        std::erase_if(m_entries, [listener](const Entry& e) { return e.listener == listener; });
    }
    void clear() { m_entries.clear(); }

    bool contains(const Listener* listener) const { return find(listener) != m_entries.end(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    Listener* at(std::size_t index) const { return index < size() ? m_entries[index].listener : nullptr; }

    /// Raises an event, a member function or anything else that takes a listener first. One who leaves during it is
    /// not called afterwards, even if it joins again; one who joins during it is not called for it.
    template <class Event, class... Args>
    void notify(Event&& event, Args... args) const
    {
        for (const auto entries = m_entries; const Entry& entry : entries)
            if (const auto current = find(entry.listener); current != m_entries.end() && current->join == entry.join)
                std::invoke(event, entry.listener, args...);
    }

private:
    struct Entry
    {
        Listener* listener;
        /// Tells a listener that left and joined again from the one that was there.
        std::uint64_t join;
    };

    auto find(const Listener* listener) const { return std::ranges::find(m_entries, listener, &Entry::listener); }

    std::vector<Entry> m_entries;
    std::uint64_t m_lastJoin = 0;
};
