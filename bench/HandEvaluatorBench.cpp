/*
 * Ranks each seven-card hand of the deck with the evaluator in one timed pass and tallies the
 * results by hand type. The tallies are then compared with a fixed table, so the run that gives
 * the speed also checks the answers, and an evaluator that miscounts ends in an error rather than
 * a time.
 */
#include "dealer/HandEvaluator.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{

using practice::Card;
using practice::HandType;

// Every seven-card hand once, counted by type: the counts are those that the tables of poker odds publish.
void everySevenCardHand(benchmark::State& state)
{
    static const std::map<HandType, std::int64_t> published{
        {HandType::RoyalFlush, 4'324},       {HandType::StraightFlush, 37'260}, {HandType::FourOfAKind, 224'848},
        {HandType::FullHouse, 3'473'184},    {HandType::Flush, 4'047'644},      {HandType::Straight, 6'180'020},
        {HandType::ThreeOfAKind, 6'461'620}, {HandType::TwoPair, 31'433'400},   {HandType::Pair, 58'627'800},
        {HandType::HighCard, 23'294'460},
    };
    std::array<Card, practice::kDeckSize> deck{};
    // The quotient is the first argument and the remainder, counted from 1, the second. With 13
    // values, index 14 becomes makeCard(1, 2).
    for (int i = 0; i < practice::kDeckSize; ++i)
        deck[i] = practice::makeCard(i / practice::kValueCount, i % practice::kValueCount + 1);

    std::map<HandType, std::int64_t> counts;
    for (auto _ : state)
    {
        // Indexed by the number of the hand type without a bounds check, so those numbers must
        // stay within 0 to 10.
        std::array<std::int64_t, 11> byType{};
        std::array<Card, 7> hand{};
        constexpr int n = practice::kDeckSize;
        // Each index starts one past the index outside it, so no set of seven comes up twice in
        // another order. For 52 cards that makes 133,784,560 hands, which is also the sum of the
        // published table.
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                for (int c = b + 1; c < n; ++c)
                    for (int d = c + 1; d < n; ++d)
                        for (int e = d + 1; e < n; ++e)
                            for (int f = e + 1; f < n; ++f)
                                for (int g = f + 1; g < n; ++g)
                                {
                                    hand = {deck[a], deck[b], deck[c], deck[d], deck[e], deck[f], deck[g]};
                                    ++byType[static_cast<std::size_t>(practice::rankHand(hand).type())];
                                }
        for (const auto& [type, count] : published)
            counts[type] = byType[static_cast<std::size_t>(type)];
    }
    std::int64_t hands = 0;
    for (const auto& [type, count] : counts)
    {
        hands += count;
        state.counters["type" + std::to_string(static_cast<int>(type))] = static_cast<double>(count);
    }
    state.SetItemsProcessed(hands * static_cast<std::int64_t>(state.iterations()));
    if (counts != published)
        state.SkipWithError("the counts differ from the published ones");
}

BENCHMARK(everySevenCardHand)->Name("HandEvaluator/every7CardHand")->Iterations(1)->Unit(benchmark::kMillisecond);

}
