/*
 * Checks the rules of a Hold'em hand by playing turns on it and reading limits, events and chip
 * results. The first tests each play a short hand with fixed stacks, and stacked cards where the
 * winner matters. The last one plays a long seeded series in which computer players choose the
 * moves and a referee checks each turn and the final outcome. Throughout, an amount given to act
 * is what the chair adds now, not its total bet, and results are gains and losses against the
 * stack before the blinds.
 */
#include "dealer/HoldemHand.h"
#include "WrittenCards.h"
#include "dealer/ComputerPlayer.h"

#include <gmock/gmock.h>

#include <numeric>

namespace practice
{
namespace
{

using testing::ElementsAre;

// A hand with blinds of 50 and 100. The stacked cards go to the dealt chairs in seat order, first cards then second
// cards, then to the board.
HoldemHand deal(std::array<std::int64_t, kChairCount> stacks, ChairId button, std::string_view stacked = "",
                bool allInOrFold = false)
{
    // A stack of 0 means that the chair is not dealt in, and chairs left out of a shorter list get
    // 0. The stacks {1000, 1000, 1000} thus make a table of three at chairs 0 to 2.
    const auto top = cards(stacked);
    return HoldemHand({stacks, button, 50, allInOrFold}, Deck(top));
}

std::int64_t chipsOnTable(const HoldemHand& hand)
{
    // Counts the chips still held and the chips already bet, so the sum stays the same while a
    // hand is being played, whoever bets.
    std::int64_t chips = 0;
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        chips += hand.stack(chair) + hand.handBet(chair);
    return chips;
}

TEST(HoldemHand, HeadsUpTheButtonPostsTheSmallBlindAndActsFirstOnlyBeforeTheFlop)
{
    auto hand = deal({0, 0, 0, 1000, 0, 1000}, 5);
    EXPECT_EQ(hand.smallBlindChair(), 5);
    EXPECT_EQ(hand.bigBlindChair(), 3);
    EXPECT_EQ(hand.toAct(), 5);
    // The button has posted 50, so adding 50 reaches the big blind of 100.
    EXPECT_EQ(hand.act(5, 50), Verdict::Accepted);
    // The big blind has the option even though the bets are level.
    EXPECT_EQ(hand.toAct(), 3);
    EXPECT_EQ(hand.limits(3).toCall, 0);
    EXPECT_EQ(hand.act(3, 0), Verdict::Accepted);
    EXPECT_EQ(hand.street(), Street::Flop);
    // From the flop on, the chair that is not the button acts first.
    EXPECT_EQ(hand.toAct(), 3);
}

TEST(HoldemHand, TheButtonAndBlindsGoRoundTheDealtChairs)
{
    auto hand = deal({1000, 0, 1000, 0, 0, 0, 1000, 1000}, 6);
    // The dealt chairs are 0, 2, 6 and 7. Going round from button 6, the small blind is 7, the big
    // blind wraps to 0 and chair 2 opens.
    EXPECT_EQ(hand.smallBlindChair(), 7);
    EXPECT_EQ(hand.bigBlindChair(), 0);
    EXPECT_EQ(hand.toAct(), 2);
    // The blinds still lie in front of their chairs as round bets, 50 + 100 = 150, and the closed
    // pot holds nothing yet.
    EXPECT_EQ(hand.closedPot(), 0);
    EXPECT_EQ(hand.roundBet(7) + hand.roundBet(0), 150);
}

TEST(HoldemHand, ARaiseMustBeAtLeastTheLastRaise)
{
    auto hand = deal({1000, 1000, 1000}, 0);
    const TurnLimits first = hand.limits(0);
    EXPECT_EQ(first.toCall, 100);
    // A call of 100 and a raise of at least the big blind, again 100.
    EXPECT_EQ(first.minRaise, 200);
    EXPECT_EQ(first.maxIn, 1000);
    EXPECT_EQ(hand.act(0, 150), Verdict::BadAmount) << "more than a call, less than a raise";
    EXPECT_EQ(hand.act(0, 350), Verdict::Accepted) << "a raise of 250";
    // The small blind has 50 in: to raise again it must reach 350 + 250.
    EXPECT_EQ(hand.limits(1).toCall, 300);
    // The target is 350 + 250 = 600, less the 50 already posted. One chip less is refused below.
    EXPECT_EQ(hand.limits(1).minRaise, 550);
    EXPECT_EQ(hand.act(1, 549), Verdict::BadAmount);
    EXPECT_EQ(hand.act(1, 550), Verdict::Accepted);
}

TEST(HoldemHand, RejectsWhatTheRulesDoNotAllowAndChangesNothing)
{
    auto hand = deal({1000, 1000, 1000}, 0);
    EXPECT_EQ(hand.act(1, 50), Verdict::NotYourTurn);
    EXPECT_EQ(hand.fold(2), Verdict::NotYourTurn);
    EXPECT_EQ(hand.act(0, 0), Verdict::BadAmount) << "no check against a bet";
    EXPECT_EQ(hand.act(0, -100), Verdict::BadAmount);
    EXPECT_EQ(hand.act(0, 1001), Verdict::BadAmount);
    EXPECT_EQ(hand.toAct(), 0);
    // The button has posted no blind at a table of three, so its stack is still whole after the
    // refusals.
    EXPECT_EQ(hand.stack(0), 1000);
    // A refused move leaves no event behind, and posting the blinds makes none either.
    EXPECT_TRUE(hand.takeEvents().empty());
}

TEST(HoldemHand, AShortAllInDoesNotReopenTheBettingForThoseWhoActed)
{
    auto hand = deal({1000, 1000, 250}, 0);
    // Bets 200, a raise of 100 over the big blind. This sets the size that a full raise must
    // reach.
    ASSERT_EQ(hand.act(0, 200), Verdict::Accepted);
    ASSERT_EQ(hand.act(1, 150), Verdict::Accepted);
    ASSERT_EQ(hand.act(2, 150), Verdict::Accepted) << "all-in for 250, a raise of only 50";
    EXPECT_EQ(hand.limits(0).toCall, 50);
    // Chair 0 has 800 left but may add only the missing 50: the all-in went from 200 to 250, less
    // than the full raise of 100, so a call or a fold is what remains.
    EXPECT_EQ(hand.limits(0).maxIn, 50);
    EXPECT_EQ(hand.act(0, 400), Verdict::BadAmount);
    EXPECT_EQ(hand.act(0, 50), Verdict::Accepted);
    EXPECT_EQ(hand.act(1, 50), Verdict::Accepted);
    EXPECT_EQ(hand.street(), Street::Flop);
}

TEST(HoldemHand, AFullRaiseAllInDoesReopenIt)
{
    auto hand = deal({1000, 1000, 400}, 0);
    ASSERT_EQ(hand.act(0, 200), Verdict::Accepted);
    ASSERT_EQ(hand.act(1, 150), Verdict::Accepted);
    ASSERT_EQ(hand.act(2, 300), Verdict::Accepted) << "all-in for 400, a raise of 200";
    // The step from 200 to 400 is a full raise, so chair 0 may again bet its whole remaining
    // stack.
    EXPECT_EQ(hand.limits(0).maxIn, 800);
    // A call of 200 and a raise of 200.
    EXPECT_EQ(hand.act(0, 400), Verdict::Accepted);
}

TEST(HoldemHand, SplitsSidePotsAndReturnsTheUncalledBet)
{
    // Chair 0 holds queens, chair 1 kings, chair 2 aces; the board helps nobody. The big blind is all-in at once.
    auto hand = deal({1000, 300, 100}, 0, "Qc Kc Ac Qd Kd Ad 2h 7s 9h 3s 4d");
    ASSERT_EQ(hand.act(0, 1000), Verdict::Accepted);
    // Adds 250 to the small blind of 50 and is all-in for 300. The big blind's 100 was its whole
    // stack, so no turn is left and the hand runs to the showdown.
    ASSERT_EQ(hand.act(1, 250), Verdict::Accepted);
    ASSERT_TRUE(hand.over());
    const auto& outcome = hand.outcome();
    EXPECT_TRUE(outcome.showdown);
    // The main pot of 300 goes to the aces, the side pot of 400 to the kings, and 700 goes back unmatched.
    EXPECT_THAT(std::span(outcome.results).first(3), ElementsAre(-300, 100, 200));
    EXPECT_EQ(outcome.hands[2]->rank.type(), HandType::Pair);
}

TEST(HoldemHand, NobodyRaisesWhenEverybodyElseIsAllIn)
{
    auto hand = deal({100, 300, 1000}, 0);
    ASSERT_EQ(hand.act(0, 100), Verdict::Accepted);
    ASSERT_EQ(hand.act(1, 250), Verdict::Accepted);
    // Both others are all-in, the larger for 300. Chair 2 has posted 100, so 200 is all that can
    // still be matched although it holds 900.
    EXPECT_EQ(hand.limits(2).maxIn, 200);
    EXPECT_EQ(hand.act(2, 900), Verdict::BadAmount);
    EXPECT_EQ(hand.act(2, 200), Verdict::Accepted);
}

TEST(HoldemHand, TheOddChipGoesToTheFirstWinnerLeftOfTheButton)
{
    // Everybody plays the royal flush on the board.
    auto hand = deal({1000, 1000, 1000}, 0, "2c 3c 4c 2d 3d 4d Ah Kh Qh Jh Th");
    ASSERT_EQ(hand.act(0, 100), Verdict::Accepted);
    ASSERT_EQ(hand.fold(1), Verdict::Accepted);
    ASSERT_EQ(hand.act(2, 0), Verdict::Accepted);
    // Flop, turn and river are checked. Chair 2 speaks first on each, as chair 1 has folded and
    // the button is chair 0.
    for (int street = 0; street < 3; ++street)
        for (const ChairId chair : {2, 0})
            ASSERT_EQ(hand.act(chair, 0), Verdict::Accepted);
    ASSERT_TRUE(hand.over());
    // 250 in the pot: 125 each.
    EXPECT_THAT(std::span(hand.outcome().results).first(3), ElementsAre(25, -50, 25));

    // Blinds of 5 and 10 make an odd pot: 10 + 5 + 10 = 25. Going left from button 0, chair 2 is
    // the first winner, gets 13 and gains 3, while chair 0 gets 12 and gains 2.
    auto odd = HoldemHand({{1000, 1000, 1000}, 0, 5}, Deck(cards("2c 3c 4c 2d 3d 4d Ah Kh Qh Jh Th")));
    ASSERT_EQ(odd.act(0, 10), Verdict::Accepted);
    ASSERT_EQ(odd.fold(1), Verdict::Accepted);
    ASSERT_EQ(odd.act(2, 0), Verdict::Accepted);
    for (int street = 0; street < 3; ++street)
        for (const ChairId chair : {2, 0})
            ASSERT_EQ(odd.act(chair, 0), Verdict::Accepted);
    EXPECT_THAT(std::span(odd.outcome().results).first(3), ElementsAre(2, -5, 3)) << "25 split as 12 and 13";
}

TEST(HoldemHand, RunsOutTheBoardWhenNobodyCanBet)
{
    struct Case
    {
        // Streets checked through after the flop is dealt, before the all-in: -1 means all-in
        // before the flop, 0 on the flop and 1 on the turn.
        int checkedStreets;
        // The value the board event must report for that case.
        std::uint8_t runOut;
    };
    for (const auto [checkedStreets, runOut] : {Case{-1, 1}, Case{0, 2}, Case{1, 3}})
    {
        auto hand = deal({0, 1000, 0, 600}, 1);
        if (checkedStreets >= 0)
        {
            // Levels the blinds, and the check that follows brings the flop, with 100 from each
            // chair in the pot.
            ASSERT_EQ(hand.act(1, 50), Verdict::Accepted);
            ASSERT_EQ(hand.act(3, 0), Verdict::Accepted);
        }
        for (int street = 0; street < checkedStreets; ++street)
            for (const ChairId chair : {3, 1})
                ASSERT_EQ(hand.act(chair, 0), Verdict::Accepted);
        if (checkedStreets < 0)
        {
            hand.takeEvents();
            // The button goes all-in for 1000 and chair 3 calls with its last 500, for 600 in
            // total.
            ASSERT_EQ(hand.act(1, 950), Verdict::Accepted);
            ASSERT_EQ(hand.act(3, 500), Verdict::Accepted);
            const auto events = hand.takeEvents();
            // Two moves, one board event and the end.
            ASSERT_EQ(events.size(), 4u);
            EXPECT_EQ(std::get<HoldemHand::BoardDealt>(events[2]).runOut, runOut);
            continue;
        }
        // Throws away the events of the checked streets, so that the count below covers the all-in
        // alone.
        hand.takeEvents();
        // Chair 3 puts in its last 500. Chair 1 calls and keeps 400, but has nobody left to bet
        // against.
        ASSERT_EQ(hand.act(3, 500), Verdict::Accepted);
        ASSERT_EQ(hand.act(1, 500), Verdict::Accepted);
        const auto events = hand.takeEvents();
        ASSERT_EQ(events.size(), 4u);
        const auto& board = std::get<HoldemHand::BoardDealt>(events[2]);
        // The missing cards come in a single event, and its count is that of the full board.
        EXPECT_EQ(board.count, 5);
        EXPECT_EQ(board.runOut, runOut);
        EXPECT_EQ(board.next, kNoChair);
        EXPECT_TRUE(std::holds_alternative<HoldemHand::Ended>(events[3]));
        // No cards are stacked here, so the test checks only that the loss of one is the gain of
        // the other.
        EXPECT_EQ(hand.outcome().results[1] + hand.outcome().results[3], 0);
    }
}

TEST(HoldemHand, BlindsThatPutEverybodyAllInSettleTheHandAtOnce)
{
    auto hand = deal({30, 80}, 0);
    EXPECT_TRUE(hand.over());
    EXPECT_EQ(hand.outcome().results[0] + hand.outcome().results[1], 0);
    // The blinds take the whole of both stacks, 30 and 80. Only 30 of the larger can be matched,
    // so neither chair can win or lose more than that.
    EXPECT_LE(std::abs(hand.outcome().results[0]), 30);
}

TEST(HoldemHand, ATimeOutChecksWhenItMayAndFoldsOtherwise)
{
    auto hand = deal({1000, 1000, 1000}, 0);
    // Chair 0 faces a bet of 100, so its time-out is a fold.
    hand.timeOut();
    EXPECT_FALSE(hand.inHand(0));
    hand.act(1, 50);
    // The big blind owes nothing once chair 1 has called, so the same call checks for it and the
    // flop follows.
    hand.timeOut();
    EXPECT_TRUE(hand.inHand(2));
    EXPECT_EQ(hand.street(), Street::Flop);
}

TEST(HoldemHand, InTheAllInHallATurnIsAllOrNothing)
{
    auto hand = deal({1000, 1000, 800}, 0, "", true);
    EXPECT_EQ(hand.limits(0).maxIn, 1000);
    // Even a plain call of the big blind is refused. Apart from folding, chair 0 has one move: its
    // whole 1000.
    EXPECT_EQ(hand.act(0, 100), Verdict::BadAmount);
    EXPECT_EQ(hand.act(0, 400), Verdict::BadAmount);
    EXPECT_EQ(hand.act(0, 1000), Verdict::Accepted);
    // With 50 posted, 950 is the rest of the small blind's stack.
    EXPECT_EQ(hand.act(1, 950), Verdict::Accepted);
    EXPECT_EQ(hand.fold(2), Verdict::Accepted);
    EXPECT_TRUE(hand.over());
}

TEST(HoldemHand, APlayerWhoLeavesFoldsOutOfTurn)
{
    auto hand = deal({1000, 1000, 1000, 1000}, 0);
    ASSERT_EQ(hand.toAct(), 3);
    // Chair 1 is the small blind and loses its 50, though chair 3 is the one to act.
    EXPECT_EQ(hand.forfeit(1), Verdict::Accepted);
    EXPECT_EQ(hand.toAct(), 3) << "the turn stays";
    hand.fold(3);
    hand.fold(0);
    ASSERT_TRUE(hand.over());
    // Chairs 0 and 3 had put nothing in. The big blind gets its own 100 back and gains the 50.
    EXPECT_THAT(std::span(hand.outcome().results).first(4), ElementsAre(0, -50, 50, 0));
}

TEST(HoldemHand, TheLastFoldEndsTheHandWithoutAShowdown)
{
    auto hand = deal({1000, 1000, 1000}, 0);
    hand.fold(0);
    hand.fold(1);
    ASSERT_TRUE(hand.over());
    EXPECT_FALSE(hand.outcome().showdown);
    EXPECT_THAT(std::span(hand.outcome().results).first(3), ElementsAre(0, -50, 50));
    // Without a showdown, even the winner's hand is left empty.
    EXPECT_FALSE(hand.outcome().hands[2]);
}

// Checks every turn of a hand against the rules and the chips, playing it out with the computer players.
class HandReferee
{
public:
    // The total is taken when the referee is made, so create it before the first turn. Blinds
    // already posted are included through the hand bets.
    HandReferee(HoldemHand& hand, std::mt19937& random) : m_hand(hand), m_random(random), m_chips(chipsOnTable(hand)) {}

