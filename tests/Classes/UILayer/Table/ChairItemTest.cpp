// One seat on screen: its bets, its cards and its turn ring, which folds and at last stands up a player who lets his
// turns run out.
#include "UILayer/Table/ChairItem.h"
#include "../../LogicLayer/GameManager/GameTable.h"
#include "Harness.h"

#include <stage/Director.h>
#include <stage/Files.h>
#include <stage/Scene.h>

namespace table
{
namespace
{

// Two playing seats at one table: the player's own in chair 3 with 2000 chips and another's in
// chair 5 with 400. A turn lasts 15 seconds, and both seats report the end of a control to the
// same counter.
struct Seat : GameTable
{
    Seat()
    {
        stage::files::setAssetFolders({TAVO_ASSETS_DIR});
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
        room.seat(OwnUser, 3, 2000, UserStatus::Playing);
        room.seat(20000, 5, 400, UserStatus::Playing);
        room.server.wTurnTime = 15;
        connect();
        own = addSeat(OwnUser);
        other = addSeat(20000);
    }

    // Ends the scene while the harness and the table of the base class still exist.
    ~Seat() override { stage::Director::instance().end(); }

    CChairItem* addSeat(std::uint32_t user)
    {
        CChairItem* seat = CChairItem::create();
        EXPECT_TRUE(seat);
        seat->initChairUser(room.user(user));
        seat->setTableID(OwnTable);
        seat->setTimedOutCallBack([this] { ++controlsEnded; });
        scene->addChild(seat);
        return seat;
    }

    /// A turn with that many seconds left, run out to its end.
    void timeOut(CChairItem* seat)
    {
        // 16 seconds of frames outlast the 15 of a whole turn, so the ring is sure to reach its
        // end.
        seat->beginChairCtrl();
        harness.run(16);
    }

    Harness harness;
    stage::Scene* scene = nullptr;
    CChairItem* own = nullptr;
    CChairItem* other = nullptr;
    int controlsEnded = 0;
};

TEST_F(Seat, TheRingStartsFromTheTimeLeftAndRunsDownOverTheTurnTime)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart()); // a whole turn left
    own->beginChairCtrl();
    EXPECT_FLOAT_EQ(own->getTurnPercent(), 100);
    own->updatePlayTimer(0.25f);
    EXPECT_FLOAT_EQ(own->getTurnPercent(), 100) << "a stalled frame is dropped";
    // 0.15 seconds is 1 percent of the 15-second turn, so the ring goes from 100 to 99.
    own->updatePlayTimer(1.5f / 10);
    EXPECT_FLOAT_EQ(own->getTurnPercent(), 99);

    // A player who comes back in the middle of a turn gets the time left from the scene message: 6
    // of 15 seconds is 40 percent.
    CMD_S_StatusPlay scene{};
    scene.wLeftTime = 6;
    scene.wCurrentUser = 3;
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{GAME_STATUS_PLAYING, 0});
    feed(MDM_GF_FRAME, SUB_GF_SCENE, scene);
    own->beginChairCtrl();
    EXPECT_FLOAT_EQ(own->getTurnPercent(), 40);
    harness.run(0.5);
    // Half a second takes off 3.33 percent; the tolerance allows for the time being counted in
    // whole frames.
    EXPECT_NEAR(own->getTurnPercent(), 40 - 0.5 * 100 / 15, 1);
}

TEST_F(Seat, TheRingTurnsFromGreenThroughYellowToRed)
{
    struct Case
    {
        float percent;
        stage::Color3 color;
    };
    // In the upper half red rises while green stays full, and in the lower half green falls while
    // red stays full. 75 percent is halfway through the first, so red is 127.
    for (const Case& c : {Case{100, {0, 255, 0}}, Case{75, {127, 255, 0}}, Case{50, {255, 255, 0}},
                          Case{25, {255, 127, 0}}, Case{0, {255, 0, 0}}})
        EXPECT_EQ(CChairItem::ringColor(c.percent), c.color) << c.percent;
}

TEST_F(Seat, ThreeOwnTimeOutsInARowFoldEachTimeAndThenStandThePlayerUp)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    timeOut(own);
    timeOut(own);
    // Each check sees only the commands sent since the one before. "160/2" is the fold, sent once
    // for each turn that ran out.
    EXPECT_THAT(sentCommands(), testing::ElementsAre("160/2", "160/2"));
    EXPECT_EQ(own->getTimeOutCount(), 2);

    // Acting in between ends the run.
    own->beginChairCtrl();
    own->endChairCtrl();
    // Ending the control before the time is up sets the count back to 0, so three more time-outs
    // are needed.
    EXPECT_EQ(own->getTimeOutCount(), 0);
    timeOut(own);
    timeOut(own);
    EXPECT_THAT(sentCommands(), testing::ElementsAre("160/2", "160/2"));

    timeOut(own);
    // The third time-out in a row still folds first and then sends "8/2" to stand the player up.
    EXPECT_THAT(sentCommands(), testing::ElementsAre("160/2", "8/2"));
    // Two, two and one time-outs make 5; the control ended by hand in between is not counted.
    EXPECT_EQ(controlsEnded, 5);
    EXPECT_TRUE(own->isTurnRunning()) << "the ring waits at 0 for the look-on answer";
}

TEST_F(Seat, AnotherPlayersTimeOutsSendNothing)
{
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    // Four turns are more than the three that would stand the own player up, so a count kept for
    // the wrong seat would show.
    for (int turn = 0; turn < 4; ++turn)
        timeOut(other);
    EXPECT_THAT(sentCommands(), testing::IsEmpty());
    EXPECT_EQ(controlsEnded, 0);
    EXPECT_FALSE(other->isTurnRunning());
}

TEST_F(Seat, BetsComeOffTheChipsShownAndOnlyWhatTheSeatHas)
{
    EXPECT_EQ(other->getCurrentScore(), 400);
    EXPECT_FALSE(other->runAddScore(0));
    // A refused bet takes nothing off, which is why the full 400 can still be bet next.
    EXPECT_FALSE(other->runAddScore(401));
    EXPECT_TRUE(other->runAddScore(400));
    EXPECT_EQ(other->getCurrentScore(), 0);
    EXPECT_EQ(other->getRoundScore(), 400);
    // Moving the bet to the centre clears the round's score of this seat.
    other->runScoreToCenter({0, 0});
    EXPECT_EQ(other->getRoundScore(), 0);
}

TEST_F(Seat, DealtCardsFillTheFirstFaceThenTheSecondAndTheValidHandCodeIsKept)
{
    own->updateChairState(ChairItemState::Restart);
    // The high half of a card's byte is the first number in the picture's name and the low half
    // the second: 0x31 is card_3_1 and 0x0D is card_0_13.
    own->sendPoker(0x21, 0);
    own->sendPoker(0x0D, 0);
    own->sendPoker(0x31, 0);
    harness.run(0.5);
    EXPECT_TRUE(harness.showing("img_poker_1"));
    EXPECT_EQ(harness.showing("img_poker_1")->picture(), "ui/tables/pokers/card_3_1.png") << "a third card: face 1";
    EXPECT_EQ(harness.showing("img_poker_2")->picture(), "ui/tables/pokers/card_0_13.png");
    // 7 is no valid hand code, so it is ignored and the value stays 0.
    own->setVaildHand(7);
    EXPECT_EQ(own->getVaildHand(), 0);
}

}
}
