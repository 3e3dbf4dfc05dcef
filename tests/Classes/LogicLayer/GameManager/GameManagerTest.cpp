/*
 * Drives the table's game manager with server records, user events and player requests, and checks
 * what it tells its listener, what it stores and what it sends. Records enter through feed() and
 * the message bus; the reactions come back as lines in events, as getter values or as packets at
 * the loopback server. take(), sent() and sentCommands() hand over what has gathered and start
 * afresh, so preparation is followed by a take() that throws its lines away. Tests that read
 * packets need connect() first. State adds up within a test, so the order of the feeds matters.
 */
#include "GameTable.h"

namespace table
{
namespace
{

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// The story prints cards in decimal, so 0x31 appears as 49 and 0x2D as 45 in the expected lines.
constexpr std::uint8_t AceOfSpades = 0x31, KingOfHearts = 0x2D, TwoOfClubs = 0x02;

/// Four players: chairs 0 to 2 and the player at chair 3, each with 2000 chips at the table.
struct Hand : GameTable
{
    // The GameTable constructor has already run, so the manager holds the room before anyone sits
    // down. Chairs 4 to 7 stay empty, which lets the tests see that empty chairs get no cards.
    Hand()
    {
        for (ChairId chair = 0; chair < 3; ++chair)
            room.seat(20000 + chair, chair, 2000);
        room.seat(OwnUser, 3, 2000, UserStatus::Playing);
    }

    void start()
    {
        CMD_S_GameStart record = handStart();
        record.cbHandCardData[3][0] = AceOfSpades;
        record.cbHandCardData[3][1] = KingOfHearts;
        // Chair 1 gets a real card in the record so that the deal can prove it is hidden: its line
        // must read "card 1 1 0", not "card 1 1 2".
        record.cbHandCardData[1][0] = TwoOfClubs;
        feed(MDM_GF_GAME, SUB_S_GAME_START, record);
    }
};

TEST_F(Hand, AStartPostsTheBlindsAndDealsTheOwnCardsFaceUpAndTheOthersFaceDown)
{
    // Fills the board before the hand begins; without it the last check, that card 4 is 0 after
    // the start, would hold trivially.
    feed(MDM_GF_GAME, SUB_S_SEND_CARD, CMD_S_SendCard{SEND_KIND_FIVE, 1, 5, {1, 2, 3, 4, 5}});
    events.take();
    start();
    // The deal goes round the taken chairs twice, one card at a time, and chair 3 alone shows
    // faces. The pot event still says 0 although getCenterScore() already counts the blinds, 50 +
    // 100 = 150.
    EXPECT_THAT(events.take(), ElementsAre("start", "card 0 1 0", "card 1 1 0", "card 2 1 0", "card 3 1 49",
                                           "card 0 1 0", "card 1 1 0", "card 2 1 0", "card 3 1 45", "pot 0"));
    EXPECT_EQ(game->getTableScore(1), 50);
    EXPECT_EQ(game->getTableScore(2), 100);
    EXPECT_EQ(game->getCenterScore(), 150);
    EXPECT_EQ(game->getGameStatus(), GAME_STATUS_PLAYING);
    EXPECT_EQ(game->getRemainTime(), 15);
    EXPECT_EQ(game->get_m_cbPlayStatus(5), 0) << "nobody sits there";
    // The big blind comes off what is left at chair 2, 2000 - 100 = 1900, while the current score
    // stays at the 2000 the chair sat down with.
    EXPECT_EQ(game->getLeafScore(2), 1900);
    EXPECT_EQ(game->getChairUserCurrentScore(2), 2000);
    EXPECT_EQ(game->getGameCenterCard(4), 0) << "the last hand's board is gone";
}

TEST_F(Hand, ActionsAreToldAsChecksCallsRaisesAndAllIns)
{
    start();
    // Seating user 20000 again replaces the stack of 2000 by 300, so that the later bet of 300 is
    // the whole stack and is told as "allin".
    room.seat(20000, 0, 300);
    events.take();
    struct Case
    {
        CMD_S_AddScore record;
        std::string told;
    };
    // Chair 0 and amount 0 would otherwise look like a check; with cbTurnOnly set, the record must
    // be told as "next" alone.
    const auto turnOnly = [] {
        CMD_S_AddScore record = action(0, 0, 1);
        record.cbTurnOnly = 1;
        return record;
    }();
    // The cases form one running hand and cannot be reordered. The fourth argument is the highest
    // bet before the action: chair 1 has 50 in and adds 50, which reaches 100 and is a call; chair
    // 3 has 100 in and adds 400, which makes 500 against 200 and is a raise.
    const std::vector<Case> cases{
        {action(3, 100, 0, 100), "call 3 100"},
        {action(1, 50, 2, 100), "call 1 50"},
        // The big blind puts in another big blind: the amount equals the highest bet, yet it is a raise.
        {action(2, 100, 3, 100), "raise 2 100"},
        {action(3, 400, 1, 200), "raise 3 400"},
        {action(0, 300, 1, 500), "allin 0 300"},
        {action(1, 0, 2, 500), "check 1"},
        {turnOnly, "next"},
    };
    for (const Case& c : cases)
    {
        feed(MDM_GF_GAME, SUB_S_ADD_SCORE, c.record);
        EXPECT_THAT(events.take(), ElementsAre(c.told)) << c.told;
    }
    // Chair 3 called 100 and then raised by 400, so its bets in this round add up to 500.
    EXPECT_EQ(game->getTableScore(3), 500);
    EXPECT_EQ(game->getTotalScore(0), 300);
    EXPECT_EQ(game->getCenterScore(), 150 + 100 + 50 + 100 + 400 + 300);
    EXPECT_EQ(game->getAddScoreUser(), 0);
}

TEST_F(Hand, ClosingARoundClearsTheRoundBetsAndTheFirstBetOfTheNextIsARaise)
{
    start();
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(3, 100, 1, 100));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(1, 50, 2, 100));
    events.take();
    // INVALID_CHAIR as the next chair means that nobody is to act, which closes the round. The pot
    // told is 150 from the blinds + 100 + 50 = 300, and the highest bet drops to 0 even though
    // this record still carries 100.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(2, 0, INVALID_CHAIR, 100));
    EXPECT_THAT(events.take(), ElementsAre("check 2", "round", "pot 300"));
    EXPECT_EQ(game->getMaxTableScore(), 0);
    EXPECT_EQ(game->getCurrentChairId(), INVALID_CHAIR);
    // The total covers the whole hand, so the big blind's 100 survives the end of the round that
    // clears the round bets.
    EXPECT_EQ(game->getTotalScore(2), 100);

    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(1, 100, 2, 0));
    EXPECT_THAT(events.take(), ElementsAre("raise 1 100"));
}

