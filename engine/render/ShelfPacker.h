// Finds room for rectangles in a page of pixels, row by row, and takes back the room of those that go, so that
// many small pictures can share one texture.
#pragma once

#include <optional>
#include <vector>

namespace stage
{

class ShelfPacker
{
public:
    struct Spot
    {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height);

    /// The top left corner of free room of that size, now taken, or nothing when the page has none.
    std::optional<Spot> take(int width, int height);
    /// Gives back room that take() handed out.
    void give(Spot at, int width, int height);
    /// Nothing is taken.
    bool empty() const { return m_taken == 0; }

private:
    struct Span
    {
        int x = 0, width = 0;
    };
    /// A row of the page as tall as its tallest piece; pieces a little shorter share it.
    struct Shelf
    {
        int y = 0, height = 0;
        /// Free runs, left to right, never touching.
        std::vector<Span> free;
        int pieces = 0;
    };

    std::optional<Spot> takeFrom(Shelf& shelf, int width);
    int top() const;

    int m_width;
    int m_height;
    std::vector<Shelf> m_shelves;
    int m_taken = 0;
};

}
