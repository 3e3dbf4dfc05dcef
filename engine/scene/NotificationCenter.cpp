/*
 * Keeps one list of named observers and calls the matching ones directly from post, in the order
 * they were added. post walks a copy of the list, so observers may add or remove others meanwhile:
 * one removed is skipped by its flag, one added waits for the next post.
 */
#include "stage/NotificationCenter.h"

#include <algorithm>

namespace stage
{

NotificationCenter& NotificationCenter::instance()
{
    static auto* centre = new NotificationCenter;
    return *centre;
}

void NotificationCenter::addObserver(const void* owner, std::string_view name, Observer observer)
{
    m_entries.push_back(std::make_shared<Entry>(owner, std::string(name), std::move(observer)));
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name)
{
    std::erase_if(m_entries,
                  [&](const auto& entry) { return entry->removed = entry->owner == owner && entry->name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry->removed = entry->owner == owner; });
}

void NotificationCenter::post(std::string_view name, Object* sender)
{
    // Holds the sender until the last observer has returned, even if one of them lets go of it.
    const Ref<Object> keep = sender;
    for (const auto entries = m_entries; const auto& entry : entries)
        if (!entry->removed && entry->name == name)
            entry->observer(sender);
}

}
