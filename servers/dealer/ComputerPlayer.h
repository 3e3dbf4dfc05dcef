// How a computer player chooses its move: by the strength of its cards, the price of staying in and a little chance,
// so that it neither folds everything nor calls everything.
#pragma once

#include "dealer/HoldemHand.h"

namespace practice
{

struct Decision
{
    bool fold = false;
    /// Chips to put in when not folding.
    std::int64_t amount = 0;
};

class ComputerPlayer
{
public:
    /// From 0 for hopeless to 1 for unbeatable, judged from the chair's cards and the board so far.
    static double strength(std::span<const Card, 2> hole, std::span<const Card> board);

    /// The move of the chair to act; always one that the hand accepts.
    static Decision decide(const HoldemHand& hand, std::mt19937& random);
};

}
