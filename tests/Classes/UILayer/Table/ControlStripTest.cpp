// The table's control strip as the hand's records move it, on screen, with the records fed through the bus.
#include "../../LogicLayer/GameManager/GameTable.h"
#include "Harness.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "UILayer/Table/AddChipView.h"
#include "UILayer/Table/GameView.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Layer.h>
#include <stage/Scene.h>

#include <filesystem>

#include <unistd.h>

namespace table
{
namespace
{

// Feeds server records straight into the game and checks how the table view answers, with no
// server behind it. A record changes the game, the module passes that on to the view, and frames
// run by the harness carry the slides and flights to their end, so a test feeds, runs some time
// and then reads modes, heights and colours. Taps go the other way and are checked as the commands
// sent. The module and the director are shared single instances, set up before each test and taken
// down after it. Later fixtures and tests build on the same start, with the player in chair 3.
struct ControlStrip : GameTable
{
    ControlStrip()
    {
        // The folders come before the scene and the module, so that whatever these load or store
        // already goes to the right place.
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        stage::files::setStorageFolder(storage);
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
        auto* layer = stage::create<stage::Layer>();
        scene->addChild(layer);
        CGameModule::instance()->setRoot(layer);
        CGameModule::instance()->init();
        // The module has to be the only listener left, because centre cards are placed by a count
        // that moves once for each listener. With the fixture's own recorder still attached, the
        // count would move twice for a card.
        game->removeEventListener(&events);
        // These three are seated in the room only. A test that needs them on screen also has to
        // call actUserEnterGame for them.
        for (ChairId chair = 0; chair < 3; ++chair)
            room.seat(20000 + chair, chair, 2000, UserStatus::Playing);
        room.seat(OwnUser, 3, 2000, UserStatus::Playing);
        connect();
        game->actUserEnterGame(OwnUser, OwnTable, 3);
        harness.run(2); // the ring turns the player to the bottom
        // Dropped here because later checks compare the whole list of sent commands, which should
        // hold only what the test's own taps cause.
        sent();         // the option and the buy-in that the table sends when it opens
    }

    ~ControlStrip() override
    {
        // Taken down from the inside out: the view goes while its module lives, the module while
        // the director still runs, and the storage folder last.
        CGameModule::instance()->removeChildGameView();
        CGameModule::release();
        stage::Director::instance().end();
        std::filesystem::remove_all(storage);
    }

    CGameView* view() const { return CGameModule::instance()->get_m_gameView(); }
    stage::Widget* control(std::string_view name) const { return view()->getDisplayerLayer()->find(name); }
    float height(std::string_view name) const { return control(name)->position().y; }

    // Builds a bet by one chair that hands the turn to the next. The limits are the next chair's:
    // less is what a call costs him and max the most he can put in. When both are equal, as in
    // turn(0, 2000, 3, 1900, 1900), a call takes his whole stack.
    CMD_S_AddScore turn(ChairId acting, std::int32_t amount, ChairId next, std::int32_t less, std::int32_t max)
    {
        CMD_S_AddScore record = action(acting, amount, next);
        record.lTurnLessScore = less;
        record.lTurnMaxScore = max;
        record.lAddLessScore = 100;
        return record;
    }

    // The process id keeps test programs that run side by side out of each other's folder, which
    // the destructor deletes.
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("tavo-control-strip-" + std::to_string(getpid()));
    Harness harness;
    stage::Scene* scene = nullptr;
};

TEST_F(ControlStrip, TheOwnTurnBringsUpTheActionsAndAnotherTurnTheAutomaticChoices)
{
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->getChairItem(3)->position(), CChairItem::DisplayPositions[0]);
    EXPECT_EQ(view()->getControlMode(), ControlMode::Idle);

    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart()); // chair 3 acts first
    harness.run(0.5);
    EXPECT_EQ(view()->getControlMode(), ControlMode::OwnTurn);
    // Heights are compared exactly, so enough time must have run for the slide to finish.
    EXPECT_EQ(height("btn_fold"), CGameView::ShownY);
    EXPECT_EQ(height("chb_autoCall"), CGameView::HiddenY);
    EXPECT_TRUE(view()->getChairItem(3)->isTurnRunning());

