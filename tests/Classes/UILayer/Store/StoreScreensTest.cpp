/*
 * Tests the store screen twice over: once as a whole game with servers and billing, once as a bare
 * grid fed with hand-written mall JSON. The first fixture buys by taps and then compares the
 * client's global user data with the account the server holds. The second parses goods into the
 * shared PayItemList and then tells the view to rebuild from it. Both reach the view through ui(),
 * which has none before the store opens and after it closes.
 */
#include "../GameScreen.h"

#include "../SteppedServers.h"
#include "Core/UIUnity.h"
#include "Core/VxJson.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "Platform/DataPool.h"
#include "Platform/PayItemList.h"
#include "UILayer/Common/ViewRecipe.h"
#include "UILayer/Store/StoreView.h"

#include <stage/Java.h>
#include <stage/Label.h>

#include <chrono>
#include <csignal>

namespace
{

using namespace std::chrono_literals;

/// The store against the practice servers in this process, with the Java layer's desktop billing, by taps alone.
struct StoreScreens : GameScreen
{
    // The servers are a member, so they are built before this body and their address can be used
    // at once. Waits are checked with EXPECT here because ASSERT returns from its function, which
    // a constructor does not allow.
    StoreScreens()
    {
        launchWithJava(servers.webAddress());
        EXPECT_TRUE(runUntil([&] { return harness.showing("btn_guestLogin"); }));
        harness.tap("btn_guestLogin");
        EXPECT_TRUE(runUntil([&] { return harness.showing("btn_playnow") && !ui().isLoadingShown(); }));
        // The first logon's daily reward and guide, which come just after the lobby, are not what these tests are
        // about.
        harness.run(0.5);
        CDialogModule::instance()->closeDailylogReward();
        CDialogModule::instance()->closeNewerGuide();
    }

    /// Lets what is under way settle: the web answer, the push and the Java callbacks.
    void settle()
    {
        // The predicate looks at elapsed real time and not at any state, so frames go on for 1.5
        // seconds and late answers get their chance to arrive.
        const auto end = std::chrono::steady_clock::now() + 1500ms;
        runUntil([&] { return std::chrono::steady_clock::now() > end; });
    }
    void openStore()
    {
        ASSERT_TRUE(harness.tap("btn_store"));
        // store() is null until the view exists, so it is tested before cellCount(); a count above
        // 0 means that the goods have come.
        ASSERT_TRUE(runUntil([&] { return store() && store()->cellCount() > 0 && !ui().isLoadingShown(); }));
        settle();
    }
    CStoreView* store() { return dynamic_cast<CStoreView*>(ui().getStoreView()); }
    std::string textOf(std::string_view name) { return showing(name) ? showing(name)->text() : std::string("(none)"); }
    // A copy of the server's record as it is now, so call it again after each purchase. It
    // dereferences the lookup and needs a user who is logged in.
    practice::Account account() { return *servers.accounts().byUser(CUserManager::instance()->getGlobalUserID()); }
    const GlobalUserData& me() { return CUserManager::instance()->getGlobalUserData(); }

    SteppedServers servers{TAVO_ASSETS_DIR};
};

TEST_F(StoreScreens, ChipsBoughtWithTavoAndTavoBoughtWithMoneyLeaveTheBalancesOfTheServer)
{
    openStore();
    EXPECT_EQ(store()->currentGroup(), 3) << "the premium currency's tab comes first";
    harness.shot("store-tavo.png");

    // Chips for premium currency, confirmed in the dialog.
    ASSERT_TRUE(harness.tap("chb_chips"));
    // Waiting for the group alone could let the tap reach a cell of the former tab; the count
    // shows that the new grid is filled.
    ASSERT_TRUE(runUntil([&] { return store()->currentGroup() == 1 && store()->cellCount() == 3; }));
    ASSERT_TRUE(harness.tap("button"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("btn_ok") != nullptr; }));
    harness.tap("btn_ok");
    // The chips rising ends this wait, but the exact comparisons come after settle(), when the
    // remaining updates have been handled.
    ASSERT_TRUE(runUntil([&] { return me().lScore > practice::AccountBook::kStartingChips; }));
    settle();
    EXPECT_EQ(me().lScore, account().chips);
    EXPECT_FLOAT_EQ(me().fTavoCoin, static_cast<float>(account().tavo));
    EXPECT_EQ(textOf("lab_userChips"), CUIUnity::longToUnitString(account().chips));
    harness.shot("store-chips-bought.png");
    // The tap's result is not checked, so the test goes on whether or not a dialog is still open.
    harness.tap("btn_ok");
    settle();

