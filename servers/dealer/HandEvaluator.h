// Ranks poker hands of five to seven cards, and finds the five cards that make the best of them.
#pragma once

#include "dealer/Card.h"

#include <span>

namespace practice
{

enum class HandType : std::uint8_t
{
    HighCard = 1,
    Pair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalFlush,
};

/// A hand's worth: a greater value beats a smaller one, and equal values split.
struct HandRank
{
    std::uint32_t value = 0;

    HandType type() const { return static_cast<HandType>(value >> 20); }
    auto operator<=>(const HandRank&) const = default;
};

struct BestHand
{
    HandRank rank;
    std::array<Card, 5> cards{};
};

/// The rank of the best five of the cards; there must be five to seven of them, all different.
HandRank rankHand(std::span<const Card> cards);

/// The rank and, ordered from the strongest, the five cards that make it.
BestHand bestHand(std::span<const Card> cards);

}