    EXPECT_TRUE(harness.tap("btn_call"));
    EXPECT_THAT(sentCommands(), testing::ElementsAre("160/1"));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(3, 100, 0, 100, 2000));
    harness.run(1);
    EXPECT_EQ(view()->getControlMode(), ControlMode::OthersTurn);
    EXPECT_EQ(height("btn_fold"), CGameView::HiddenY);
    EXPECT_EQ(height("chb_autoCall"), CGameView::ShownY);
    EXPECT_TRUE(view()->getChairItem(0)->isTurnRunning());
    EXPECT_EQ(view()->getChairItem(3)->getRoundScore(), 100);
}

TEST_F(ControlStrip, AControlToldToHideWhileItComesInEndsHidden)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    // Other tests give the slide 0.5 seconds, so at 0.1 the move in is still going when the fold
    // starts the move out. If the first move won, the buttons would end at ShownY.
    harness.run(0.1); // the own turn's buttons are on their way in
    feed(MDM_GF_GAME, SUB_S_GIVE_UP, CMD_S_GiveUp{3, 0});
    harness.run(1);
    EXPECT_EQ(view()->getControlMode(), ControlMode::Idle);
    for (const char* name : {"btn_fold", "btn_call", "btn_raise", "btn_fixedValueRaise_1"})
        EXPECT_EQ(height(name), CGameView::HiddenY) << name;
    EXPECT_EQ(height("btnChange"), CGameView::ShownY);
}

TEST_F(ControlStrip, TheRaiseButtonComesBackWhenARaiseIsPossibleAgain)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    // Chair 0 goes all in for more than the player has: calling takes all his chips, so no raise.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(3, 100, 0, 100, 2000));
    // The player has 100 in, so matching 2,000 costs 1,900, which is also his maximum.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(0, 2000, 3, 1900, 1900));
    harness.run(1);
    ASSERT_EQ(view()->getControlMode(), ControlMode::OwnTurn);
    EXPECT_FALSE(control("btn_raise")->enabled());

    // A later turn with nothing to call, and chips enough to raise.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(3, 0, INVALID_CHAIR, 0, 0));
    // Nothing to call against a maximum of 1,900 leaves room to raise, so the button must not stay
    // disabled from the turn before.
    CMD_S_AddScore handOn = turn(0, 0, 3, 0, 1900);
    handOn.cbTurnOnly = 1;
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, handOn);
    harness.run(1);
    ASSERT_EQ(view()->getControlMode(), ControlMode::OwnTurn);
    EXPECT_TRUE(control("btn_raise")->enabled());
}

TEST_F(ControlStrip, AnAutomaticCallStandsOnlyForTheAmountItWasTickedFor)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(3, 100, 0, 100, 2000));
    harness.run(1);
    ASSERT_EQ(view()->getControlMode(), ControlMode::OthersTurn);
    sent();
    ASSERT_TRUE(harness.tap("chb_autoCall"));

    // Chair 0 raises to 300 before the player's turn: the box no longer stands, and the buttons come up.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(0, 300, 3, 200, 1900));
    harness.run(1);
    EXPECT_EQ(view()->getControlMode(), ControlMode::OwnTurn);
    EXPECT_THAT(sentCommands(), testing::IsEmpty());

    // Ticked again for 200, it calls at once on the next turn at that price.
    view()->setBtnVisible(ControlMode::OthersTurn);
    harness.run(0.5);
    ASSERT_TRUE(harness.tap("chb_autoCall"));
    // The strip was put back by hand with no new record, so the box was ticked at a price of 200.
    // This record asks 200 again, and the call goes out without a tap on btn_call.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(1, 300, 3, 200, 1900));
    harness.run(1);
    EXPECT_THAT(sentCommands(), testing::ElementsAre("160/1"));
    EXPECT_NE(view()->getControlMode(), ControlMode::OwnTurn);
}

TEST_F(ControlStrip, FixedRaisesAreSizedOnThePot)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart()); // blinds of 50 and 100: a pot of three cells
    // The first raise is the pot, 150. The other two are four and three cells of 50, not the 100
    // and 50 that two thirds and one third of this pot would give.
    EXPECT_EQ(view()->fixedRaises(), (std::array<std::int32_t, 3>{150, 200, 150}));
    // 850 on top of the blinds' 150 makes a pot of 1,000.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, turn(3, 850, 0, 750, 2000));
    EXPECT_EQ(game->getCenterScore(), 1000);
    // Now the shares of the pot count, rounded down: 2,000 / 3 gives 666 and 1,000 / 3 gives 333.
    EXPECT_EQ(view()->fixedRaises(), (std::array<std::int32_t, 3>{1000, 666, 333}));
}

