#include "render/ShelfPacker.h"

#include <algorithm>

namespace stage
{
namespace
{

// Shelves are made in steps of this many pixels, so that pieces of nearly one height share them.
constexpr int HeightStep = 8;

int shelfHeightFor(int height)
{
    return (height + HeightStep - 1) / HeightStep * HeightStep;
}

/// A piece may sit on a shelf taller than itself, up to a quarter more, rather than open a shelf of its own.
bool fits(int shelf, int height)
{
    return shelf >= height && shelf <= shelfHeightFor(height) + shelfHeightFor(height) / 4;
}

}

ShelfPacker::ShelfPacker(int width, int height) : m_width(width), m_height(height) {}

int ShelfPacker::top() const
{
    return m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
}

std::optional<ShelfPacker::Spot> ShelfPacker::takeFrom(Shelf& shelf, int width)
{
    const auto span = std::ranges::find_if(shelf.free, [&](const Span& s) { return s.width >= width; });
    if (span == shelf.free.end())
        return std::nullopt;
    const Spot spot{span->x, shelf.y};
    span->x += width;
    span->width -= width;
    if (span->width == 0)
        shelf.free.erase(span);
    ++shelf.pieces;
    ++m_taken;
    return spot;
}

std::optional<ShelfPacker::Spot> ShelfPacker::take(int width, int height)
{
    if (width <= 0 || height <= 0 || width > m_width || height > m_height)
        return std::nullopt;
    for (Shelf& shelf : m_shelves)
        if (fits(shelf.height, height))
            if (const auto spot = takeFrom(shelf, width))
                return spot;
    if (const int tall = std::min(shelfHeightFor(height), m_height - top()); tall >= height)
    {
        m_shelves.push_back({top(), tall, {{0, m_width}}});
        return takeFrom(m_shelves.back(), width);
    }
    // A full page still has the shelves that were emptied, whatever their height.
    for (Shelf& shelf : m_shelves)
        if (shelf.pieces == 0 && shelf.height >= height)
            return takeFrom(shelf, width);
    return std::nullopt;
}

void ShelfPacker::give(Spot at, int width, int height)
{
    const auto shelf = std::ranges::find_if(m_shelves, [&](const Shelf& s) { return s.y == at.y; });
    if (shelf == m_shelves.end() || shelf->height < height)
        return;
    auto& free = shelf->free;
    auto next = std::ranges::find_if(free, [&](const Span& s) { return s.x > at.x; });
    next = free.insert(next, {at.x, width});
    // Runs that now touch become one.
    if (const auto after = std::next(next); after != free.end() && next->x + next->width == after->x)
    {
        next->width += after->width;
        free.erase(after);
    }
    if (next != free.begin())
        if (const auto before = std::prev(next); before->x + before->width == next->x)
        {
            before->width += next->width;
            free.erase(next);
        }
    --shelf->pieces;
    --m_taken;
    // Empty shelves at the top give their height back to the page.
    while (!m_shelves.empty() && m_shelves.back().pieces == 0)
        m_shelves.pop_back();
}

}
