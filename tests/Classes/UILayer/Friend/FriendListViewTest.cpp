// The table's friends list against the practice room server, opened and closed by taps.
#include "UILayer/Friend/FriendListView.h"
#include "../SeatedScreen.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "UILayer/Friend/FriendListItem.h"

#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/ScrollView.h>

namespace
{

// Gathers the two sides that the test compares: the row widgets on the screen and the friends that
// the manager holds for the table.
struct FriendsAtTable : SeatedScreen
{
    CFriendListView* list() { return module().get_m_pFriendListView(); }
    // Looks under the scroll view only while it is showing, so an empty result means either no
    // rows yet or a closed list. Children of other kinds are skipped.
    std::vector<CFriendListItem*> rows()
    {
        std::vector<CFriendListItem*> found;
        if (auto* scroll = dynamic_cast<stage::ScrollView*>(harness.showing("friendScroll")))
            for (stage::Node* child : scroll->inner()->children())
                if (auto* row = dynamic_cast<CFriendListItem*>(child))
                    found.push_back(row);
        return found;
    }
    const CFriendManager::TableFriendList& stored()
    {
        return CFriendManager::instance()->get_m_mpFriendListFromTable();
    }
};

TEST_F(FriendsAtTable, TheListSlidesDownWithTheRoomServersFriendsAndATapBesideTakesItAway)
{
    ASSERT_TRUE(harness.tap("btn_inviteFriends"));
    ASSERT_TRUE(list());
    // The answer comes over a socket in real time, so the rows are waited for; the stepped 0.4
    // seconds after it let the slide end before the panel is measured.
    ASSERT_TRUE(runUntil([&] { return !rows().empty(); })) << "a new guest has computer friends";
    harness.run(0.4);
    const stage::Widget* panel = dynamic_cast<stage::Widget*>(harness.showing("pnl_tableFriend"));
    ASSERT_TRUE(panel);
    const stage::Size window = stage::Director::instance().windowSize();
    // Position is the lower left corner: adding the panel's width gives the window's right edge,
    // and adding its height gives a top edge TopGap below the window's.
    EXPECT_EQ(panel->position(), (stage::Vec2{window.width - panel->contentSize().width,
                                              window.height - CFriendListView::TopGap - panel->contentSize().height}))
        << "it ends in the top right corner";
    // The loop below steps through the stored friends once per row, so unequal sizes must stop the
    // test before the iterator runs past the end.
    ASSERT_EQ(rows().size(), stored().size());
    auto row = stored().begin();
    for (CFriendListItem* shown : rows())
    {
        EXPECT_EQ(shown->userId(), (row++)->first) << "in ascending user id, from the top";
        const auto* join = shown->find<stage::Button>("btnjoin");
        const bool playing = stored().at(shown->userId()).wPlayStatus == PLAY_STATUS_JOINABLE;
        EXPECT_EQ(join->isVisible() && join->isTouchable(), playing);
        EXPECT_TRUE(shown->find<stage::Button>("btnInvite")->isTouchable()) << "anyone can be invited";
    }
    // Not strictly greater, because with a single friend the front and back rows are the same
    // widget.
    EXPECT_GE(rows().front()->position().y, rows().back()->position().y);
    shot("table-friends");

    harness.tap(panel->position() + stage::Vec2{panel->contentSize().width / 2, 20});
    harness.run(0.5);
    EXPECT_TRUE(list()->isOpen()) << "a tap on the panel leaves it open";
    harness.tap(stage::Vec2{200, 320});
    harness.run(0.5);
    EXPECT_FALSE(list()->isOpen());
    EXPECT_TRUE(stored().empty()) << "the next list starts from the next answer alone";
    EXPECT_EQ(harness.showing("pnl_tableFriend"), nullptr);
    EXPECT_GE(loggedCount("actFriendListLoadFinish !!!!!!!!"), 1u);

    // An answer after closing changes nothing on the screen.
    CFriendManager::instance()->onRequestFriendFromTable();
    harness.run(1);
    EXPECT_EQ(harness.showing("friendScroll"), nullptr);
    EXPECT_TRUE(list()->children().empty());
}

}
