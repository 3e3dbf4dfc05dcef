/*
 * Checks tasks, the daily reward and scratch cards through the login service, which takes these
 * commands on a link that has logged on. The fixture logs its player on and empties the outbox, so
 * that ask returns just the answers to its own command. Results are checked twice over: in the
 * answer packet and in the account itself, which playHands and update also change directly to set
 * a case up.
 */
#include "servers/ServerHarness.h"

namespace practice
{
namespace
{

using testing::ElementsAre;

/// A player logged on to the login server, asking for tasks, the daily reward and scratch cards.
class RewardServiceTest : public testing::Test
{
protected:
    // The members declared below are all set up before this body runs. The logon answers are
    // thrown away here, or they would stand in front of the first answer that a test asks for.
    RewardServiceTest()
    {
        deliver(login, Link, MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest(roleName));
        outbox.take(Link);
    }

    std::vector<SentPacket> ask(std::uint16_t main, std::uint16_t sub, Payload payload)
    {
        login.onMessage(Link, {main, sub}, payload);
        return outbox.take(Link);
    }
    std::vector<tagUserTaskInfo> tasks()
    {
        // A missing answer fails the check and then makes at(0) throw, so the test stops there and
        // does not read past the end of an empty vector.
        const auto answer = ask(MDM_GP_TASK, SUB_GP_TASK_LOAD, Payload::of(user));
        EXPECT_EQ(answer.size(), 1u);
        return *Payload(answer.at(0).payload).array<tagUserTaskInfo>();
    }
    SentPacket claim(std::uint32_t task)
    {
        return ask(MDM_GP_TASK, SUB_GP_TASK_REWARD, Payload::of(CMD_GP_TaskRewardRequest{user, task})).at(0);
    }
    void playHands(std::uint32_t won, std::uint32_t lost)
    {
        accounts.update(user, [&](Account& a) {
            a.wins += won;
            a.losses += lost;
        });
    }
    Account account() const { return *accounts.byUser(user); }

    static constexpr LinkId Link = 1;
    AccountBook accounts{7};
    RecordingOutbox outbox;
    LoginService login{accounts, outbox, {}, 3};
    const std::string roleName = accounts.roleNameFor(1, "device-1");
    // Has to follow roleName, whose initializer creates the account that is looked up and
    // dereferenced here.
    const std::uint32_t user = accounts.byRoleName(roleName)->userId;
};

TEST_F(RewardServiceTest, TasksAdvanceWithPlayAndPayOnce)
{
    auto list = tasks();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(copied(list[0].wState), 0) << "nothing played yet";
    EXPECT_TRUE(claim(1).is(MDM_GP_TASK, SUB_GP_TASK_REWARD_FAIL)) << "an unfinished task pays nothing";

    playHands(0, 3);
    list = tasks();
    // Three lost hands make the first task ready and bring the third to 3, but leave the second,
    // which counts wins, at 0.
    EXPECT_EQ(copied(list[0].wState), static_cast<std::uint16_t>(TaskState::Ready));
    EXPECT_EQ(copied(list[2].wProgress), 3);
    EXPECT_EQ(copied(list[1].wProgress), 0) << "a hand lost is no hand won";

    const auto paid = claim(1);
    ASSERT_TRUE(paid.is(MDM_GP_TASK, SUB_GP_TASK_REWARD_SUCCESS));
    EXPECT_EQ(copied(paid.as<tagTaskReward>().lScore), AccountBook::kStartingChips + 1'000);
    // The second claim fails, so the chips stay at the starting amount plus 1'000 and do not rise
    // to plus 2'000.
    EXPECT_TRUE(claim(1).is(MDM_GP_TASK, SUB_GP_TASK_REWARD_FAIL));
    EXPECT_EQ(account().chips, AccountBook::kStartingChips + 1'000);
    EXPECT_EQ(copied(tasks()[0].wState), static_cast<std::uint16_t>(TaskState::Claimed));
}

TEST_F(RewardServiceTest, TheDailyRewardIsPaidOnce)
{
    const auto first = ask(MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE, Payload::of(user)).at(0).as<CMD_GP_DailyLoginRet>();
    const auto again = ask(MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE, Payload::of(user)).at(0).as<CMD_GP_DailyLoginRet>();
    EXPECT_EQ(first.cbSuccess, 1);
    EXPECT_EQ(copied(first.lReward), kDailyRewards[0]);
    EXPECT_EQ(again.cbSuccess, 0);
    // Asked for twice, paid once: the second answer reports 0, and the balance holds a single
    // reward.
    EXPECT_EQ(account().chips, AccountBook::kStartingChips + kDailyRewards[0]);
}

TEST_F(RewardServiceTest, AScratchSetCostsItsPriceAndPaysItsPairs)
{
    const auto price = ask(MDM_GP_MINI_GAME, SUB_GP_SCRATCH_PRICE_REQUEST, {}).at(0).as<CMD_GP_ScratchInfo>();
    EXPECT_EQ(copied(price.lPrice), RewardService::kScratchPrice);

    const auto result = ask(MDM_GP_MINI_GAME, SUB_GP_SCRATCH_BUY, Payload::of(user)).at(0).as<CMD_GP_ScratchRet>();
    ASSERT_EQ(result.cbResult, 1);
    std::array<std::int32_t, ScratchCardCount> prizes{};
    // Copies the prizes out of the wire record into an ordinary array, which pairedWin can take
    // whatever the record's packing is.
    std::memcpy(prizes.data(), result.lPrize, sizeof result.lPrize);
    EXPECT_EQ(copied(result.lTotalWin), RewardService::pairedWin(prizes));
    EXPECT_EQ(account().chips, AccountBook::kStartingChips + copied(result.lTotalWin));
    // The price comes off tavo while the win goes onto chips, so the two balances are checked
    // apart.
    EXPECT_DOUBLE_EQ(account().tavo, AccountBook::kStartingTavo - RewardService::kScratchPrice);

    // Too little for a set: the purchase is refused and takes nothing, not even the 4.5 that is
    // there.
    accounts.update(user, [](Account& a) { a.tavo = 4.5; });
    const auto poor = ask(MDM_GP_MINI_GAME, SUB_GP_SCRATCH_BUY, Payload::of(user)).at(0).as<CMD_GP_ScratchRet>();
    EXPECT_EQ(poor.cbResult, 0);
    EXPECT_DOUBLE_EQ(account().tavo, 4.5);
}

TEST_F(RewardServiceTest, PairsPayOncePerTwoCardsOfAPrize)
{
    const std::array<std::int32_t, 8> prizes{100, 500, 100, 100, 2000, 500, 100, 50};
    // Four cards of 100 are two pairs and pay 200, two of 500 are one pair and pay 500, and the
    // single 2000 and 50 pay nothing, which makes 700.
    EXPECT_EQ(RewardService::pairedWin(prizes), 700);
    const std::array<std::int32_t, 3> three{7, 7, 7};
    // Two of the three make a pair and pay 7 once; the third is left over.
    EXPECT_EQ(RewardService::pairedWin(three), 7);
}

TEST_F(RewardServiceTest, AClaimInAnotherPlayersNameEndsTheLink)
{
    // Uses ask and not claim, whose at(0) would throw if the link is closed without an answer.
    ask(MDM_GP_TASK, SUB_GP_TASK_REWARD, Payload::of(CMD_GP_TaskRewardRequest{user + 1, 1}));
    EXPECT_TRUE(outbox.closed.contains(Link));
}

}
}