    void playOut()
    {
        for (int turn = 0; !m_hand.over(); ++turn)
        {
            ASSERT_LT(turn, 200) << "a hand that never ends";
            checkTurn();
            // A failed ASSERT leaves only checkTurn, not this function, so the loop has to look
            // for it and stop.
            if (testing::Test::HasFatalFailure())
                return;
            // About one turn in twenty is tried with bad moves first. They must change nothing,
            // because the real move follows on the same state.
            if (std::uniform_int_distribution(0, 19)(m_random) == 0)
                tryNonsense();
            // The decision is drawn even when a time-out or a forfeit takes its place.
            const Decision decision = ComputerPlayer::decide(m_hand, m_random);
            if (std::uniform_int_distribution(0, 29)(m_random) == 0)
                m_hand.timeOut();
            else if (std::uniform_int_distribution(0, 49)(m_random) == 0)
                forfeitSomebody();
            else
                ASSERT_EQ(decision.fold ? m_hand.fold(m_hand.toAct()) : m_hand.act(m_hand.toAct(), decision.amount),
                          Verdict::Accepted);
            checkEvents();
        }
        checkOutcome();
    }

private:
    void checkTurn()
    {
        const ChairId chair = m_hand.toAct();
        ASSERT_LT(chair, kChairCount);
        ASSERT_TRUE(m_hand.inHand(chair));
        const TurnLimits turn = m_hand.limits(chair);
        EXPECT_GE(turn.toCall, 0);
        EXPECT_LE(turn.toCall, turn.maxIn);
        EXPECT_LE(turn.minRaise, turn.maxIn);
        EXPECT_LE(turn.maxIn, m_hand.stack(chair));
        EXPECT_GT(m_hand.stack(chair), 0) << "an all-in chair is never asked";
        // No chip may appear or vanish between two turns.
        EXPECT_EQ(chipsOnTable(m_hand), m_chips);
    }

