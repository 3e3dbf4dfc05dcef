/*
 * Reduces a poker hand to one integer, so that comparing two hands is comparing two numbers.
 * rankHand() gathers the cards into a mask of ranks for each suit and a count for each rank, tests
 * the hand types from strongest to weakest, and lets RankBuilder pack the first that fits with its
 * deciding ranks. bestHand() runs rankHand() over each choice of five cards to learn which ones
 * make the best rank. No state outlives a call.
 */
#include "dealer/HandEvaluator.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace practice
{
namespace
{

constexpr int kRankBits = 4;
constexpr int kTypeShift = 20;

// The highest rank of a run of five in a mask of ranks, the ace also counting low; -1 without one.
int straightTop(std::uint32_t ranks)
{
    // Moving the ranks up one bit frees bit 0 for the ace as a low card. Ace to five then fills
    // bits 0 to 4, top is 4, and the result is 3, the rank of a five.
    const std::uint32_t withLowAce = (ranks << 1) | ((ranks >> 12) & 1);
    for (int top = 13; top >= 4; --top)
        if (((withLowAce >> (top - 4)) & 0x1F) == 0x1F)
            return top - 1;
    return -1;
}

// Packs the type above bit 20 and up to five ranks below it, 4 bits each, the first added highest.
// Values therefore compare by type first, then rank by rank in the order of adding, so that order
// must follow what decides between two hands. A pair of aces with king, queen and jack becomes
// 0x2CBA90.
class RankBuilder
{
public:
    explicit RankBuilder(HandType type) : m_value(static_cast<std::uint32_t>(type) << kTypeShift) {}

    RankBuilder& add(int rank)
    {
        m_shift -= kRankBits;
        m_value |= static_cast<std::uint32_t>(rank) << m_shift;
        return *this;
    }

    // The highest ranks of a mask, as kickers, skipping those already used.
    RankBuilder& addHighest(std::uint32_t ranks, int count)
    {
        for (int rank = 12; rank >= 0 && count > 0; --rank)
            if (ranks & (1u << rank))
                add(rank), --count;
        return *this;
    }

    HandRank rank() const { return {m_value}; }

private:
    std::uint32_t m_value;
    int m_shift = kTypeShift;
};

}

HandRank rankHand(std::span<const Card> cards)
{
    assert(cards.size() >= 5 && cards.size() <= 7);
    std::array<std::uint32_t, kSuitCount> suits{};
    std::array<std::uint8_t, kValueCount> counts{};
    for (const Card card : cards)
    {
        suits[suitOf(card)] |= 1u << rankOf(card);
        ++counts[rankOf(card)];
    }
    const std::uint32_t all = suits[0] | suits[1] | suits[2] | suits[3];
    // Among seven cards at most one suit can have five.
    const auto flush = std::ranges::find_if(suits, [](std::uint32_t suit) { return std::popcount(suit) >= 5; });

    // The run is looked for in the flush suit alone; a straight that needs another suit's card
    // does not make a straight flush.
    if (flush != suits.end())
        if (const int top = straightTop(*flush); top >= 0)
            return RankBuilder(top == 12 ? HandType::RoyalFlush : HandType::StraightFlush).add(top).rank();

    // Going down from the ace, the first of a kind found is the highest. Seven cards can hold two
    // sets of three or three pairs; a third pair is not noted, but its rank can still be the
    // kicker.
    int quad = -1, trips = -1, secondTrips = -1, pair = -1, secondPair = -1;
    for (int rank = 12; rank >= 0; --rank)
    {
        switch (counts[rank])
        {
        case 4: quad = rank; break;
        case 3: (trips < 0 ? trips : secondTrips) = rank; break;
        case 2:
            if (pair < 0)
                pair = rank;
            else if (secondPair < 0)
                secondPair = rank;
            break;
        default: break;
        }
    }
    // The mask of ranks present, less the ones given, so that a paired card is not its own kicker.
    const auto without = [&](auto... ranks) { return (all & ... & ~(1u << ranks)); };

    if (quad >= 0)
        return RankBuilder(HandType::FourOfAKind).add(quad).addHighest(without(quad), 1).rank();
    // The missing one of the two is -1, so max() picks the one that exists.
    if (trips >= 0 && (secondTrips >= 0 || pair >= 0))
        return RankBuilder(HandType::FullHouse).add(trips).add(std::max(secondTrips, pair)).rank();
    if (flush != suits.end())
        return RankBuilder(HandType::Flush).addHighest(*flush, 5).rank();
    if (const int top = straightTop(all); top >= 0)
        return RankBuilder(HandType::Straight).add(top).rank();
    if (trips >= 0)
        return RankBuilder(HandType::ThreeOfAKind).add(trips).addHighest(without(trips), 2).rank();
    if (secondPair >= 0)
        return RankBuilder(HandType::TwoPair).add(pair).add(secondPair).addHighest(without(pair, secondPair), 1).rank();
    if (pair >= 0)
        return RankBuilder(HandType::Pair).add(pair).addHighest(without(pair), 3).rank();
    return RankBuilder(HandType::HighCard).addHighest(all, 5).rank();
}

BestHand bestHand(std::span<const Card> cards)
{
    assert(cards.size() >= 5 && cards.size() <= 7);
    BestHand best;
    // At most 21 choices of five: plainer than working the cards back out of the rank.
    const std::size_t count = cards.size();
    // Each bit of chosen stands for one card, and only masks with exactly five bits are ranked.
    for (std::uint32_t chosen = 0; chosen < (1u << count); ++chosen)
    {
        if (std::popcount(chosen) != 5)
            continue;
        std::array<Card, 5> five{};
        for (std::size_t i = 0, n = 0; i < count; ++i)
            if (chosen & (1u << i))
                five[n++] = cards[i];
        // A default rank is 0, below that of any real hand, so the first choice is always taken;
        // on a tie the earlier choice stays.
        if (const HandRank rank = rankHand(five); rank > best.rank)
            best = {rank, five};
    }
    // Sets before kickers, then high before low, as a player reads a hand.
    const auto sameRank = [&](Card card) { return std::ranges::count(best.cards, rankOf(card), rankOf); };
    std::ranges::sort(best.cards, std::greater{}, [&](Card card) { return std::pair(sameRank(card), rankOf(card)); });
    return best;
}

}
