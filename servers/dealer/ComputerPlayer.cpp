/*
 * Scores two hole cards with the board and turns the score into a fold, check, call or raise.
 * decide() shifts the score from strength() by a little chance, then weighs it against the share
 * of the pot that a call costs. The score is a rough formula before the flop and rests on
 * rankHand() after it. Nothing is kept between calls except the state of the caller's random
 * generator, and the hand must still have a chair to act.
 */
#include "dealer/ComputerPlayer.h"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace practice
{
namespace
{

constexpr double kTopRank = 12.0;

double preFlopStrength(Card first, Card second)
{
    const int high = std::max(rankOf(first), rankOf(second));
    const int low = std::min(rankOf(first), rankOf(second));
    // Pairs run from 0.5 for twos to 1.0 for aces.
    if (high == low)
        return 0.5 + 0.5 * high / kTopRank;
    const double suited = suitOf(first) == suitOf(second) ? 0.06 : 0.0;
    // A gap of one rank still counts as connected; an ace counts only as high here.
    const double connected = high - low <= 2 ? 0.04 : 0.0;
    // Ace and king of one suit get 0.45 * 23 / 24 + 0.1 + 0.06 + 0.04, about 0.63; seven and two
    // of different suits about 0.14.
    return 0.45 * (high + low) / (2 * kTopRank) + 0.1 * high / kTopRank + suited + connected;
}

// How much a made hand is worth, before asking whether the hole cards take part in it.
double madeHandStrength(HandType type)
{
    switch (type)
    {
    case HandType::HighCard: return 0.15;
    case HandType::Pair: return 0.45;
    case HandType::TwoPair: return 0.68;
    case HandType::ThreeOfAKind: return 0.78;
    case HandType::Straight: return 0.84;
    case HandType::Flush: return 0.88;
    default: return 0.96;
    }
}

// Stops at three of a kind, because strength() compares the result only for hands up to that type.
HandType boardType(std::span<const Card> board)
{
    std::array<int, kValueCount> counts{};
    for (const Card card : board)
        ++counts[rankOf(card)];
    const int most = std::ranges::max(counts);
    const auto pairs = std::ranges::count_if(counts, [](int count) { return count >= 2; });
    if (most >= 3)
        return HandType::ThreeOfAKind;
    return pairs >= 2 ? HandType::TwoPair : pairs == 1 ? HandType::Pair : HandType::HighCard;
}

}

double ComputerPlayer::strength(std::span<const Card, 2> hole, std::span<const Card> board)
{
    // rankHand() needs five cards, so the formula serves until the flop is down.
    if (board.size() < 3)
        return preFlopStrength(hole[0], hole[1]);
    std::vector<Card> cards(hole.begin(), hole.end());
    cards.insert(cards.end(), board.begin(), board.end());
    const HandType type = rankHand(cards).type();
    // A hand that lies on the board belongs to everybody.
    if (type <= HandType::ThreeOfAKind && type == boardType(board))
        return 0.1 + 0.1 * std::max(rankOf(hole[0]), rankOf(hole[1])) / kTopRank;
    double worth = madeHandStrength(type);
    if (type == HandType::Pair)
    {
        const int topOfBoard = std::ranges::max(board | std::views::transform(rankOf));
        const bool topPair = std::ranges::any_of(hole, [&](Card card) { return rankOf(card) >= topOfBoard; });
        // Lifts such a pair from 0.45 to 0.60.
        worth += topPair ? 0.15 : 0.0;
    }
    return worth;
}

Decision ComputerPlayer::decide(const HoldemHand& hand, std::mt19937& random)
{
    const ChairId chair = hand.toAct();
    const TurnLimits turn = hand.limits(chair);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const double worth = strength(hand.holeCards(chair), std::span(hand.board()).first(hand.boardCount())) +
                         0.2 * (chance(random) - 0.5);
    const std::int64_t pot = hand.closedPot() + [&] {
        std::int64_t round = 0;
        for (ChairId other = 0; other < kChairCount; ++other)
            round += hand.roundBet(other);
        return round;
    }();
    // With 50 to call into a pot of 150 the price is 50 / 200 = 0.25. The posted blinds keep the
    // divisor above zero.
    const double price = static_cast<double>(turn.toCall) / static_cast<double>(pot + turn.toCall);
    const bool free = turn.toCall == 0;

    if (hand.allInOrFold())
        return worth >= 0.55 ? Decision{false, hand.stack(chair)} : Decision{!free};
    // Outside all-in-or-fold, limits() sets maxIn equal to toCall when the chair may not raise.
    const bool mayRaise = turn.maxIn > turn.toCall;
    if (mayRaise && worth > 0.75)
    {
        // Strong hands raise by up to the pot, more when very strong.
        const auto extra = static_cast<std::int64_t>(pot * (worth - 0.6) * 2 * chance(random));
        return {false, std::clamp(turn.minRaise + extra, turn.minRaise, turn.maxIn)};
    }
    // Now and then a bet on nothing, so that a bet does not always mean strength.
    if (mayRaise && free && ((worth > 0.55 && chance(random) < 0.4) || chance(random) < 0.05))
        return {false, turn.minRaise};
    if (free)
        return {};
    // At a price of 0.25 the worth must exceed 0.45, unless the call costs no more than two small
    // blinds.
    if (worth > price + 0.2 || (worth > 0.3 && turn.toCall <= 2 * hand.smallBlind()))
        return {false, turn.toCall};
    return {true};
}

}