    // An amount that no rule allows, or a turn that is not the sender's, changes nothing.
    void tryNonsense()
    {
        const ChairId chair = m_hand.toAct();
        const TurnLimits turn = m_hand.limits(chair);
        // The next chair may be empty or folded. It must still get NotYourTurn, so the turn is
        // checked first.
        const auto other = static_cast<ChairId>((chair + 1) % kChairCount);
        EXPECT_EQ(m_hand.act(other, turn.toCall), Verdict::NotYourTurn);
        EXPECT_EQ(m_hand.act(chair, turn.maxIn + 1), Verdict::BadAmount);
        if (turn.toCall > 0)
            EXPECT_EQ(m_hand.act(chair, 0), Verdict::BadAmount);
        // One chip over a call must be refused when it falls short of the smallest raise. With 100
        // to call and 200 to raise, the test tries 101. The gap must exceed one chip, or that
        // amount would be the raise itself.
        if (turn.minRaise > turn.toCall + 1 && !m_hand.allInOrFold())
            EXPECT_EQ(m_hand.act(chair, turn.toCall + 1), Verdict::BadAmount);
        EXPECT_EQ(m_hand.toAct(), chair);
    }

    // Somebody who is not to act leaves the table, as a player who closes the game does.
    void forfeitSomebody()
    {
        // The draw covers each chair, so it can also hit the one to act, which is accepted. For a
        // folded or empty chair the answer must be BadAmount.
        const auto chair = static_cast<ChairId>(std::uniform_int_distribution(0, kChairCount - 1)(m_random));
        const Verdict expected = m_hand.inHand(chair) ? Verdict::Accepted : Verdict::BadAmount;
        ASSERT_EQ(m_hand.forfeit(chair), expected);
        EXPECT_FALSE(m_hand.inHand(chair));
    }

