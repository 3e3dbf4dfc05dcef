/*
 * Hands each touch to listeners in order of priority and remembers, by touch id, those that
 * accepted its begin; moves, the end and a cancel go to these owners alone. Listeners may
 * register, leave or cancel touches from inside a call, so deliveries walk copies and check the
 * live tables before every call.
 */
#include "stage/TouchDispatcher.h"

#include <algorithm>

namespace stage
{

TouchListener::~TouchListener()
{
    TouchDispatcher::instance().remove(this);
}

TouchDispatcher& TouchDispatcher::instance()
{
    static auto* dispatcher = new TouchDispatcher;
    return *dispatcher;
}

void TouchDispatcher::add(TouchListener* listener, int priority, bool swallows)
{
    if (!listener || contains(listener))
        return;
    m_entries.push_back({listener, priority, swallows, ++m_added});
    // Among equal priorities the listener added last comes first, so order 3 is asked before order
    // 2.
    std::ranges::sort(m_entries, [](const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    });
}

void TouchDispatcher::remove(TouchListener* listener)
{
    // Leaving also gives up the touches under way, so a listener that is being destroyed gets no
    // further calls.
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.listener == listener; });
    for (auto& [id, active] : m_touches)
        std::erase(active.owners, listener);
}

bool TouchDispatcher::contains(const TouchListener* listener) const
{
    return std::ranges::any_of(m_entries, [&](const Entry& entry) { return entry.listener == listener; });
}

void TouchDispatcher::began(int id, Vec2 at)
{
    // A begin without the end of the one before ends that one first.
    if (m_touches.contains(id))
        cancelled(id);
    Active& active = m_touches[id];
    active.touch = {id, at, at, at};
    // Walks a copy, since a listener's call may change m_entries; the check below skips those
    // removed meanwhile.
    for (const auto entries = m_entries; const Entry& entry : entries)
    {
        if (!contains(entry.listener) || !m_touches.contains(id))
            continue;
        if (!entry.listener->touchBegan(active.touch))
            continue;
        // The listener may have gone during its own call.
        if (!m_touches.contains(id))
            return;
        if (contains(entry.listener))
            m_touches[id].owners.push_back(entry.listener);
        if (entry.swallows)
            break;
    }
    // A touch that nobody took is forgotten, and its later moves and end find no record.
    if (m_touches.contains(id) && m_touches[id].owners.empty())
        m_touches.erase(id);
}

template <class Deliver>
void TouchDispatcher::toOwners(int id, Deliver deliver, bool ends)
{
    const auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    // When the touch ends, its record is erased before the owners hear of it, so they may begin or
    // cancel the same id again.
    const Active active = ends ? std::move(found->second) : found->second;
    if (ends)
        m_touches.erase(found);
    for (TouchListener* owner : active.owners)
    {
        const auto now = m_touches.find(id);
        // An earlier owner's call may have removed this one. After an ending the record is gone,
        // and registration alone decides.
        const bool stillOwner =
            contains(owner) && (ends || (now != m_touches.end() && std::ranges::count(now->second.owners, owner)));
        if (stillOwner)
            deliver(*owner, active.touch);
    }
}

void TouchDispatcher::moved(int id, Vec2 at)
{
    const auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    found->second.touch.previous = found->second.touch.location;
    found->second.touch.location = at;
    toOwners(id, [](TouchListener& owner, const Touch& touch) { owner.touchMoved(touch); }, false);
}

void TouchDispatcher::ended(int id, Vec2 at)
{
    const auto found = m_touches.find(id);
    if (found == m_touches.end())
        return;
    found->second.touch.previous = found->second.touch.location;
    found->second.touch.location = at;
    toOwners(id, [](TouchListener& owner, const Touch& touch) { owner.touchEnded(touch); }, true);
}

void TouchDispatcher::cancelled(int id)
{
    toOwners(id, [](TouchListener& owner, const Touch& touch) { owner.touchCancelled(touch); }, true);
}

}
