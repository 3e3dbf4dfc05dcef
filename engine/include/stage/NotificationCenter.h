// Named notifications: whoever posts one reaches every observer of its name, in the order they came. Observers may
// be added and removed while a notification is posted; one removed is not called afterwards.
#pragma once

#include "stage/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

class NotificationCenter
{
public:
    /// Posted when the drawing context was made anew and the textures reloaded.
    static constexpr std::string_view ContextRestored = "stage.contextRestored";

    using Observer = std::function<void(Object* sender)>;

    static NotificationCenter& instance();

    /// `owner` names the observer for removal; one owner may observe many names. An owner removes its observers
    /// before it goes.
    void addObserver(const void* owner, std::string_view name, Observer observer);
    void removeObserver(const void* owner, std::string_view name);
    void removeAllObservers(const void* owner);
    void post(std::string_view name, Object* sender = nullptr);

private:
    struct Entry
    {
        const void* owner;
        std::string name;
        Observer observer;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}
