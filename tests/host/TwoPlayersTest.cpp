#include "TwoPlayers.h"

namespace
{

TEST_F(TwoPlayers, SitAtOneTableAndSeeEachOther)
{
    ASSERT_FALSE(firstUser.name.empty());
    ASSERT_FALSE(secondUser.name.empty());
    EXPECT_NE(firstUser.userId, secondUser.userId);
    EXPECT_TRUE(first->runUntilShowing("lab_userName", secondUser.name));
    EXPECT_TRUE(second->runUntilShowing("lab_userName", firstUser.name));
    EXPECT_EQ(servers.social().roomOf(firstUser.userId), servers.social().roomOf(secondUser.userId));
    first->shot("two-players-first");
}

}
