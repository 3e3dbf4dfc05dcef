// Keeps the layouts and pictures of recent texts, so that a label that has not changed costs a look-up. The least
// recently used go first once there are too many or they take too much memory.
#pragma once

#include "stage/Text.h"

#include <list>
#include <string>
#include <unordered_map>

namespace stage::text
{

class PictureCache
{
public:
    struct Entry
    {
        Metrics metrics;
        /// Null when the text was only measured.
        std::shared_ptr<const Picture> picture;
    };

    /// The entry for the key, which becomes the most recently used, or null.
    const Entry* find(const std::string& key);
    /// Puts the entry in front, in place of any with the same key, and makes room.
    void keep(const std::string& key, Entry entry);
    void clear();

private:
    using Order = std::list<std::pair<std::string, Entry>>;

    void drop(Order::iterator entry);

    Order m_order;
    // The views refer to the keys held in the list, which stay where they are.
    std::unordered_map<std::string_view, Order::iterator> m_index;
    std::size_t m_bytes = 0;
};

}