TEST_F(Hand, TheAmountToCallIsDerivedFromTheHighestBetWhenAnotherChairIsToAct)
{
    start();
    // Chair 1 acts next with 50 already in, hence the server's 300 - 50 = 250. That figure is no
    // use to chair 3, which has nothing in and must see 300 - 0 = 300.
    CMD_S_AddScore raise = action(0, 300, 1, 300);
    raise.lTurnLessScore = 250; // the small blind's amount to call
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, raise);
    EXPECT_EQ(game->getTurnLessScore(), 300) << "the player at chair 3 has put in nothing";

    raise = action(2, 0, 3, 300);
    // 280 differs on purpose from the 300 that the manager would derive itself, so the check can
    // tell which of the two was taken.
    raise.lTurnLessScore = 280;
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, raise);
    EXPECT_EQ(game->getTurnLessScore(), 280) << "the player's own turn takes the server's amount";
}

TEST_F(Hand, AFoldClearsTheFoldersBetsButNotThePot)
{
    start();
    events.take();
    // Chair 2 has the big blind of 100 in. The fold sets its round bet, total and play status to
    // 0, but those 100 chips stay counted in the pot of 150.
    feed(MDM_GF_GAME, SUB_S_GIVE_UP, CMD_S_GiveUp{2, 0});
    EXPECT_THAT(events.take(), ElementsAre("fold 2"));
    EXPECT_EQ(game->getTableScore(2), 0);
    EXPECT_EQ(game->getTotalScore(2), 0);
    EXPECT_EQ(game->getCenterScore(), 150);
    EXPECT_EQ(game->get_m_cbPlayStatus(2), 0);
}

