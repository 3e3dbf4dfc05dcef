/*
 * Works the lobby's friends window and rankings by taps as a guest, and compares what shows with
 * what the managers hold. Each test logs in, opens a window by its lobby button and waits for a
 * widget that proves the answer has come, since the servers answer in real time while game time is
 * stepped. Only then does it count widgets or read the stored data. Counts are by widget name, so
 * a name that rows and tabs share is counted for both.
 */
#include "../LobbyScreens.h"

#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "UILayer/Ranking/RankingView.h"

#include <stage/Label.h>

namespace
{

/// Where the friends window's gift tab stands.
constexpr stage::Vec2 GiftTab{1012, 556};

using FriendScreen = LobbyScreens;

TEST_F(FriendScreen, ANewPlayerFindsHisComputerFriendsAndTakesHisPresent)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_friends"));
    ASSERT_TRUE(runUntilShowing("tfUserName"));
    harness.run(0.5);
    shot("friends");
    EXPECT_EQ(showingCount("tfUserName"), practice::SocialBook::kWelcomeFriends);
    EXPECT_EQ(showingCount("BtnGift"), practice::SocialBook::kWelcomeFriends + 1) << "a give button a row, and the tab";

    // Giving a present hides that row's give button.
    ASSERT_TRUE(harness.tap("BtnGift"));
    // The count drops from kWelcomeFriends + 1 to kWelcomeFriends: one row has lost its button,
    // and the tab still counts as one.
    ASSERT_TRUE(runUntil([&] { return showingCount("BtnGift") == practice::SocialBook::kWelcomeFriends; }));

    // The rows' give buttons are drawn over the gift tab's name: the tab is tapped where it stands.
    harness.tap(GiftTab);
    ASSERT_TRUE(runUntilShowing("BtnGetGift"));
    harness.run(0.3);
    shot("friends_gifts");
    // Read before the tap, so that the difference afterwards is this present's chips alone.
    const std::int64_t before = CUserManager::instance()->getGlobalUserData().lScore;
    ASSERT_TRUE(harness.tap("BtnGetGift"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("BtnGetGift"); }));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, before + practice::SocialBook::kPresentChips);
    EXPECT_EQ(CFriendManager::instance()->getPresentCount(), 0);

    // Back to the lists, and closed.
    harness.back();
    ASSERT_TRUE(runUntilShowing("btn_friendType0"));
    harness.run(4);
    shot("friends_back");
    EXPECT_EQ(showingCount("BtnGift"), practice::SocialBook::kWelcomeFriends) << "the present given stays given";
    ASSERT_TRUE(harness.tap("btnClose"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btnClose"); }));
    EXPECT_EQ(CFriendModule::instance()->getFriendView(), nullptr);
}

TEST_F(FriendScreen, AnEmptyListSaysSo)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_friends"));
    ASSERT_TRUE(runUntilShowing("btn_friendType2"));
    ASSERT_TRUE(harness.tap("btn_friendType2"));
    ASSERT_TRUE(runUntilShowing("tfNonePrompt"));
    harness.run(0.5);
    shot("friends_following");
    EXPECT_EQ(showing<stage::Label>("tfNonePrompt")->text(), "You follow nobody yet.");
    // The prompt must stand alone, with no rows left from the list shown before.
    EXPECT_EQ(showingCount("tfUserName"), 0u);
}

TEST_F(FriendScreen, TheRankingsPageThroughTenAtATimeAndSwitchToFriends)
{
    // Scores run from 200,000 to 340,000 in steps of 10,000. Fifteen players are more than one
    // page of ten, so a next page must exist.
    for (int i = 0; i < 15; ++i)
        servers.accounts().addComputer("Ranked " + std::to_string(i), 200'000 + 10'000 * i, i % 2);
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btnRanking"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("tfUserName") && !ui().isLoadingShown(); }));
    harness.run(0.5);
    shot("rankings");
    EXPECT_EQ(CSettingManager::instance()->getUserRank().size(), 11u) << "ten rows and the own place";
    EXPECT_NE(showing<stage::Label>("tfRanking"), nullptr);
    EXPECT_EQ(harness.showing("btnPageLast"), nullptr);
    ASSERT_NE(harness.showing("btnPageNext"), nullptr);
    EXPECT_EQ(showing<stage::Label>("tfMyName")->text(),
              fieldText(CUserManager::instance()->getGlobalUserData().szName));

    ASSERT_TRUE(harness.tap("btnPageNext"));
    // The first page shows no btnPageLast, as checked above, so its appearance is the sign that
    // the second page has come.
    ASSERT_TRUE(runUntil([&] { return harness.showing("btnPageLast") != nullptr; }));
    auto* view = dynamic_cast<CRankingView*>(CDialogModule::instance()->get(CDialogModule::Dialog::Ranking));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentPage(), 2);

    ASSERT_TRUE(harness.tap("cBoxFriend"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("btnPageNext") == nullptr; }));
    harness.run(0.5);
    shot("rankings_friends");
    EXPECT_EQ(view->currentKind(), 4);
    // The player is counted twice: with 3 friends there would be 3 + 1 rows and 1 entry for his
    // own place, 5 in all.
    EXPECT_EQ(CSettingManager::instance()->getUserRank().size(), practice::SocialBook::kWelcomeFriends + 2)
        << "the player, his friends, and his own place";

    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("scollRanking"); }));
}

}
