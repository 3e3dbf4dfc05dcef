/*
 * Drives the scratch-card manager with hand-made server records and checks prizes, balances and
 * events. Packets travel over the message subject to the manager, which updates the shared global
 * user data and calls the listener; the fixture collects rewards and the other events in two
 * separate lists. Opened cards are reported through setScratchItemState, and a result has to
 * arrive first to supply the prizes.
 */
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "Classes/ReleaseServices.h"

#include "LogicLayer/UserManager/UserManager.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// The total is passed apart from the prizes because the manager credits the total the server
// names, not a sum of its own.
CMD_GP_ScratchRet bought(std::array<std::int32_t, ScratchCardCount> prizes, std::int64_t total)
{
    CMD_GP_ScratchRet result{};
    result.cbResult = 1;
    std::memcpy(result.lPrize, prizes.data(), sizeof result.lPrize);
    result.lTotalWin = total;
    return result;
}

/// The manager on the bus with the module's place taken by a listener that writes down each event.
struct Scratch : testing::Test, IMiniGameEvent
{
    Scratch()
    {
        games->init();
        games->addEventListener(this);
    }
    ~Scratch() override { releaseServices(); }

    void actScratchCardRewardCount(std::int32_t reward) override { rewards.push_back(reward); }
    void actScratchCardFinish() override { events.push_back("finish"); }
    void actScratchCostSet(std::int32_t cost) override { events.push_back("cost " + std::to_string(cost)); }
    void actScratchCardGameOver() override { events.push_back("over"); }

    void receive(std::uint16_t sub, Payload payload) { CMessageSubject::instance()->OnMessage({88, sub}, payload); }
    // Puts two copies of a record back to back in one payload, to show that the second copy is not
    // acted on.
    template <class T>
    void receiveTwice(std::uint16_t sub, const T& record)
    {
        std::vector<std::uint8_t> bytes(2 * sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        std::memcpy(bytes.data() + sizeof record, &record, sizeof record);
        receive(sub, bytes);
    }
    void price(std::int32_t cost) { receive(SUB_GP_SCRATCH_INFO, Payload::of(CMD_GP_ScratchInfo{cost, 0})); }

    CMiniGameManager* games = CMiniGameManager::instance();
    // This refers to the user manager's own data, so a test both sets the balances and reads the
    // manager's changes through it.
    GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    std::vector<std::int32_t> rewards;
    std::vector<std::string> events;
};

TEST_F(Scratch, PairsPayOnceEachAndTheGameEndsOnTheReportAfterTheLast)
{
    // Two opened cards with equal prizes pay that prize once. Cards 0 and 2 make 100, card 3 is a
    // third 100 without a partner, card 6 completes the second pair for 200, and cards 1 and 5 add
    // 500 for 700. The 2000 and the 50 stay single and pay nothing.
    receive(SUB_GP_SCRATCH_RESULT, Payload::of(bought({100, 500, 100, 100, 2000, 500, 100, 50}, 700)));
    for (const int card : {0, 2, 3, 6, 1, 5, 4, 7})
        games->setScratchItemState(card);
    EXPECT_THAT(rewards, ElementsAre(0, 100, 100, 200, 200, 700, 700, 700));
    EXPECT_THAT(events, ElementsAre("finish")) << "the stroke that opens the last card does not end the game";

    // All eight cards are open by now, so this repeated report is the one that brings "over".
    games->setScratchItemState(2);
    EXPECT_EQ(rewards.back(), 700) << "a card told again adds nothing";
    EXPECT_THAT(events, ElementsAre("finish", "over"));

    rewards.clear();
    // Indexes outside 0 to 7 must not even cause a reward event, so the list stays empty.
    for (const int outside : {-1, 8, 1000})
        games->setScratchItemState(outside);
    EXPECT_THAT(rewards, IsEmpty());
    EXPECT_EQ(games->getScratchItemRewardCount(8), 0) << "a card out of range has no prize";
}

TEST_F(Scratch, APurchaseTakesThePriceAndCreditsTheWinKeepingFractionAndHighBits)
{
    price(5);
    me.fTavoCoin = 12.7f;
    // Three thousand million does not fit a signed 32-bit number, so a credit that went through
    // one would show here.
    me.lScore = 3'000'000'000;
    // The doubled record is charged and credited once: 12.7 - 5 leaves 7.7, and 600 is added a
    // single time.
    receiveTwice(SUB_GP_SCRATCH_RESULT, bought({1, 2, 3, 4, 5, 6, 7, 8}, 600));
    EXPECT_NEAR(me.fTavoCoin, 7.7f, 1e-4) << "the fraction of a paid balance is kept";
    EXPECT_EQ(me.lScore, 3'000'000'600);
    EXPECT_EQ(games->getScratchCardCount(), ScratchCardCount);
    EXPECT_EQ(games->getScratchItemRewardCount(7), 8);

    CMD_GP_ScratchRet refused = bought({9, 9, 9, 9, 9, 9, 9, 9}, 72);
    refused.cbResult = 0;
    // A refusal still clears the set held before, so the count falls to 0, but it brings no second
    // "finish".
    receive(SUB_GP_SCRATCH_RESULT, Payload::of(refused));
    EXPECT_EQ(me.lScore, 3'000'000'600) << "a set not bought changes no balance";
    EXPECT_EQ(games->getScratchCardCount(), 0u);
    EXPECT_THAT(events, ElementsAre("cost 5", "finish"));
}

TEST_F(Scratch, ABrokenResultLeavesThePaidSetInPlay)
{
    receive(SUB_GP_SCRATCH_RESULT, Payload::of(bought({100, 100, 3, 4, 5, 6, 7, 8}, 100)));
    games->setScratchItemState(0);
    games->setScratchItemState(1);
    const std::int64_t chips = me.lScore;
    // The cut record and the empty payload must be dropped before anything is changed: the open
    // pair keeps its 100 and the chips stay as noted.
    receive(SUB_GP_SCRATCH_RESULT, Payload(Payload::of(bought({}, 1)).bytes().first(40)));
    receive(SUB_GP_SCRATCH_RESULT, {});
    EXPECT_EQ(games->getScratchCardCount(), ScratchCardCount);
    EXPECT_EQ(games->getScratchAllRewardCount(), 100);
    EXPECT_EQ(me.lScore, chips);
}

TEST_F(Scratch, APriceIsTakenFromTheFirstOfWholeRecords)
{
    receiveTwice(SUB_GP_SCRATCH_INFO, CMD_GP_ScratchInfo{30, 0});
    receive(SUB_GP_SCRATCH_INFO, {});
    // Twelve bytes are no whole number of price records. Had they been read, the zeros would have
    // set the cost to 0 and added an event.
    receive(SUB_GP_SCRATCH_INFO, std::vector<std::uint8_t>(12));
    EXPECT_EQ(games->getScratchCost(), 30);
    EXPECT_THAT(events, ElementsAreArray({"cost 30"}));

    // After destroy the manager no longer hears the subject, yet it keeps the last price it was
    // given.
    games->destroy();
    price(40);
    EXPECT_EQ(games->getScratchCost(), 30) << "off the bus once the lobby closes";
}

}
