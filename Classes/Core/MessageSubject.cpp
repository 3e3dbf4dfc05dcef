/*
 * Keeps one listener list for each pair of main and sub command, under a key that packs both into
 * 32 bits. A packet goes only to the list of its own pair, and one whose pair has no list is
 * dropped silently.
 */
#include "Core/MessageSubject.h"

void CMessageSubject::RegObserver(std::uint16_t main, std::uint16_t sub, IMessageObserverBase* observer)
{
    // The only place that creates a list; the other methods use find, so that they add no entries.
    m_observers[GetType(main, sub)].add(observer);
}

void CMessageSubject::DelObserver(std::uint16_t main, std::uint16_t sub, IMessageObserverBase* observer)
{
    if (const auto list = m_observers.find(GetType(main, sub)); list != m_observers.end())
        list->second.remove(observer);
}

void CMessageSubject::RegObserver(std::span<const CMD_Command> commands, IMessageObserverBase* observer)
{
    for (const CMD_Command command : commands)
        RegObserver(command.wMainCmdID, command.wSubCmdID, observer);
}

void CMessageSubject::DelObserver(std::span<const CMD_Command> commands, IMessageObserverBase* observer)
{
    for (const CMD_Command command : commands)
        DelObserver(command.wMainCmdID, command.wSubCmdID, observer);
}

void CMessageSubject::OnDispatchMessage(CMD_Command command, Payload payload)
{
    if (const auto list = m_observers.find(GetType(command.wMainCmdID, command.wSubCmdID)); list != m_observers.end())
        list->second.notify(&IMessageObserverBase::onUpdate, command, payload);
}

std::vector<CMD_Command> CMessageSubject::observedCommands() const
{
    std::vector<CMD_Command> commands;
    // Emptied lists stay in the map and are skipped here. The key is split again, so 0x00010064
    // gives main 1 and sub 100.
    for (const auto& [type, list] : m_observers)
        if (!list.empty())
            commands.push_back({static_cast<std::uint16_t>(type >> 16), static_cast<std::uint16_t>(type)});
    return commands;
}