    // Premium currency for money, through the billing stand-in; a cancelled purchase changes nothing.
    ASSERT_TRUE(harness.tap("chb_vxCoins"));
    ASSERT_TRUE(runUntil([&] { return store()->currentGroup() == 3 && store()->cellCount() == 3; }));
    EXPECT_TRUE(stage::java::callStatic("com/vx/vizeduv/Desktop", "setPurchase", "(Ljava/lang/String;)V", "CANCEL"));
    // Read after the chips were paid for, so it is the baseline for both the cancelled and the
    // successful purchase.
    const float before = me().fTavoCoin;
    ASSERT_TRUE(harness.tap("button"));
    // A cancelled purchase changes no balance that could be waited for, so a fixed time has to
    // pass before the check.
    settle();
    EXPECT_FLOAT_EQ(me().fTavoCoin, before);
    EXPECT_FALSE(ui().isLoadingShown()) << "a cancelled purchase leaves no mask";

    EXPECT_TRUE(stage::java::callStatic("com/vx/vizeduv/Desktop", "setPurchase", "(Ljava/lang/String;)V", "SUCCEED"));
    ASSERT_TRUE(harness.tap("button"));
    ASSERT_TRUE(runUntil([&] { return me().fTavoCoin > before; }));
    settle();
    EXPECT_FLOAT_EQ(me().fTavoCoin, static_cast<float>(account().tavo));
    EXPECT_GE(me().fTavoCoin, before + 100);
    EXPECT_FALSE(ui().isLoadingShown());
}

TEST_F(StoreScreens, ClosingTheStoreWithTheMallInFlightIsSafe)
{
    ASSERT_TRUE(harness.tap("btn_store"));
    // One frame lets the tap be handled; the store is then closed before settle() gives the mall's
    // answer time to come in.
    harness.frame();
    ui().CloseStore();
    settle();
    EXPECT_EQ(ui().getStoreView(), nullptr);
    EXPECT_FALSE(ui().isLoadingShown());
}

}

namespace
{

/// The store fed with mall answers directly, without servers.
struct StoreGrid : GameScreen
{
    StoreGrid()
    {
        launch();
        ui().ShowStore();
        harness.run(0.3);
    }
    // Runs before the base destructor, so the store closes while the game is still up.
    ~StoreGrid() override { ui().CloseStore(); }

    // Takes the goods as comma-separated JSON objects without the outer brackets. The list must be
    // parsed before didGetPayItemList(), since the view builds its cells from it.
    void mallAnswer(const std::string& goods)
    {
        VxJson parsed;
        ASSERT_TRUE(parsed.loadContent(R"({"data": {"group": [{"goods_group_id": 1}, {"goods_group_id": 3}],
                                           "goods": [)" +
                                       goods + "]}}"));
        DataPool::getInstance()->get<PayItemList>()->parse(parsed.getValue("data"));
        store()->didGetPayItemList();
        harness.run(0.2);
    }
    CStoreView* store() { return dynamic_cast<CStoreView*>(ui().getStoreView()); }
};

TEST_F(StoreGrid, ACellKeepsItsGoodsWhenALaterAnswerReplacesTheMall)
{
    // One coin against a price of 5: to show the message about too little Tavo, the tap must still
    // read the price from the cell's own record.
    CUserManager::instance()->getGlobalUserData().fTavoCoin = 1;
    mallAnswer(R"({"game_goods_id": 3000, "goods_group_id": 3, "game_goods_type": 2, "price": 5,
                   "game_goods_title": "Big"}, {"game_goods_id": 7, "goods_group_id": 3, "game_goods_type": 2,
                   "price": 5, "game_goods_title": "Small"})");
    ASSERT_EQ(store()->cellCount(), 2u);
    // The grid on the screen is the old one until a tab is chosen again; its records must outlive the list.
    VxJson later;
    ASSERT_TRUE(later.loadContent(R"({"data": {"group": [], "goods": []}})"));
    DataPool::getInstance()->get<PayItemList>()->parse(later.getValue("data"));
    ASSERT_TRUE(harness.tap("button"));
    harness.run(0.3);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr(ViewRecipe::text("noenoughtavo")));
}

TEST_F(StoreGrid, GoodsIdsOfAThousandAndMoreKeepToTheirOwnCells)
{
    // Goods 1000's description tag, 5000, is goods 0's panel tag: each cell must turn its own card.
    mallAnswer(R"({"game_goods_id": 0, "goods_group_id": 3, "price": 1, "game_goods_title": "Zero"},
                  {"game_goods_id": 1000, "goods_group_id": 3, "price": 1, "game_goods_title": "Thousand"})");
    ASSERT_EQ(store()->cellCount(), 2u);
    ASSERT_TRUE(harness.tap("btnmsg"));
    // Gives the card time to finish turning before the widgets are counted.
    harness.run(0.8);
    const std::string widgets = harness.widgets();
    const auto count = [&](std::string_view name) {
        std::size_t found = 0;
        for (auto at = widgets.find(name); at != std::string::npos; at = widgets.find(name, at + 1))
            ++found;
        return found;
    };
    // The closing quote is part of the search text; without it "button" would also match
    // "buttondes" and the counts would be wrong.
    EXPECT_EQ(count("\"name\":\"buttondes\""), 1u) << "one card shows its back";
    EXPECT_EQ(count("\"name\":\"button\""), 1u) << "the other still shows its front";
}

}
