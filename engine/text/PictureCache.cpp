#include "PictureCache.h"

namespace stage::text
{
namespace
{

// About two full screens of labels: enough for a scene that goes and comes back, and a small, steady footprint
// while amounts keep changing.
constexpr std::size_t MaximumEntries = 256;
constexpr std::size_t MaximumBytes = 16 << 20;

std::size_t bytesOf(const PictureCache::Entry& entry)
{
    return entry.picture ? entry.picture->pixels.size() * sizeof(std::uint32_t) : 0;
}

}

const PictureCache::Entry* PictureCache::find(const std::string& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    m_order.splice(m_order.begin(), m_order, found->second);
    return &found->second->second;
}

void PictureCache::keep(const std::string& key, Entry entry)
{
    if (const auto found = m_index.find(key); found != m_index.end())
        drop(found->second);
    m_bytes += bytesOf(entry);
    m_order.emplace_front(key, std::move(entry));
    m_index.emplace(m_order.front().first, m_order.begin());
    // The newest stays even when it alone is over the limit: it is about to be shown.
    while (m_order.size() > 1 && (m_order.size() > MaximumEntries || m_bytes > MaximumBytes))
        drop(std::prev(m_order.end()));
}

void PictureCache::clear()
{
    m_index.clear();
    m_order.clear();
    m_bytes = 0;
}

void PictureCache::drop(Order::iterator entry)
{
    m_bytes -= bytesOf(entry->second);
    m_index.erase(entry->first);
    m_order.erase(entry);
}

}
