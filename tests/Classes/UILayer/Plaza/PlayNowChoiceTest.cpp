#include "UILayer/Plaza/PlazaView.h"

#include <gmock/gmock.h>

namespace
{

TEST(PlayNowChoice, TakesTheCoveredRoomNearestATenthOfTheChips)
{
    struct Case
    {
        std::int64_t chips;
        std::map<std::int32_t, std::int64_t> minimums;
        std::int32_t chosen;
    };
    const Case cases[] = {
        // Both at 100 from 500: the higher id, whichever minimum it has.
        {5'000, {{1201, 600}, {1301, 400}}, 1301},
        {5'000, {{1201, 400}, {1301, 600}}, 1301},
        {5'000, {{1201, 2'000}, {1301, 4'000}}, 1201},
        {1'999, {{1201, 2'000}}, 0},
        {2'000, {{1201, 2'000}}, 1201},
        // Only play-now rooms, ids 1000 to 1999.
        {50'000, {{999, 5'000}, {2000, 5'000}, {2101, 5'000}}, 0},
        // All the chips count: three thousand million is no negative number.
        {3'000'000'000, {{1201, 2'000}, {1401, 200'000'000}}, 1401},
        {0, {}, 0},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CPlazaView::choosePlayNowRoom(test.chips, test.minimums), test.chosen) << test.chips;
}

}