TEST_F(Hand, CentreCardsAreRevealedByKindAndCount)
{
    struct Case
    {
        std::uint8_t kind, count;
        std::vector<std::string> told;
    };
    // Chair 8 with kind 3 marks a board card in the story. For SEND_KIND_STREET the count picks
    // the cards: 3 shows the first three, 4 the fourth, 5 the fifth, and 9 still ends at the
    // fifth. SEND_KIND_FIVE with a count of 4 shows no card, yet the round is told in each case.
    const std::vector<Case> cases{
        {SEND_KIND_STREET, 3, {"card 8 3 1", "card 8 3 2", "card 8 3 3", "round"}},
        {SEND_KIND_STREET, 4, {"card 8 3 4", "round"}},
        {SEND_KIND_STREET, 5, {"card 8 3 5", "round"}},
        {SEND_KIND_FIVE, 5, {"card 8 3 1", "card 8 3 2", "card 8 3 3", "card 8 3 4", "card 8 3 5", "round"}},
        {SEND_KIND_TURN_AND_RIVER, 5, {"card 8 3 4", "card 8 3 5", "round"}},
        {SEND_KIND_RIVER, 5, {"card 8 3 5", "round"}},
        {SEND_KIND_RIVER + 1, 5, {"card 8 3 5", "round"}},
        {SEND_KIND_FIVE, 4, {"round"}},
        {SEND_KIND_STREET, 9, {"card 8 3 5", "round"}},
    };
    for (const Case& c : cases)
    {
        // The count of shown cards is kept between records, so it goes back to 0 before each case;
        // otherwise the check below would see the sum of the cases.
        game->Set_m_iSeqCenterCard(0);
        feed(MDM_GF_GAME, SUB_S_SEND_CARD, CMD_S_SendCard{c.kind, 1, c.count, {1, 2, 3, 4, 5}});
        EXPECT_EQ(events.take(), c.told) << int{c.kind} << " " << int{c.count};
        // The last line told is "round" and not a card, hence the - 1: five cards give six lines
        // and a count of 5.
        EXPECT_EQ(game->Get_m_iSeqCenterCard(), static_cast<int>(c.told.size()) - 1);
    }
    EXPECT_EQ(game->getGameCenterCard(4), 5);
}

TEST_F(Hand, EachCentreCardEventSeesTheCountRaisedForIt)
{
    // Inherits from StoryListener to have the other events handled, and reads the manager's count
    // from inside the card event, which a story read afterwards could not show.
    struct Counter : StoryListener
    {
        void actSendCard(ChairId, CardKind, std::uint8_t) override { seen.push_back(game->Get_m_iSeqCenterCard()); }
        CGameManager* game = CGameManager::instance();
        std::vector<int> seen;
    } counter;
    game->removeEventListener(&events);
    game->addEventListener(&counter);
    feed(MDM_GF_GAME, SUB_S_SEND_CARD, CMD_S_SendCard{SEND_KIND_STREET, 1, 3, {1, 2, 3}});
    // A count raised once for the whole record would give 3, 3, 3, and one raised after the event
    // 0, 1, 2.
    EXPECT_THAT(counter.seen, ElementsAre(1, 2, 3));
}

