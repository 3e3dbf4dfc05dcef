/*
 * Checks how pieces are placed in rows on a page of fixed size, how room given back is used again,
 * and when a request is refused. A piece goes back with the place it was given and the size it was
 * taken with.
 */
#include "render/ShelfPacker.h"

#include <gtest/gtest.h>

namespace
{

using stage::ShelfPacker;

TEST(ShelfPacker, FillsRowsAndSaysWhenThePageIsFull)
{
    ShelfPacker page(64, 32);
    const auto a = page.take(40, 16), b = page.take(24, 16), c = page.take(30, 14), d = page.take(30, 14);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    EXPECT_EQ(b->x, 40) << "a piece of the same height goes beside the first";
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(c->y, 16) << "a new row once the first is full";
    EXPECT_EQ(d->x, 30);
    // The second row has 60 of its 64 units in use, so a width of 8 finds no room.
    EXPECT_FALSE(page.take(8, 8)) << "no room is left";
    EXPECT_FALSE(ShelfPacker(64, 32).take(65, 1));
    EXPECT_FALSE(ShelfPacker(64, 32).take(0, 4));
}

TEST(ShelfPacker, RoomGivenBackIsTakenAgainAndAnEmptyPageIsEmpty)
{
    ShelfPacker page(64, 16);
    const auto a = page.take(20, 16), b = page.take(20, 16), c = page.take(24, 16);
    ASSERT_TRUE(a && b && c);
    ASSERT_FALSE(page.take(30, 16));
    // These runs cover 0 to 20 and 20 to 40. Neither alone could hold the 40 asked for next.
    page.give(*a, 20, 16);
    page.give(*b, 20, 16);
    const auto wide = page.take(40, 16);
    ASSERT_TRUE(wide) << "two runs given back side by side make one";
    EXPECT_EQ(wide->x, 0);
    EXPECT_EQ(wide->y, 0);
    page.give(*wide, 40, 16);
    page.give(*c, 24, 16);
    EXPECT_TRUE(page.empty());
    const auto low = page.take(64, 8);
    ASSERT_TRUE(low) << "an emptied row gives its height back";
    EXPECT_EQ(low->y, 0);
}

TEST(ShelfPacker, AFullPageLendsAnEmptiedRowToAShorterPiece)
{
    ShelfPacker page(32, 32);
    const auto low = page.take(32, 16), high = page.take(32, 16);
    ASSERT_TRUE(low && high);
    page.give(*low, 32, 16);
    const auto small = page.take(10, 4);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->y, 0);
}

}
