// Cards as the protocol carries them, one byte each: the suit in the high four bits, the value in the low four.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>

namespace practice
{

using Card = std::uint8_t;

inline constexpr Card kNoCard = 0;
inline constexpr int kSuitCount = 4;
inline constexpr int kValueCount = 13;
inline constexpr int kDeckSize = kSuitCount * kValueCount;
inline constexpr std::uint8_t kAce = 1;

/// Suits are 0 clubs, 1 diamonds, 2 hearts, 3 spades; values 1 ace, 2 to 10, 11 jack, 12 queen, 13 king.
constexpr Card makeCard(int suit, int value)
{
    return static_cast<Card>(suit * 16 + value);
}

constexpr int suitOf(Card card)
{
    return card >> 4;
}

constexpr int valueOf(Card card)
{
    return card & 0x0F;
}

/// The order in which cards rank: 0 for a two up to 12 for an ace.
constexpr int rankOf(Card card)
{
    return valueOf(card) == kAce ? 12 : valueOf(card) - 2;
}

constexpr bool isCard(Card card)
{
    return suitOf(card) < kSuitCount && valueOf(card) >= 1 && valueOf(card) <= kValueCount;
}

/// A shuffled pack, dealt from the top.
class Deck
{
public:
    explicit Deck(std::mt19937& random);
    /// A pack that deals these cards first and the others after them in order.
    explicit Deck(std::span<const Card> top);

    Card deal() { return m_cards[m_next++]; }

private:
    std::array<Card, kDeckSize> m_cards{};
    std::size_t m_next = 0;
};

}