TEST_F(Hand, TheEndSortsWinnersAndReturnedBetsAndSaysReadyFiveSecondsLater)
{
    connect();
    start();
    // Hand bets of 100 at chair 2, 100 at chair 3, 200 at chair 0 and 100 at chair 1.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(3, 100, 0, 100));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(0, 200, 1, 100));
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(1, 50, 2, 200));
    events.take();
    // The own user was seated as Playing, and in that status the timer sends nothing, as the next
    // test shows. Sitting must be set before the end record and the wait.
    room.users[OwnUser].cbUserStatus = static_cast<std::uint8_t>(UserStatus::Sitting);

    CMD_S_GameEnd end{};
    end.cbShowdown = 1;
    end.lGameScore[2] = 300;
    end.lGameScore[3] = -100;
    end.lGameScore[0] = -150;
    end.lGameScore[1] = -50;
    end.cbCardType[2] = 7;
    end.cbHandCardData[0][0] = 0x4E; // no card
    end.cbHandCardData[0][1] = AceOfSpades;
    feed(MDM_GF_GAME, SUB_S_GAME_END, end);
    // Chairs 0 to 7 each get a result, the empty ones with zeros, and "end" comes last. The third
    // number is 1 for the chair with a gain.
    EXPECT_THAT(events.take(),
                ElementsAre("result 0 -150 0 0", "result 1 -50 0 0", "result 2 300 1 7", "result 3 -100 0 0",
                            "result 4 0 0 0", "result 5 0 0 0", "result 6 0 0 0", "result 7 0 0 0", "end"));
    // The winner is listed with the gain plus the own bet, 300 + 100 = 400.
    EXPECT_THAT(game->getWinChair(), ElementsAre(Pair(2, 400)));
    // A loser gets back what was bet but not lost: chair 0 has 200 - 150 = 50 and chair 1 has 100
    // - 50 = 50. Chair 3 lost its full 100, so it has no entry.
    EXPECT_THAT(game->getReturnScoreChair(), ElementsAre(Pair(0, 50), Pair(1, 50)));
    EXPECT_FALSE(game->getForceExitTag());
    EXPECT_TRUE(game->getEndFlag());
    EXPECT_EQ(game->getGameStatus(), GAME_STATUS_FREE);
    EXPECT_EQ(game->getHandCardData(0, 0), 0) << "a byte that is no card shows no face";
    EXPECT_EQ(game->getHandCardData(0, 1), AceOfSpades);

    // Stops one millisecond short of the five seconds and then completes them, which pins the
    // delay from both sides.
    clock.advance(4999ms);
    TimerMgr::instance()->processTimer();
    EXPECT_THAT(sentCommands(), IsEmpty());
    clock.advance(1ms);
    TimerMgr::instance()->processTimer();
    EXPECT_THAT(sentCommands(), ElementsAre("161/2"));

    game->clearGameEndScore();
    EXPECT_EQ(game->getCenterScore(), 0);
    EXPECT_EQ(game->getTotalScore(0), 0);
}

TEST_F(Hand, TheReadyTimerSaysNothingToAWatcherAPlayerOrAfterLeavingTheRoom)
{
    connect();
    // Runs a full end of hand and the five seconds after it, and returns what was sent, so each
    // call below starts a new wait under changed conditions.
    const auto endAndWait = [this] {
        feed(MDM_GF_GAME, SUB_S_GAME_END, CMD_S_GameEnd{});
        clock.advance(5s);
        TimerMgr::instance()->processTimer();
        return sentCommands();
    };
    EXPECT_THAT(endAndWait(), IsEmpty()) << "still playing";
    EXPECT_TRUE(game->getForceExitTag());
    room.users[OwnUser].cbUserStatus = static_cast<std::uint8_t>(UserStatus::LookingOn);
    EXPECT_THAT(endAndWait(), IsEmpty());
    // Back to Sitting, the status that does send ready, so that being out of the room is the one
    // reason left for silence.
    room.users[OwnUser].cbUserStatus = static_cast<std::uint8_t>(UserStatus::Sitting);
    room.inRoom = false;
    EXPECT_THAT(endAndWait(), IsEmpty());
    // The room comes back before the user is erased, so that the missing user data alone has to
    // keep the timer quiet.
    room.inRoom = true;
    room.users.erase(OwnUser);
    EXPECT_THAT(endAndWait(), IsEmpty());
}

TEST_F(Hand, LeavingOrWatchingAtTheOwnChairCancelsTheReadyTimer)
{
    connect();
    room.users[OwnUser].cbUserStatus = static_cast<std::uint8_t>(UserStatus::Sitting);
    feed(MDM_GF_GAME, SUB_S_GAME_END, CMD_S_GameEnd{});
    // The test room does not change the user's status on leaving: it stays Sitting, and a timer
    // that was still running would send "161/2" after the five seconds.
    EXPECT_TRUE(game->onRequestLeave());
    EXPECT_THAT(sentCommands(), ElementsAre("8/4", "7/1"));
    clock.advance(5s);
    TimerMgr::instance()->processTimer();
    EXPECT_THAT(sentCommands(), IsEmpty());

    feed(MDM_GF_GAME, SUB_S_GAME_END, CMD_S_GameEnd{});
    game->actUserLookOn(OwnTable, 2);
    EXPECT_THAT(events.take(), testing::Contains("lookon 3 2"));
    // Chair 3 is the own chair. The earlier event for chair 2 is passed on to the listener like
    // any other.
    game->actUserLookOn(OwnTable, 3);
    clock.advance(5s);
    TimerMgr::instance()->processTimer();
    EXPECT_THAT(sentCommands(), IsEmpty());

    EXPECT_TRUE(game->onRequestExit());
    EXPECT_THAT(sentCommands(), ElementsAre("8/3", "7/1"));
}