    void checkEvents()
    {
        // Taking the events empties the list, so each is checked once, right after the turn that
        // made it.
        for (const auto& event : m_hand.takeEvents())
        {
            if (const auto* acted = std::get_if<HoldemHand::Acted>(&event))
            {
                // The next chair must still be in the hand, unless there is none or the hand has
                // just ended.
                EXPECT_TRUE(acted->next == kNoChair || m_hand.over() || m_hand.inHand(acted->next));
                // A move of 0 chips that is not a fold has to be reported as a check, and a check
                // must carry 0.
                EXPECT_EQ(acted->move == Move::Check, acted->amount == 0 && acted->move != Move::Fold);
            }
            else if (const auto* board = std::get_if<HoldemHand::BoardDealt>(&event))
                EXPECT_THAT(board->count, testing::AnyOf(3, 4, 5));
        }
    }

    void checkOutcome()
    {
        const auto& outcome = m_hand.outcome();
        const auto& results = outcome.results;
        EXPECT_EQ(std::reduce(results.begin(), results.end()), 0) << "chips made or lost";
        HandRank best;
        for (ChairId chair = 0; chair < kChairCount; ++chair)
        {
            EXPECT_GE(m_hand.stack(chair), 0);
            // A hand is shown exactly for those who are still in at a showdown.
            EXPECT_EQ(outcome.hands[chair].has_value(), outcome.showdown && m_hand.inHand(chair));
            if (!m_hand.dealtIn(chair))
                EXPECT_EQ(results[chair], 0);
            if (outcome.hands[chair])
                best = std::max(best, outcome.hands[chair]->rank);
        }
        for (ChairId chair = 0; chair < kChairCount; ++chair)
        {
            // The best hand wins every pot it is in, and a lone survivor takes what is left.
            const bool winner =
                outcome.showdown ? outcome.hands[chair] && outcome.hands[chair]->rank == best : m_hand.inHand(chair);
            // The gain may be 0, as when two equal hands split a pot that holds only their own
            // chips.
            if (winner)
                EXPECT_GE(results[chair], 0);
            if (!m_hand.inHand(chair))
                EXPECT_LE(results[chair], 0) << "a folded chair wins nothing";
        }
    }

