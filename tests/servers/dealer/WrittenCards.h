// Cards written as a player writes them, a space between each: "Ah Td 2c".
#pragma once

#include "dealer/Card.h"

#include <string_view>
#include <vector>

namespace practice
{

inline std::vector<Card> cards(std::string_view text)
{
    static constexpr std::string_view kValues = "A23456789TJQK", kSuits = "cdhs";
    std::vector<Card> result;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        result.push_back(
            makeCard(static_cast<int>(kSuits.find(text[i + 1])), static_cast<int>(kValues.find(text[i])) + 1));
    return result;
}

}
