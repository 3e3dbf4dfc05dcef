// The buy-in box on screen: what it shows from the saved carry, and what OK and Cancel keep and send.
#include "UILayer/Table/AddBetMsgBoxView.h"
#include "../../LogicLayer/GameManager/GameTable.h"
#include "Harness.h"
#include "UILayer/Table/SavedCarry.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Scene.h>
#include <stage/UserDefaults.h>

#include <filesystem>

#include <unistd.h>

namespace table
{
namespace
{

// A table with the player in chair 3 and a buy-in range of 2000 to 20000. The saved carry lives in
// a storage folder of the test's own, so no earlier settings leak in.
struct BuyInBox : GameTable
{
    BuyInBox()
    {
        // Process ids are reused, so a folder left by an earlier run may have the same name.
        std::filesystem::remove_all(storage);
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        stage::files::setStorageFolder(storage);
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
        room.seat(OwnUser, 3, 5000);
        room.server.lMinEnterScore = 2000;
        room.server.lMaxEnterScore = 20000;
        connect();
    }

    // The scene ends before its storage folder is deleted; the harness, a member, outlives this
    // body.
    ~BuyInBox() override
    {
        stage::Director::instance().end();
        std::filesystem::remove_all(storage);
    }

    // Both settings are stored before create(), because the box takes its first carry from them.
    // Returns null when no box could be made, so callers check it before use.
    CAddBetMsgBoxView* open(std::string_view saved, bool autoAdd = true)
    {
        stage::defaults::setString(SavedCarry::CountKey, saved);
        stage::defaults::setBool(SavedCarry::AutoKey, autoAdd);
        CAddBetMsgBoxView* box = CAddBetMsgBoxView::create();
        if (box)
            scene->addChild(box);
        harness.run(0.2);
        return box;
    }

    // Null when no slider is showing; shown() below has no such check and needs an open box.
    stage::Slider* slider() const { return dynamic_cast<stage::Slider*>(harness.showing("slider")); }
    std::string shown() const { return harness.showing("lab_atl_score")->text(); }

    /// The carries and flags of the buy-ins that went out since the last call.
    std::vector<std::pair<std::int64_t, std::uint32_t>> buyIns()
    {
        std::vector<std::pair<std::int64_t, std::uint32_t>> requests;
        for (const auto& [command, payload] : sent())
            if (command == "161/5")
            {
                const auto request = Payload(payload).exactly<CMD_GF_AutoAddScore>();
                // A payload of the wrong size is reported as -1 and 9 instead of being skipped, so
                // a malformed request fails the comparison.
                requests.emplace_back(request ? request->lScore : -1, request ? request->dwAutoAdd : 9);
            }
        return requests;
    }

    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("tavo-buy-in-box-" + std::to_string(getpid()));
    Harness harness;
    stage::Scene* scene = nullptr;
};

TEST_F(BuyInBox, OpensOnTheSavedCarryHeldWithinTheRoomsRangeAndSavesItAtOnce)
{
    struct Case
    {
        std::string saved;
        std::int64_t carry;
        float knob;
    };
    // The knob is the carry's place in the range: 11000 is (11000 - 2000) / 18000 = 50 percent,
    // and 10000 gives 44.4, shown as 44. A saved 0 or unreadable text opens in the middle, 50000
    // comes down to the maximum, and 5000 opens at 10000.
    for (const Case& c :
         std::vector<Case>{{"0", 11000, 50}, {"50000", 20000, 100}, {"5000", 10000, 44}, {"not a number", 11000, 50}})
    {
        CAddBetMsgBoxView* box = open(c.saved);
        ASSERT_TRUE(box) << c.saved;
        EXPECT_EQ(box->getCarry(), c.carry) << c.saved;
        EXPECT_EQ(shown(), std::to_string(c.carry));
        EXPECT_EQ(stage::defaults::getString(SavedCarry::CountKey, ""), std::to_string(c.carry));
        EXPECT_FLOAT_EQ(slider()->percent(), c.knob) << c.saved;
        // The old box must go before the next opens, as widgets are looked up by name over the
        // whole screen.
        box->removeFromParent();
    }
    EXPECT_THAT(buyIns(), testing::IsEmpty()) << "opening sends nothing";

    // Equal limits make the range 0 wide, so the knob's share cannot be had by division.
    room.server.lMinEnterScore = room.server.lMaxEnterScore = 4000;
    CAddBetMsgBoxView* fixed = open("0");
    ASSERT_TRUE(fixed);
    EXPECT_FLOAT_EQ(slider()->percent(), 100) << "an empty range puts the knob at the top";
}

TEST_F(BuyInBox, TheSliderChoosesTheCarryAndOkSendsIt)
{
    CAddBetMsgBoxView* box = open("0");
    ASSERT_TRUE(box);
    // Moves the knob and then reports the move by hand, in place of a drag. 25 percent gives 2000
    // + 0.25 * 18000 = 6500, so the slider may go below the 10000 at which a saved 5000 opens.
    slider()->setPercent(25);
    box->sliderEvent(25);
    EXPECT_EQ(shown(), "6500");
    EXPECT_TRUE(harness.shot("buy-in-box.png"));
    ASSERT_TRUE(harness.tap("btn_ok"));
    EXPECT_THAT(buyIns(), testing::ElementsAre(testing::Pair(6500, 1)));
    EXPECT_EQ(stage::defaults::getString(SavedCarry::CountKey, ""), "6500");
    EXPECT_FALSE(harness.showing("btn_ok")) << "the box closed";
}

TEST_F(BuyInBox, OkWithAutomaticBuyInOffTellsTheServer)
{
    ASSERT_TRUE(open("8000", false));
    ASSERT_TRUE(harness.tap("btn_ok"));
    // The saved 8000 opens as 10000, and that carry is sent; the 0 is the flag for automatic
    // buy-in switched off.
    EXPECT_THAT(buyIns(), testing::ElementsAre(testing::Pair(10000, 0)));
    EXPECT_FALSE(stage::defaults::getBool(SavedCarry::AutoKey, true));
}

TEST_F(BuyInBox, CancelSendsTheCarryOnlyWithAutomaticBuyInOffAndSavesNothing)
{
    ASSERT_TRUE(open("15000", false));
    ASSERT_TRUE(harness.tap("btn_cancel"));
    EXPECT_THAT(buyIns(), testing::ElementsAre(testing::Pair(15000, 0)));
    // The fallback is true, so reading false proves that the setting is really stored.
    EXPECT_FALSE(stage::defaults::getBool(SavedCarry::AutoKey, true));

    ASSERT_TRUE(open("15000", true));
    ASSERT_TRUE(harness.tap("btn_close"));
    EXPECT_THAT(buyIns(), testing::IsEmpty());

    // A tap on the frame's bare edge is the box's; one beside the box cancels it.
    ASSERT_TRUE(open("15000", false));
    harness.tap(stage::Vec2{298, 390});
    EXPECT_THAT(buyIns(), testing::IsEmpty());
    EXPECT_TRUE(harness.showing("btn_ok"));
    harness.tap(stage::Vec2{40, 320});
    EXPECT_THAT(buyIns(), testing::ElementsAre(testing::Pair(15000, 0)));
    EXPECT_FALSE(harness.showing("btn_ok"));
}

TEST_F(BuyInBox, IsNotMadeOutsideARoom)
{
    room.inRoom = false;
    // Without a room create() returns null.
    EXPECT_FALSE(CAddBetMsgBoxView::create());
}

}
}
