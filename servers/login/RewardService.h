// The login server's rewards: the player's tasks, which advance with the hands played and won and pay once each; the
// daily reward, paid once a run; and the scratch card, whose card sets are paid in premium currency and whose win
// follows the pairing rule.
#pragma once

#include "core/AccountBook.h"
#include "core/Outbox.h"

#include "Data/RewardRecords.h"

#include <map>
#include <random>
#include <set>

namespace practice
{

/// The chips of the six days of the daily reward.
inline constexpr std::int64_t kDailyRewards[6] = {1'000, 2'000, 3'000, 5'000, 8'000, 10'000};

class RewardService
{
public:
    /// The price of one scratch-card set, in premium currency.
    static constexpr std::int32_t kScratchPrice = 5;

    RewardService(AccountBook& accounts, Outbox& outbox, std::uint32_t seed);

    /// Whether the command is one of these; such a command is answered by `onMessage`.
    static bool handles(CMD_Command command);
    /// False when the command made no sense from the player logged on over the link.
    bool onMessage(LinkId link, std::uint32_t userId, CMD_Command command, Payload payload);

    /// The sum that a set of prizes pays: each prize once for every two cards that show it.
    static std::int64_t pairedWin(std::span<const std::int32_t> prizes);

private:
    struct TaskRule
    {
        std::uint16_t id;
        const char* textKey;
        std::uint16_t icon;
        std::uint16_t target;
        std::int64_t reward;
        /// Counts hands won rather than hands played.
        bool wins;
    };

    std::vector<tagUserTaskInfo> tasksOf(const Account& account) const;
    bool onTaskReward(LinkId link, std::uint32_t userId, Payload payload);
    bool onDailyReward(LinkId link, std::uint32_t userId, Payload payload);
    bool onScratchBuy(LinkId link, std::uint32_t userId, Payload payload);
    bool claimedBy(std::uint32_t userId, std::uint16_t taskId) const;

    static const std::vector<TaskRule>& rules();

    AccountBook& m_accounts;
    Outbox& m_outbox;
    std::mt19937 m_random;
    std::map<std::uint32_t, std::set<std::uint16_t>> m_claimedTasks;
    std::set<std::uint32_t> m_dailyPaid;
};

}
