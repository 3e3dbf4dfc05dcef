/*
 * Runs one hand of hold'em from the blinds to the payout. Moves enter through act(), fold(),
 * forfeit() or timeOut(), which change the chips or the players left and pass through handOn();
 * that names the next chair, closes the betting round or settles the hand. m_bet counts a chair's
 * chips in the current round and m_total those in the whole hand, so put() changes both together
 * with the stack. What happens is appended to m_events in order, a move before the board cards or
 * the ending it leads to.
 */
#include "dealer/HoldemHand.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <numeric>

namespace practice
{
namespace
{

ChairId after(ChairId chair, ChairId steps = 1)
{
    return static_cast<ChairId>((chair + steps) % kChairCount);
}

}

HoldemHand::HoldemHand(const Setup& setup, Deck deck)
    : m_deck(deck), m_allInOrFold(setup.allInOrFold), m_smallBlind(setup.smallBlind), m_bigBlind(2 * setup.smallBlind),
      m_button(setup.button)
{
    // A chair without chips is not dealt in, and every later search for a chair skips it.
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        m_dealt[chair] = m_inHand[chair] = setup.stacks[chair] > 0;
    assert(std::ranges::count(m_dealt, true) >= 2 && m_dealt[m_button] && m_smallBlind > 0);
    m_start = m_stack = setup.stacks;
    m_raiseOpen = m_dealt;

    // One card to each chair per pass, in chair order from 0 and not from the button, which
    // matters when a prepared deck is used.
    for (int pass = 0; pass < 2; ++pass)
        for (ChairId chair = 0; chair < kChairCount; ++chair)
            if (m_dealt[chair])
                m_hole[chair][pass] = m_deck.deal();

    // Heads-up, the button posts the small blind and acts first before the flop.
    const bool headsUp = std::ranges::count(m_dealt, true) == 2;
    m_smallBlindChair = headsUp ? m_button : nextDealt(m_button);
    m_bigBlindChair = nextDealt(m_smallBlindChair);
    // Blinds go in through put() and not act(), so m_acted stays false and the big blind still
    // gets a turn when everybody merely calls.
    put(m_smallBlindChair, std::min(m_smallBlind, m_stack[m_smallBlindChair]));
    put(m_bigBlindChair, std::min(m_bigBlind, m_stack[m_bigBlindChair]));
    // A short big blind still makes the full blind the bet to call.
    m_highestBet = m_lastRaise = m_bigBlind;

    m_toAct = nextToAct(m_bigBlindChair);
    // The blinds alone can leave nothing to decide: heads-up with a small blind of 10, a big blind
    // who has only 5 chips is all-in and already covered, so the board is run out at once.
    if (m_toAct == kNoChair)
        closeRound();
}

TurnLimits HoldemHand::limits(ChairId chair) const
{
    // The range is tested before m_inHand is indexed, since handOn() also asks for the limits when
    // no chair is next.
    if (chair >= kChairCount || !m_inHand[chair])
        return {};
    TurnLimits limits;
    limits.highestBet = m_highestBet;
    limits.toCall = std::min(m_highestBet - m_bet[chair], m_stack[chair]);
    if (m_allInOrFold)
        limits.maxIn = limits.minRaise = m_stack[chair];
    else if (mayRaise(chair))
    {
        limits.maxIn = m_stack[chair];
        // If a big blind of 20 was raised to 60, the last raise is 40; a chair with 20 in has 40
        // to call and must put in 60 + 40 - 20 = 80 to raise. A shorter stack lowers that to all
        // it has.
        limits.minRaise = std::min(m_highestBet + m_lastRaise - m_bet[chair], m_stack[chair]);
    }
    else
        limits.maxIn = limits.minRaise = limits.toCall;
    return limits;
}

std::int64_t HoldemHand::closedPot() const
{
    // Chips from finished rounds only; those of the current round are still in m_bet.
    return std::reduce(m_total.begin(), m_total.end()) - std::reduce(m_bet.begin(), m_bet.end());
}

Verdict HoldemHand::act(ChairId chair, std::int64_t amount)
{
    if (over())
        return Verdict::HandOver;
    if (chair != m_toAct)
        return Verdict::NotYourTurn;
    // Judged before put(), because the limits depend on the stack and bet as they were before the
    // move.
    const std::optional<Move> move = judge(chair, amount);
    if (!move)
        return Verdict::BadAmount;
    put(chair, amount);
    afterTurn(chair, *move, amount);
    return Verdict::Accepted;
}

Verdict HoldemHand::fold(ChairId chair)
{
    if (over())
        return Verdict::HandOver;
    if (chair != m_toAct)
        return Verdict::NotYourTurn;
    m_inHand[chair] = false;
    afterTurn(chair, Move::Fold, 0);
    return Verdict::Accepted;
}

// Lets a player leave out of turn. His chips stay in the pot, and m_acted and m_raiseOpen of the
// others are left as they are.
Verdict HoldemHand::forfeit(ChairId chair)
{
    if (over())
        return Verdict::HandOver;
    if (chair >= kChairCount || !m_inHand[chair])
        return Verdict::BadAmount;
    if (chair == m_toAct)
        return fold(chair);
    m_inHand[chair] = false;
    // The turn stays where it is, unless the one who left was all that it had to answer.
    handOn(chair, Move::Fold, 0, needsToAct(m_toAct) ? m_toAct : nextToAct(m_toAct));
    return Verdict::Accepted;
}

void HoldemHand::timeOut()
{
    if (over())
        return;
    // A player out of time checks when that costs nothing and otherwise folds.
    if (limits(m_toAct).toCall == 0)
        act(m_toAct, 0);
    else
        fold(m_toAct);
}

ChairId HoldemHand::nextDealt(ChairId chair) const
{
    for (ChairId step = 1; step <= kChairCount; ++step)
        if (m_dealt[after(chair, step)])
            return after(chair, step);
    return kNoChair;
}

// Starts at the left of the chair and comes to the chair itself last.
ChairId HoldemHand::nextToAct(ChairId chair) const
{
    for (ChairId step = 1; step <= kChairCount; ++step)
        if (needsToAct(after(chair, step)))
            return after(chair, step);
    return kNoChair;
}

bool HoldemHand::othersCanBet(ChairId chair) const
{
    for (ChairId other = 0; other < kChairCount; ++other)
        if (other != chair && m_inHand[other] && m_stack[other] > 0)
            return true;
    return false;
}

bool HoldemHand::needsToAct(ChairId chair) const
{
    // Having matched the bet is not enough: the chair must also have acted in this round.
    if (!m_inHand[chair] || m_stack[chair] == 0 || (m_acted[chair] && m_bet[chair] >= m_highestBet))
        return false;
    if (othersCanBet(chair))
        return true;
    // Everybody else is all-in: there is something to decide only while one of them has bet more.
    std::int64_t othersBet = 0;
    for (ChairId other = 0; other < kChairCount; ++other)
        if (other != chair && m_inHand[other])
            othersBet = std::max(othersBet, m_bet[other]);
    return m_bet[chair] < othersBet;
}

bool HoldemHand::mayRaise(ChairId chair) const
{
    // A raise needs somebody left with chips to answer it and more chips than the call takes.
    return m_raiseOpen[chair] && othersCanBet(chair) && m_stack[chair] > m_highestBet - m_bet[chair];
}

std::optional<Move> HoldemHand::judge(ChairId chair, std::int64_t amount) const
{
    const TurnLimits turn = limits(chair);
    const std::int64_t stack = m_stack[chair];
    if (amount < 0 || amount > turn.maxIn)
        return std::nullopt;
    if (amount == 0)
        return turn.toCall == 0 ? std::optional(Move::Check) : std::nullopt;
    // Comes before the call and raise tests, so a call with the last chips is an all-in, and so is
    // a raise too small to be a full one. When raising is closed, maxIn has already refused
    // anything above the call.
    if (amount == stack)
        return Move::AllIn;
    if (m_allInOrFold)
        return std::nullopt;
    if (amount == turn.toCall)
        return Move::Call;
    if (amount >= turn.minRaise && mayRaise(chair))
        return Move::Raise;
    // With 40 to call and a minimum raise of 80, an amount of 60 ends here unless it is the whole
    // stack.
    return std::nullopt;
}

void HoldemHand::put(ChairId chair, std::int64_t amount)
{
    m_stack[chair] -= amount;
    m_bet[chair] += amount;
    m_total[chair] += amount;
}

void HoldemHand::afterTurn(ChairId chair, Move move, std::int64_t amount)
{
    m_acted[chair] = true;
    // A chair that has moved may raise again only after another's full raise. With a bet of 60 and
    // a last raise of 40, an all-in to 80 adds just 20: the bet to call becomes 80, but those who
    // already moved may only call or fold.
    m_raiseOpen[chair] = false;
    if (m_bet[chair] > m_highestBet)
    {
        const std::int64_t raise = m_bet[chair] - m_highestBet;
        m_highestBet = m_bet[chair];
        if (raise >= m_lastRaise)
        {
            m_lastRaise = raise;
            for (ChairId other = 0; other < kChairCount; ++other)
                m_raiseOpen[other] = other != chair && m_inHand[other];
        }
    }

    handOn(chair, move, amount, nextToAct(chair));
}

void HoldemHand::handOn(ChairId chair, Move move, std::int64_t amount, ChairId next)
{
    // The last player left wins without a showdown, and no more board cards are dealt.
    if (std::ranges::count(m_inHand, true) == 1)
    {
        m_toAct = kNoChair;
        m_events.push_back(Acted{chair, move, amount, m_stack[chair], kNoChair, {}});
        settle(false);
        return;
    }
    m_toAct = next;
    m_events.push_back(Acted{chair, move, amount, m_stack[chair], m_toAct, limits(m_toAct)});
    if (m_toAct == kNoChair)
        closeRound();
}

void HoldemHand::closeRound()
{
    // Cleared before the next turn is sought, since needsToAct() reads these. m_total is kept,
    // because the pots are built from it.
    m_bet.fill(0);
    m_acted.fill(false);
    m_raiseOpen = m_inHand;
    m_highestBet = 0;
    // Makes the big blind the smallest opening bet of the new round.
    m_lastRaise = m_bigBlind;
    if (m_street == Street::River)
        return settle(true);

    std::size_t bettors = 0;
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        bettors += m_inHand[chair] && m_stack[chair] > 0;
    if (bettors <= 1)
    {
        // Nobody can bet any more: the rest of the board comes at once.
        const auto runOut = static_cast<std::uint8_t>(static_cast<int>(m_street) + 1);
        dealBoard(kBoardSize - m_boardCount);
        m_street = Street::River;
        m_events.push_back(BoardDealt{kBoardSize, runOut, kNoChair, {}});
        return settle(true);
    }

    m_street = static_cast<Street>(static_cast<int>(m_street) + 1);
    dealBoard(m_street == Street::Flop ? 3 : 1);
    // The first chair left of the button that can act opens, so heads-up the button acts last
    // after the flop.
    m_toAct = nextToAct(m_button);
    m_events.push_back(BoardDealt{static_cast<std::uint8_t>(m_boardCount), 0, m_toAct, limits(m_toAct)});
}

// No card is burnt: the board follows the hole cards directly in the deck.
void HoldemHand::dealBoard(std::size_t count)
{
    while (count-- > 0)
        m_board[m_boardCount++] = m_deck.deal();
}

void HoldemHand::settle(bool showdown)
{
    m_toAct = kNoChair;
    // Must come before the pots are split, as it takes chips out of m_total again.
    returnUncalled();
    Outcome outcome;
    outcome.showdown = showdown;
    std::array<HandRank, kChairCount> ranks{};
    for (ChairId chair = 0; chair < kChairCount; ++chair)
    {
        if (!m_inHand[chair])
            continue;
        // Without a showdown the board may be incomplete, so no hand is ranked; the one player
        // left gets a token rank above the default 0.
        if (showdown)
        {
            std::array<Card, 7> seven{m_hole[chair][0], m_hole[chair][1]};
            std::ranges::copy(m_board, seven.begin() + 2);
            outcome.hands[chair] = bestHand(seven);
            ranks[chair] = outcome.hands[chair]->rank;
        }
        else
            ranks[chair] = {1};
    }
    awardPots(ranks);
    // Net win or loss against the starting stack: 1,000 at the start and 1,150 now give 150.
    // Nothing is taken from the pots, so the results add up to zero.
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        outcome.results[chair] = m_stack[chair] - m_start[chair];
    m_bet.fill(0);
    m_total.fill(0);
    m_outcome = outcome;
    m_events.push_back(Ended{});
}

// Gives back what the largest total has above the second largest: with 500, 300 and 300 put in,
// 200 return. Two equal largest totals return nothing.
void HoldemHand::returnUncalled()
{
    const auto top = static_cast<ChairId>(std::ranges::max_element(m_total) - m_total.begin());
    std::int64_t called = 0;
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        if (chair != top)
            called = std::max(called, m_total[chair]);
    const std::int64_t uncalled = m_total[top] - called;
    m_total[top] -= uncalled;
    m_stack[top] += uncalled;
}

void HoldemHand::awardPots(const std::array<HandRank, kChairCount>& ranks)
{
    // Each distinct hand bet of a chair still in the hand caps a pot; folded chips go to the pots they reach.
    std::vector<std::int64_t> caps;
    // Live totals of 100, 300 and 300 and a folded 50 give caps of 100 and 300. The first pot is
    // 100 + 100 + 100 + 50 = 350 for all three, the second 200 + 200 = 400 for the two larger
    // ones.
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        if (m_inHand[chair])
            caps.push_back(m_total[chair]);
    std::ranges::sort(caps);
    caps.erase(std::unique(caps.begin(), caps.end()), caps.end());

    std::int64_t below = 0;
    for (const std::int64_t cap : caps)
    {
        std::int64_t pot = 0;
        HandRank best;
        // The last pot also takes what a player who left while all-in had put in above every live bet.
        const std::int64_t reach = cap == caps.back() ? std::numeric_limits<std::int64_t>::max() : cap;
        for (ChairId chair = 0; chair < kChairCount; ++chair)
        {
            pot += std::clamp(m_total[chair] - below, std::int64_t{0}, reach - below);
            if (m_inHand[chair] && m_total[chair] >= cap)
                best = std::max(best, ranks[chair]);
        }
        // Odd chips go to the first winners to the left of the button.
        std::vector<ChairId> winners;
        for (ChairId step = 1; step <= kChairCount; ++step)
            if (const ChairId chair = after(m_button, step);
                m_inHand[chair] && m_total[chair] >= cap && ranks[chair] == best)
                winners.push_back(chair);
        // There is at least one winner, because each cap is the total of a chair still in the
        // hand; award() divides by their number.
        award(pot, winners);
        below = cap;
    }
}

void HoldemHand::award(std::int64_t pot, std::span<const ChairId> winners)
{
    const auto count = static_cast<std::int64_t>(winners.size());
    // A pot of 101 for two winners pays 51 to the first and 50 to the second, so no chip is lost.
    for (std::int64_t i = 0; i < count; ++i)
        m_stack[winners[i]] += pot / count + (i < pot % count ? 1 : 0);
}

}
