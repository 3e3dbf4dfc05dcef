/*
 * Plays the scratch-card game through its real views, with the server's answers put straight on
 * the message bus. The fixture opens the mini-game lobby, and each test walks on from there to the
 * help page, the cards or the settlement. Strokes go to fixed window places, so they depend on the
 * layout of the cards.
 */
#include "Classes/UILayer/GameScreen.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "UILayer/MiniGame/ScratchCardItem.h"
#include "UILayer/MiniGame/ScratchCardView.h"

#include <stage/Button.h>
#include <stage/Label.h>

#include <cstring>

namespace
{

/// The mini-game lobby opened from the lobby, with the login server's answers delivered on the bus.
struct ScratchScreens : GameScreen
{
    ScratchScreens()
    {
        launch();
        // Enough for the set priced 5 in the first test and too little for the one priced 13 in
        // the second.
        CUserManager::instance()->getGlobalUserData().fTavoCoin = 12.5f;
        CDialogModule::instance()->createMiniGameLayer();
        harness.run(0.5);
    }
    ~ScratchScreens() override { CDialogModule::instance()->closeMiniGameLayer(); }

    void receive(std::uint16_t sub, Payload payload) { CMessageSubject::instance()->OnMessage({88, sub}, payload); }
    void buy(std::array<std::int32_t, ScratchCardCount> prizes)
    {
        CMD_GP_ScratchRet result{};
        result.cbResult = 1;
        // The length is that of the message's own array, so it must not exceed the
        // ScratchCardCount values in prizes, or the copy would read past them.
        std::memcpy(result.lPrize, prizes.data(), sizeof result.lPrize);
        receive(SUB_GP_SCRATCH_RESULT, Payload::of(result));
        harness.run(0.2);
    }
    /// A stroke across the prize of a card, from one end of its label to the other.
    void scratch(std::size_t card)
    {
        // Four cards to a row, 200 apart, with the second row 150 lower as y grows upwards. Card 5
        // gives x = 167 + 200 = 367 and y = 210 - 150 + 64 = 124, so its stroke runs from 371 to
        // 553.
        const float x = 167 + static_cast<float>(card % 4) * 200;
        const float y = 210 - static_cast<float>(card / 4) * 150 + 64;
        harness.drag({x + 4, y}, {x + 186, y});
    }
    std::string text(std::string_view name) { return showing(name) ? showing(name)->text() : "(none)"; }

    CMiniGameModule* module = CMiniGameModule::instance();
};

TEST_F(ScratchScreens, ASetIsScratchedThroughToItsSettlementAndTheNextCanBeBought)
{
    ASSERT_TRUE(harness.tap("btnScratch"));
    harness.run(0.3);
    receive(SUB_GP_SCRATCH_INFO, Payload::of(CMD_GP_ScratchInfo{5, 0}));
    EXPECT_EQ(text("tfTavoCount"), ViewRecipe::text("Scratch_Price") + ":5");
    harness.shot("scratch-help.png");

    buy({100, 500, 100, 100, 2000, 500, 100, 50});
    ASSERT_TRUE(module->getScratchCardView());
    const auto& cards = module->getScratchCardView()->cards();
    EXPECT_EQ(cards[1]->stripCount(), 3) << "one strip for each digit of 500";
    for (std::size_t card = 0; card < ScratchCardCount; ++card)
        scratch(card);
    harness.shot("scratch-cards.png");
    for (const CScratchCardItem* card : cards)
        EXPECT_TRUE(card->isRevealed());
    // Not the plain sum of the eight prizes, which is 3450: 700 is what two pairs of 100 and one
    // pair of 500 come to when each pair counts once.
    EXPECT_EQ(CMiniGameManager::instance()->getScratchAllRewardCount(), 700);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("\"700\"")) << "the win so far is shown";
    // The moves of the last stroke after the one that opened the last card end the game; the window follows later.
    harness.run(1.5);
    // The two runs bracket the delay: no window after 1.5 seconds, but one by 2.2.
    EXPECT_FALSE(module->getSettlementWin());
    harness.run(0.7);
    ASSERT_TRUE(module->getSettlementWin());
    EXPECT_EQ(text("tfWinCount"), "700");
    harness.shot("scratch-settlement.png");
    // A stroke over a finished game, with time for a late effect, must leave the close button
    // working.
    scratch(1);
    harness.run(3);

    ASSERT_TRUE(harness.tap("btnClose"));
    harness.run(0.3);
    EXPECT_FALSE(module->getScratchCardView());
    ASSERT_TRUE(module->getScratchHelp());
    EXPECT_TRUE(showing("btnToScratch")->enabled());
}

TEST_F(ScratchScreens, AStrokeBesideThePrizeRevealsNothingAndTooLittleTavoBuysNothing)
{
    ASSERT_TRUE(harness.tap("btnScratch"));
    harness.run(0.3);
    buy({0, 7, 7, 7, 7, 7, 7, 7});
    const auto& cards = module->getScratchCardView()->cards();
    // The prize of card 0 lies at y = 210 + 64 = 274; this stroke passes at 330.
    harness.drag({167 + 10, 210 + 120}, {167 + 180, 210 + 120});
    EXPECT_FALSE(cards[0]->isRevealed()) << "above the prize";
    // Ten units are enough here because a single digit makes a single strip.
    harness.drag({167 + 100, 210 + 64}, {167 + 110, 210 + 64});
    EXPECT_TRUE(cards[0]->isRevealed()) << "a prize of 0 has one strip";

    module->closeScratchLayer();
    // A price of 13 against the 12.5 held brings up the refusal text.
    receive(SUB_GP_SCRATCH_INFO, Payload::of(CMD_GP_ScratchInfo{13, 0}));
    ASSERT_TRUE(harness.tap("btnToScratch"));
    harness.run(0.3);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr(ViewRecipe::text("TaVo_Not_Enough")));
}

TEST_F(ScratchScreens, ClosingTheLobbyWithAPurchaseInFlightOpensNothingAndStillPays)
{
    ASSERT_TRUE(harness.tap("btnScratch"));
    harness.run(0.3);
    CUserManager::instance()->getGlobalUserData().lScore = 1000;
    CMD_GP_ScratchRet result{};
    result.cbResult = 1;
    result.lTotalWin = 300;
    // The help page goes before the answer comes, so the result finds no page to open cards from,
    // yet its lTotalWin must still be added: 1000 + 300 = 1300.
    module->closeScratchHelp();
    receive(SUB_GP_SCRATCH_RESULT, Payload::of(result));
    harness.run(0.2);
    EXPECT_FALSE(module->getScratchCardView());
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 1300);
    CDialogModule::instance()->closeMiniGameLayer();
    harness.run(0.5);
    EXPECT_FALSE(module->getMiniGameView());
}

TEST_F(ScratchScreens, TheBackKeyClosesTheMiniGameLobby)
{
    // Without this check the last one would also pass if the mini-game lobby had never opened.
    ASSERT_NE(showing("btnScratch"), nullptr);
    harness.back();
    harness.run(1);
    EXPECT_EQ(showing("btnScratch"), nullptr);
}

}