TEST_F(Hand, ASnapshotShowsTheHandInProgress)
{
    room.users[OwnUser].cbUserStatus = static_cast<std::uint8_t>(UserStatus::LookingOn);
    // The status must come before the scene, because a scene is accepted only if it suits the
    // status in force.
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{GAME_STATUS_PLAYING, 0});
    CMD_S_StatusPlay scene{};
    scene.lCellScore = 50;
    scene.lTableScore[0] = 200;
    scene.lTableScore[2] = 100;
    scene.lTotalScore[0] = 300;
    scene.lCenterScore = 600;
    scene.wCurrentUser = 2;
    scene.wLeftTime = 9;
    scene.wDealerUser = 1;
    scene.cbPlayStatus[0] = scene.cbPlayStatus[2] = scene.cbPlayStatus[3] = 1;
    scene.cbBalanceCount = 2;
    // Four cards that are not 0 give four board lines and a count of 4, although cbBalanceCount is
    // 2.
    std::ranges::copy(std::array<std::uint8_t, 5>{1, 2, 3, 4, 0}, scene.cbCenterCardData);
    scene.cbHandCardData[0] = AceOfSpades;
    scene.cbHandCardData[1] = 0xF1; // no card
    feed(MDM_GF_FRAME, SUB_GF_SCENE, scene);
    // Chair 1 is taken but has no play status, so it gets no cards. 0xF1 is no card and shows as
    // 0. The standing bets are told as raises, and "next" closes the story.
    EXPECT_THAT(events.take(), ElementsAre("card 0 1 0", "card 2 1 0", "card 3 1 49", "card 0 1 0", "card 2 1 0",
                                           "card 3 1 0", "card 8 3 1", "card 8 3 2", "card 8 3 3", "card 8 3 4",
                                           "raise 0 200", "raise 2 100", "dealer 1", "pot 900", "next"));
    EXPECT_EQ(game->getRemainTime(), 9);
    EXPECT_EQ(game->getMeChairID(), 3);
    EXPECT_EQ(game->Get_m_iSeqCenterCard(), 4);

    // With a balance count of 0 no board card is told, although the array still holds four. Dealer
    // 9 is off the table, so the earlier dealer 1 stays.
    scene.cbBalanceCount = 0;
    scene.wDealerUser = 9;
    feed(MDM_GF_FRAME, SUB_GF_SCENE, scene);
    const auto told = events.take();
    EXPECT_EQ(std::ranges::count_if(told, [](const std::string& line) { return line.starts_with("card 8"); }), 0);
    EXPECT_THAT(told, testing::Not(testing::Contains("dealer 9")));
    EXPECT_EQ(game->get_m_wDealer(), 1);
}

