/*
 * Checks where a room list puts its items and how large it draws them after a move, once as a row
 * and once as a column. The fixture fills a fresh list for each test; the test notes the start
 * positions, moves the items and compares each one with its own start.
 */
#include "UILayer/RoomPlaza/RoomList.h"

#include <stage/Panel.h>

#include <gmock/gmock.h>

namespace
{

struct RoomListView : testing::Test
{
    /// Five rooms of 100 units, laid out by the list from its start.
    CRoomList& listOfFive(bool horizontal)
    {
        list->setHorizontal(horizontal);
        list->setContentSize({500, 500});
        for (int i = 0; i < 5; ++i)
        {
            auto* room = stage::create<stage::Panel>();
            room->setContentSize({100, 100});
            list->pushBackItem(room);
        }
        return *list;
    }

    std::vector<stage::Vec2> places() const
    {
        std::vector<stage::Vec2> at;
        for (int i = 0; i < list->itemCount(); ++i)
            at.push_back(list->item(i)->position());
        return at;
    }

    stage::Ref<CRoomList> list = stage::makeRef<CRoomList>();
};

TEST_F(RoomListView, AlongARowAnItemGrowsByItsNearnessToTheFocus)
{
    CRoomList& rooms = listOfFive(true);
    const std::vector<stage::Vec2> start = places();
    ASSERT_FLOAT_EQ(start[1].x - start[0].x, 100);
    // Each move and the scale of each item after it; the first brings the first item to the focus.
    const struct
    {
        // The scales follow 1 + 0.7 * (1 - d / 180), where d is the distance from x = 450, and
        // stay at 1 from d = 180 on. After the move of -179 the first item is at 271, so d = 179
        // gives 1.0038889; one unit further d is 180 and the scale is exactly 1.
        float offset;
        std::array<float, 5> scales;
    } moves[] = {
        {450 - start[0].x, {1.7f, 1.3111111f, 1, 1, 1}},
        {-179, {1.0038889f, 1.3927778f, 1.6183333f, 1.2294444f, 1}},
        {-1, {1, 1.3888889f, 1.6222222f, 1.2333333f, 1}},
    };
    float moved = 0;
    for (const auto& move : moves)
    {
        rooms.moveChildren(move.offset);
        // Moves add up, so each place is compared with the start plus the sum so far.
        moved += move.offset;
        for (int i = 0; i < rooms.itemCount(); ++i)
        {
            EXPECT_FLOAT_EQ(rooms.item(i)->position().x, start[i].x + moved) << move.offset << " " << i;
            EXPECT_FLOAT_EQ(rooms.item(i)->position().y, start[i].y);
            EXPECT_NEAR(rooms.item(i)->scale(), move.scales[i], 1e-5) << move.offset << " " << i;
        }
    }
}

TEST_F(RoomListView, DownAColumnItemsOnlyMove)
{
    CRoomList& rooms = listOfFive(false);
    const std::vector<stage::Vec2> start = places();
    rooms.moveChildren(-25);
    for (int i = 0; i < rooms.itemCount(); ++i)
    {
        EXPECT_EQ(rooms.item(i)->position(), (stage::Vec2{start[i].x, start[i].y - 25}));
        EXPECT_FLOAT_EQ(rooms.item(i)->scale(), 1);
    }
}

}
