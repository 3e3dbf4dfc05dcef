#include "dealer/Card.h"

#include <algorithm>

namespace practice
{

namespace
{

std::array<Card, kDeckSize> freshPack()
{
    std::array<Card, kDeckSize> cards{};
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int value = 1; value <= kValueCount; ++value)
            cards[suit * kValueCount + value - 1] = makeCard(suit, value);
    return cards;
}

}

Deck::Deck(std::mt19937& random) : m_cards(freshPack())
{
    // Fisher and Yates by hand, so that a seed deals the same cards whatever the standard library's shuffle does.
    for (std::size_t i = m_cards.size() - 1; i > 0; --i)
        std::swap(m_cards[i], m_cards[std::uniform_int_distribution<std::size_t>(0, i)(random)]);
}

}

namespace practice
{

Deck::Deck(std::span<const Card> top) : m_cards(freshPack())
{
    // Each card of the top moves up by swapping with whatever lies in its place; one that is not left is passed over.
    auto place = m_cards.begin();
    for (const Card card : top)
        if (const auto found = std::find(place, m_cards.end(), card); found != m_cards.end())
            std::iter_swap(place++, found);
}

}