TEST_F(ControlStrip, TheRaisePanelPicksAnAmountOrGoesAwayAndGivesTheButtonsBack)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    harness.run(0.5);
    ASSERT_TRUE(harness.tap("btn_raise"));
    auto* panel = dynamic_cast<CAddChipView*>(view()->getDisplayerLayer()->childByTag(CGameView::RaisePanelTag));
    ASSERT_TRUE(panel);
    EXPECT_EQ(view()->getControlMode(), ControlMode::RaisePanel);
    harness.run(0.5);

    // The arguments are the maximum, the minimum and the cell. The amount starts at the minimum,
    // and the preset buttons count in cells: ten cells of 100 make the first one 1,000. The
    // maximum itself is still usable.
    panel->setSliderValue(5000, 400, 100);
    EXPECT_EQ(panel->getAmount(), 400);
    const std::vector<bool> usable{true, true, true, false, false}; // 1K, 2K and 5K lie within 400 to 5,000
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(view()->getDisplayerLayer()->find(stage::format("btn_raise_%d", i))->enabled(), usable[i - 1]) << i;
    // The slider takes a percentage of the range: 400 + 50% of 4,600 = 2,700.
    panel->sliderEvent(50);
    EXPECT_EQ(panel->getAmount(), 2700);
    EXPECT_TRUE(harness.shot("raise-panel.png"));
    panel->sliderEvent(100);
    EXPECT_EQ(panel->getAmount(), 5000);

    harness.tap({300, 400}); // beside the panel
    harness.run(0.5);
    EXPECT_FALSE(view()->getDisplayerLayer()->childByTag(CGameView::RaisePanelTag));
    EXPECT_EQ(view()->getControlMode(), ControlMode::OwnTurn);
    EXPECT_THAT(sentCommands(), testing::IsEmpty());

    ASSERT_TRUE(harness.tap("btn_raise"));
    harness.run(0.5);
    ASSERT_TRUE(harness.tap("btn_raise_1")); // ten cells of 50
    // The amount travels as four bytes, lowest first: 0x01F4 is 500.
    EXPECT_THAT(sent(), testing::ElementsAre(testing::Pair("160/1", loopback::Bytes{0xF4, 0x01, 0, 0})));
    // No record was fed and no frame run since the tap, so the tap itself moves the strip on.
    EXPECT_EQ(view()->getControlMode(), ControlMode::OthersTurn);
}

/// The hand's end as the table shows it, with the others seated on screen too.
struct HandEnd : ControlStrip
{
    // The base constructor has already put the player on the table. The others must enter before
    // the hand starts, and the two seconds let the five centre cards arrive before a test feeds
    // the end.
    HandEnd()
    {
        for (ChairId chair = 0; chair < 3; ++chair)
            game->actUserEnterGame(20000 + chair, OwnTable, chair);
        feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
        feed(MDM_GF_GAME, SUB_S_SEND_CARD,
             CMD_S_SendCard{SEND_KIND_FIVE, INVALID_CHAIR, 5, {0x01, 0x11, 0x21, 0x31, 0x05}});
        harness.run(2);
    }

    // Chairs 0 and 1 win and chairs 2 and 3 lose, with net scores that add up to zero. Only the
    // showdown flag differs between callers, so a difference in what is lit comes from that flag.
    static CMD_S_GameEnd end(std::uint8_t showdown)
    {
        CMD_S_GameEnd record{};
        record.cbShowdown = showdown;
        record.lGameScore[0] = record.lGameScore[1] = 75;
        record.lGameScore[2] = record.lGameScore[3] = -75;
        for (ChairId chair = 0; chair < 4; ++chair)
        {
            // Chair 1 holds 0x33 and 0x13. The first of these is in his best five below, the
            // second is not.
            record.cbHandCardData[chair][0] = static_cast<std::uint8_t>(0x32 + chair);
            record.cbHandCardData[chair][1] = static_cast<std::uint8_t>(0x12 + chair);
        }
        std::ranges::copy(std::array<std::uint8_t, 5>{0x01, 0x11, 0x21, 0x05, 0x06}, record.cbEndCardData[0]);
        // The second winner plays his first hole card with four of the board.
        std::ranges::copy(std::array<std::uint8_t, 5>{0x33, 0x01, 0x11, 0x21, 0x31}, record.cbEndCardData[1]);
        record.cbCardType[0] = record.cbCardType[1] = 4;
        return record;
    }

    // Slots count from 0, while the pictures' names count from 1.
    stage::Color3 boardColor(int slot) const { return control(stage::format("img_poker_%d", slot + 1))->color(); }
};