TEST_F(Hand, RecordsOfTheWrongSizeOrWithChairsOffTheTableAreDropped)
{
    start();
    events.take();
    const std::vector<std::uint8_t> shortBytes(5), longBytes(200);
    for (std::uint16_t sub : {SUB_S_GAME_START, SUB_S_ADD_SCORE, SUB_S_GIVE_UP, SUB_S_SEND_CARD, SUB_S_GAME_END})
    {
        feed(MDM_GF_GAME, sub, shortBytes);
        feed(MDM_GF_GAME, sub, longBytes);
    }
    CMD_S_GameStart start = handStart();
    // Chairs run from 0 to 7, so 8 is the first number that is off the table.
    start.wBigBlindUser = 8;
    feed(MDM_GF_GAME, SUB_S_GAME_START, start);
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(9, 100, 1));
    // INVALID_CHAIR is accepted as the next chair when a round closes, but 8 is not.
    feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(1, 100, 8));
    feed(MDM_GF_GAME, SUB_S_GIVE_UP, CMD_S_GiveUp{INVALID_CHAIR, 0});
    feed(MDM_GF_GAME, SUB_S_SEND_CARD, CMD_S_SendCard{0, 12, 3, {1, 2, 3}});
    EXPECT_THAT(events.take(), IsEmpty());
    EXPECT_EQ(game->getCenterScore(), 150);
    EXPECT_EQ(game->getCurrentChairId(), 3);

    // The game status goes by its first byte and no further; a shorter record holds none.
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, std::vector<std::uint8_t>{GAME_STATUS_FREE});
    EXPECT_EQ(game->getGameStatus(), GAME_STATUS_PLAYING);
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, std::vector<std::uint8_t>{GAME_STATUS_FREE, 0, 7});
    EXPECT_EQ(game->getGameStatus(), GAME_STATUS_FREE);

    // A scene must suit the status it comes under.
    feed(MDM_GF_FRAME, SUB_GF_SCENE, CMD_S_StatusPlay{});
    // The status changes between the scenes so that none fits: a play scene arrives under FREE, a
    // free scene under PLAYING and another play scene under 7.
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{GAME_STATUS_PLAYING, 0});
    feed(MDM_GF_FRAME, SUB_GF_SCENE, CMD_S_StatusFree{});
    feed(MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{7, 0});
    feed(MDM_GF_FRAME, SUB_GF_SCENE, CMD_S_StatusPlay{});
    EXPECT_THAT(events.take(), IsEmpty());
    EXPECT_EQ(game->getCenterScore(), 150);

    // An open-card record tells no event, so its size check shows in the return value: two bytes
    // are accepted, three are not.
    EXPECT_TRUE(game->onUpdate({MDM_GF_GAME, SUB_S_OPEN_CARD}, Payload(std::vector<std::uint8_t>(2))));
    EXPECT_FALSE(game->onUpdate({MDM_GF_GAME, SUB_S_OPEN_CARD}, Payload(std::vector<std::uint8_t>(3))));
}

TEST_F(Hand, BetsFromTheWireAddUpWithoutOverflowing)
{
    start();
    // One such bet fits in 32 bits, but two do not. Three make 6442450941, which the total and the
    // pot must hold exactly.
    for (int bet = 0; bet < 3; ++bet)
        feed(MDM_GF_GAME, SUB_S_ADD_SCORE, action(3, INT32_MAX, 0, 0));
    EXPECT_EQ(game->getTotalScore(3), 3 * std::int64_t{INT32_MAX});
    EXPECT_EQ(game->getCenterScore(), 150 + 3 * std::int64_t{INT32_MAX});
    EXPECT_GT(game->getMaxTableScore(), 0);
}

TEST_F(GameTable, ItListensToTheElevenTablePairsAndDestroyLetsThemGo)
{
    room.seat(OwnUser, 3, 2000);
    room.seat(20000, 1, 2000);
    room.seat(20001, 2, 2000);
    // A second subscription would deliver the start twice, which the count of 1 below rules out.
    game->init(); // again: harmless
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    EXPECT_EQ(std::ranges::count(events.take(), "start"), 1);
    for (const CMD_Command command : {CMD_Command{160, 155}, {161, 3}, {161, 200}})
        EXPECT_TRUE(game->onUpdate(command, Payload(std::vector<std::uint8_t>(9)))) << command.wSubCmdID;

    game->destroy();
    // The listener is still registered, so an empty story shows that the manager no longer hears
    // the bus.
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart());
    EXPECT_THAT(events.take(), IsEmpty());
}

