// The message bus: hands each game-server packet to the observers of its command, at once and in the order they joined.
#pragma once

#include "Core/ListenerList.h"
#include "Core/Singleton.h"
#include "Data/Command.h"
#include "Data/Payload.h"

#include <map>
#include <span>
#include <vector>

class IMessageObserverBase
{
public:
    /// Tells whether the packet made sense; the bus carries on either way.
    virtual bool onUpdate(CMD_Command command, Payload payload) = 0;

protected:
    ~IMessageObserverBase() = default;
};

class CMessageSubject : public Singleton<CMessageSubject>
{
public:
    void RegObserver(std::uint16_t main, std::uint16_t sub, IMessageObserverBase* observer);
    void DelObserver(std::uint16_t main, std::uint16_t sub, IMessageObserverBase* observer);

    // The same for all the commands that a manager consumes.
    void RegObserver(std::span<const CMD_Command> commands, IMessageObserverBase* observer);
    void DelObserver(std::span<const CMD_Command> commands, IMessageObserverBase* observer);

    void OnMessage(CMD_Command command, Payload payload) { OnDispatchMessage(command, payload); }

    /// The commands that have an observer now, in order.
    std::vector<CMD_Command> observedCommands() const;

    /// One number for each pair: a sub command of 10000 or more must not land on another main command's observers.
    static std::uint32_t GetType(std::uint16_t main, std::uint16_t sub) { return std::uint32_t{main} << 16 | sub; }

private:
    void OnDispatchMessage(CMD_Command command, Payload payload);

    // A list stays in the map when it empties, as it may be in the middle of a delivery.
    std::map<std::uint32_t, ListenerList<IMessageObserverBase>> m_observers;
};