TEST_F(HandEnd, ASplitPotPaysBothWinnersAndLightsTheSecondWinnersCards)
{
    feed(MDM_GF_GAME, SUB_S_GAME_END, end(1));
    harness.run(2);
    EXPECT_EQ(view()->getChairItem(1)->getVaildHand(), 1) << "his first hole card is among his best five";
    EXPECT_EQ(view()->getChairItem(0)->getVaildHand(), 0);
    const stage::Color3 lit{255, 255, 255}, dimmed{100, 100, 100};
    EXPECT_EQ(boardColor(0), lit);
    EXPECT_EQ(boardColor(3), lit);
    // The last centre card, 0x05, is in the first winner's five but not in the second's, and 0x31
    // is the reverse. Slot 3 lit and slot 4 dimmed therefore shows that the second winner's hand
    // decides.
    EXPECT_EQ(boardColor(4), dimmed);
    EXPECT_TRUE(harness.showing("img_poker_1")) << "cards are turned at a showdown";
    EXPECT_EQ(game->getCenterScore(), 0) << "the pot went to the winners";
    // A winner is paid his net score plus what he had put in: 75 + 0 for chair 0, and 75 + 50 for
    // chair 1, who posted the small blind.
    EXPECT_THAT(game->getWinChair(), testing::ElementsAre(testing::Pair(0, 75), testing::Pair(1, 125)));
}

TEST_F(HandEnd, AHandWonWithoutAShowdownLightsNoCards)
{
    feed(MDM_GF_GAME, SUB_S_GAME_END, end(0));
    harness.run(2);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(boardColor(slot), (stage::Color3{255, 255, 255})) << slot;
    EXPECT_EQ(game->getCenterScore(), 0);
}

TEST_F(ControlStrip, AShortAllInWinsTheMainPotAfterARunOutAndTheSidePotGoesToTheNextBestHand)
{
    // The big blind has only 500 in all; the others have 2,000 each.
    room.seat(20002, 2, 500, UserStatus::Playing);
    for (ChairId chair = 0; chair < 3; ++chair)
        game->actUserEnterGame(20000 + chair, OwnTable, chair);
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    harness.run(1);
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(3, 2000, 0, 2000));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(0, 2000, 1, 2000));
    // The blinds already on the table count: 50 + 1,950 makes 2,000 here, and 100 + 400 makes the
    // short stack's 500 in the next record.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(1, 1950, 2, 2000));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(2, 400, INVALID_CHAIR, 2000));
    harness.run(1);
    // Nobody can bet any more: the board is dealt out at once.
    feed(MDM_GF_GAME, SUB_S_SEND_CARD,
         CMD_S_SendCard{SEND_KIND_FIVE, INVALID_CHAIR, 5, {0x01, 0x11, 0x25, 0x36, 0x0B}});
    harness.run(2);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_TRUE(control(stage::format("img_poker_%d", slot + 1))->isVisible()) << "centre card " << slot;
    // Four players match the first 500, which gives 2,000, and three of them put in 1,500 more,
    // which gives 4,500: 6,500 in all.
    EXPECT_EQ(game->getCenterScore(), 500 * 4 + 1500 * 3);

    CMD_S_GameEnd end{};
    end.cbShowdown = 1;
    // The main pot of 2,000 to the short stack, the side pot of 4,500 to the player.
    end.lGameScore[0] = end.lGameScore[1] = -2000;
    // Net of his own stake: 2,000 won less 500 put in. The player's is 4,500 less 2,000.
    end.lGameScore[2] = 1500;
    end.lGameScore[3] = 2500;
    for (ChairId chair = 0; chair < 4; ++chair)
    {
        end.cbHandCardData[chair][0] = static_cast<std::uint8_t>(0x32 + chair);
        end.cbHandCardData[chair][1] = static_cast<std::uint8_t>(0x12 + chair);
        end.cbCardType[chair] = 2;
    }
    feed(MDM_GF_GAME, SUB_S_GAME_END, end);
    // Read before any frame runs, since the record alone settles who won what. The centre score is
    // checked only after the payout has had time to play.
    EXPECT_THAT(game->getWinChair(), testing::ElementsAre(testing::Pair(2, 2000), testing::Pair(3, 4500)));
    harness.run(3);
    EXPECT_EQ(game->getCenterScore(), 0) << "both pots were paid out";
    EXPECT_FALSE(control("lab_bmf_tableScore")->isVisible());
}

}
}