TEST_F(GameTable, RequestsCarryTheirRecords)
{
    connect();
    room.seat(OwnUser, 3, 1000);
    feed(MDM_GF_GAME, SUB_S_GAME_START, handStart()); // turn maximum 2000, amount to call 100

    EXPECT_TRUE(game->onRequestOption());
    EXPECT_TRUE(game->onRequestAutoAddScore(-5, true));
    EXPECT_TRUE(game->onRequestAddScore(400));
    EXPECT_TRUE(game->onRequestAddScore(5000)); // capped at what the player has behind
    EXPECT_TRUE(game->onRequestFollow());
    EXPECT_TRUE(game->onRequestPass());
    EXPECT_TRUE(game->onRequestGiveUp());
    EXPECT_TRUE(game->onRequestLookOn(OwnTable, 3, ""));
    EXPECT_TRUE(game->onRequestLookOn(OwnTable, 3, std::string(40, 'p')));
    // With the all-in flag set, follow and pass both send the whole stack of 1000 instead of the
    // 100 and 0 sent above.
    room.allIn = true;
    EXPECT_TRUE(game->onRequestFollow());
    EXPECT_TRUE(game->onRequestPass());

    using Bytes = loopback::Bytes;
    const auto amount = [](std::int32_t value) {
        const CMD_C_AddScore record{value};
        const auto bytes = Payload::of(record).bytes();
        return Bytes(bytes.begin(), bytes.end());
    };
    // The layout is table, chair, length and password. A password of 40 characters is cut to 32,
    // and the length of 33 counts the closing zero. TestRoom's own sit-down request carries no
    // password, so this packet is not made there.
    Bytes lookOnLong{3, 0, 3, 0, 33};
    lookOnLong.insert(lookOnLong.end(), 32, 'p');
    lookOnLong.push_back(0);
    EXPECT_THAT(
        sent(),
        ElementsAre(Pair("161/1", Bytes{1}),
                    Pair("161/5", Bytes{0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}),
                    Pair("160/1", amount(400)), Pair("160/1", amount(1000)), Pair("160/1", amount(100)),
                    Pair("160/1", amount(0)), Pair("160/2", Bytes{}), Pair("8/2", Bytes{3, 0, 3, 0, 1, 0}),
                    Pair("8/2", lookOnLong), Pair("160/1", amount(1000)), Pair("160/1", amount(1000))));
}

TEST_F(GameTable, RequestsFailWithoutAConnection)
{
    EXPECT_FALSE(game->onRequestReady());
    EXPECT_FALSE(game->onRequestLeave());
}

TEST_F(GameTable, ThePlayerEnteringSaysOptionThenReadyUnlessFreeWatchingOrPlaying)
{
    connect();
    struct Case
    {
        UserStatus status;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {UserStatus::Sitting, {"161/1", "161/2"}},
        {UserStatus::Ready, {"161/1", "161/2"}},
        {UserStatus::Free, {"161/1"}},
        {UserStatus::LookingOn, {"161/1"}},
        {UserStatus::Playing, {"161/1"}},
    };
    for (const Case& c : cases)
    {
        room.seat(OwnUser, 4, 1000, c.status);
        // Takes the manager off the bus so that entering has to join it again, which the fold
        // after the loop confirms.
        game->destroy();
        game->actUserEnterGame(OwnUser, OwnTable, 4);
        EXPECT_EQ(sentCommands(), c.sent) << static_cast<int>(c.status);
        EXPECT_THAT(events.take(), ElementsAre("enter 10001 3 4"));
    }
    EXPECT_EQ(game->getMeChairID(), 4);
    feed(MDM_GF_GAME, SUB_S_GIVE_UP, CMD_S_GiveUp{4, 0});
    EXPECT_THAT(events.take(), ElementsAre("fold 4")) << "entering joined the bus again";

    game->actUserEnterGame(20000, OwnTable, 1);
    EXPECT_THAT(sentCommands(), IsEmpty()) << "someone else";
    EXPECT_THAT(events.take(), ElementsAre("enter 20000 3 1"));
}

TEST_F(GameTable, TheTableHearsOfAComebackOnlyWhileThePlayerSits)
{
    room.seat(OwnUser, 4, 1000, UserStatus::Playing);
    game->actUserEnterGame(OwnUser, OwnTable, 4);
    events.take();
    game->onHandlerConnected(1, 0);
    CSocketManager::instance()->connectSuccess(1, 1);
    // The direct call and the connection together yield a single "back".
    EXPECT_THAT(events.take(), ElementsAre("back"));

    game->actUserQuitGame(OwnUser, 4);
    CSocketManager::instance()->connectSuccess(1, 1);
    EXPECT_THAT(events.take(), ElementsAre("quit 10001 4"));
}

TEST_F(GameTable, UserEventsPassThrough)
{
    // User 7 is not in the room; these events reach the listener without a lookup there.
    game->actUserSitDown(7, 1);
    game->actUserReady(7, 1);
    game->actUserPlayGame(7, 1);
    game->actUserOffLine(7, 1);
    EXPECT_THAT(events.take(), ElementsAre("sit 7 1", "ready 7 1", "play 7 1", "offline 7 1"));
}

}
}
