#include "dealer/HandEvaluator.h"
#include "WrittenCards.h"

#include <gmock/gmock.h>

#include <map>

namespace practice
{
namespace
{

HandRank rank(std::string_view text)
{
    return rankHand(cards(text));
}

TEST(HandEvaluator, CountsEveryFiveCardHandAsPublished)
{
    std::map<HandType, int> counts;
    std::array<Card, kDeckSize> deck{};
    for (int i = 0; i < kDeckSize; ++i)
        deck[i] = makeCard(i / kValueCount, i % kValueCount + 1);
    std::array<Card, 5> five{};
    for (int a = 0; a < kDeckSize; ++a)
        for (int b = a + 1; b < kDeckSize; ++b)
            for (int c = b + 1; c < kDeckSize; ++c)
                for (int d = c + 1; d < kDeckSize; ++d)
                    for (int e = d + 1; e < kDeckSize; ++e)
                    {
                        five = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        ++counts[rankHand(five).type()];
                    }
    EXPECT_THAT(counts, testing::ElementsAre(
                            testing::Pair(HandType::HighCard, 1302540), testing::Pair(HandType::Pair, 1098240),
                            testing::Pair(HandType::TwoPair, 123552), testing::Pair(HandType::ThreeOfAKind, 54912),
                            testing::Pair(HandType::Straight, 10200), testing::Pair(HandType::Flush, 5108),
                            testing::Pair(HandType::FullHouse, 3744), testing::Pair(HandType::FourOfAKind, 624),
                            testing::Pair(HandType::StraightFlush, 36), testing::Pair(HandType::RoyalFlush, 4)));
}

TEST(HandEvaluator, OrdersHandsAsTheRulesDo)
{
    // Each hand beats the one after it.
    const std::vector<std::string_view> ladder{
        "Ah Kh Qh Jh Th 2c 3d", // royal flush
        "5d 4d 3d 2d Ad Kd Qc", // a six-card flush holding a wheel: straight flush, five high
        "9c 9d 9h 9s 2c 2d 2h", // quads beat the full house beside them
        "Kc Kd Kh 2c 2d 2h Ac", // two sets make the best full house
        "Ac Jc 9c 6c 3c Ad Ah", // a flush beats the set beside it
        "6s 5h 4d 3c 2s As Ah", // six-high straight
        "5s 4h 3d 2c As Kd Kh", // the wheel is the lowest straight
        "Qs Qh Qd 9c 7s 4d 2c", //
        "Qs Qh 9d 9c 4s 4d 2c", // the third pair does not count, the kicker does
        "Qs Qh 9d 9c 3s 2d 2h", //
        "As Ah Kd Qc 9s 4d 2c", //
        "As Ah Kd Qc 8s 4d 2c", // the third kicker decides
        "As Kh Qd Jc 9s 4d 2c", //
    };
    for (std::size_t i = 0; i + 1 < ladder.size(); ++i)
        EXPECT_GT(rank(ladder[i]), rank(ladder[i + 1])) << ladder[i] << " against " << ladder[i + 1];

    EXPECT_EQ(rank("As Kh Qd Jc 9s 3d 2c"), rank("Ac Kd Qh Js 9d 4h 2s")) << "the sixth and seventh cards never play";
    EXPECT_EQ(rank("5d 4d 3d 2d Ad Kd Qc").type(), HandType::StraightFlush);
}

TEST(HandEvaluator, FindsTheFiveCardsThatMakeTheHand)
{
    const auto fullHouse = bestHand(cards("2c Kd 2h Kh 2d 9s Ks"));
    EXPECT_EQ(fullHouse.rank.type(), HandType::FullHouse);
    EXPECT_THAT(fullHouse.cards, testing::UnorderedElementsAreArray(cards("Kd Kh Ks 2c 2h")));
    EXPECT_EQ(rankOf(fullHouse.cards[0]), rankOf(cards("Kd")[0])) << "the set comes first";

    const auto flush = bestHand(cards("Ac Jc 9c 6c 3c 2c Ad"));
    EXPECT_THAT(flush.cards, testing::UnorderedElementsAreArray(cards("Ac Jc 9c 6c 3c")));
}

}
}
