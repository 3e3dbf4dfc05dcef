// Base of the managers: the listeners that are told, through the interface Event, what has changed.
#pragma once

#include "Core/ListenerList.h"

template <class Event>
class CManagerBase
{
public:
    void addEventListener(Event* listener) { m_listeners.add(listener); }
    void removeEventListener(Event* listener) { m_listeners.remove(listener); }
    Event* getEvent(std::size_t index) const { return m_listeners.at(index); }

    void init() {}
    void destroy() { m_listeners.clear(); }

protected:
    ~CManagerBase() = default;

    template <class Operation, class... Args>
    void notify(Operation&& operation, Args... args) const
    {
        m_listeners.notify(operation, args...);
    }

private:
    ListenerList<Event> m_listeners;
};