    // The hand and the random source belong to the caller and must outlive the referee.
    HoldemHand& m_hand;
    std::mt19937& m_random;
    const std::int64_t m_chips;
};

TEST(HoldemHand, AHundredThousandSeededHandsKeepEveryRuleAndEveryChip)
{
    constexpr int kHands = 100'000;
    // The fixed seed gives the same series on each run, so a failure can be repeated.
    std::mt19937 random(20261229);
    // Zero stacks make the first pass draw for each chair. Later a chair is redrawn when it is
    // broke, and otherwise one time in fifty; a draw leaves it empty one time in four.
    std::array<std::int64_t, kChairCount> stacks{};
    ChairId button = 0;
    int showdowns = 0;
    for (int played = 0; played < kHands && !testing::Test::HasFailure(); ++played)
    {
        // Tables of two to eight, some stacks short of the blinds; the winners' chips carry to the next hand.
        for (ChairId chair = 0; chair < kChairCount; ++chair)
            if (stacks[chair] == 0 || std::uniform_int_distribution(0, 49)(random) == 0)
                stacks[chair] = std::uniform_int_distribution(0, 3)(random) == 0
                                    ? 0
                                    : std::uniform_int_distribution<std::int64_t>(1, 6000)(random);
        // A hand needs two players. This has to come before the button moves, since the search
        // below would never end with no stack at the table.
        if (std::ranges::count_if(stacks, [](std::int64_t stack) { return stack > 0; }) < 2)
            stacks[0] = stacks[1] = 2000;
        // Moves at least one chair on, then skips empty ones, so the button always lands on a
        // player.
        do
            button = static_cast<ChairId>((button + 1) % kChairCount);
        while (stacks[button] == 0);

        // One hand in ten is played under the all-in-or-fold rule.
        HoldemHand hand({stacks, button, 50, played % 10 == 0}, Deck(random));
        HandReferee(hand, random).playOut();
        showdowns += hand.outcome().showdown;
        for (ChairId chair = 0; chair < kChairCount; ++chair)
            stacks[chair] = hand.stack(chair);
    }
    // More than 10,000 of the 100,000 hands must reach a showdown, or the outcome checks for shown
    // hands would hardly be used.
    EXPECT_GT(showdowns, kHands / 10) << "the computer players fold too much to test the showdown";
}

}
}
