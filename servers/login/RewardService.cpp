/*
 * Pays the lobby's rewards: tasks, the daily login reward and scratch cards. LoginService passes
 * in a command with the user logged on over the link, and false from here makes it close that
 * link. Task progress is not stored but worked out from the wins and losses in the account book,
 * while claimed tasks and paid daily rewards are remembered in this service. Chips change inside
 * an update of the account book, and the answer is sent after it.
 */
#include "login/RewardService.h"

#include "Data/LogonRecords.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace practice
{
namespace
{

/// What a scratch card may hide, the small prizes more often.
constexpr std::array<std::int32_t, 8> kPrizes = {50, 100, 100, 200, 200, 500, 1'000, 5'000};

// The smaller value is found in 32 bits before narrowing. Narrowed first, a count of 65,536 would
// turn into 0; this way a target of 10 gives 10.
std::uint16_t capped(std::uint32_t count, std::uint16_t target)
{
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(count, target));
}

}

RewardService::RewardService(AccountBook& accounts, Outbox& outbox, std::uint32_t seed)
    : m_accounts(accounts), m_outbox(outbox), m_random(seed)
{
}

// The list is built on the first call and shared from then on, so the reference stays valid.
// Claims are remembered by the id in front, which must therefore be unique; the flag at the end
// makes a task count wins instead of all hands.
const std::vector<RewardService::TaskRule>& RewardService::rules()
{
    static const std::vector<TaskRule> list = {
        {1, "Task_PlayHands_1", 1, 1, 1'000, false},
        {2, "Task_WinHands_1", 2, 1, 2'000, true},
        {3, "Task_PlayHands_10", 3, 10, 5'000, false},
        {4, "Task_WinHands_5", 4, 5, 10'000, true},
    };
    return list;
}

// LoginService asks this before its own user commands. A command accepted here but not known to
// onMessage below ends in false.
bool RewardService::handles(CMD_Command command)
{
    return command.wMainCmdID == MDM_GP_TASK || command.wMainCmdID == MDM_GP_MINI_GAME ||
           command == CMD_Command{MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE};
}

bool RewardService::onMessage(LinkId link, std::uint32_t userId, CMD_Command command, Payload payload)
{
    const auto account = m_accounts.byUser(userId);
    if (!account)
        return false;
    if (command == CMD_Command{MDM_GP_TASK, SUB_GP_TASK_LOAD})
    {
        const auto asker = payload.exactly<std::uint32_t>();
        if (!asker || *asker != userId)
            return false;
        std::vector<std::uint8_t> list;
        for (const tagUserTaskInfo& task : tasksOf(*account))
            appendRecord(list, task);
        m_outbox.send(link, {MDM_GP_TASK, SUB_GP_TASK_LIST}, list);
        return true;
    }
    if (command == CMD_Command{MDM_GP_TASK, SUB_GP_TASK_REWARD})
        return onTaskReward(link, userId, payload);
    if (command == CMD_Command{MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE})
        return onDailyReward(link, userId, payload);
    if (command == CMD_Command{MDM_GP_MINI_GAME, SUB_GP_SCRATCH_PRICE_REQUEST})
    {
        m_outbox.send(link, MDM_GP_MINI_GAME, SUB_GP_SCRATCH_INFO, CMD_GP_ScratchInfo{kScratchPrice, 0});
        return payload.empty();
    }
    if (command == CMD_Command{MDM_GP_MINI_GAME, SUB_GP_SCRATCH_BUY})
        return onScratchBuy(link, userId, payload);
    return false;
}

std::vector<tagUserTaskInfo> RewardService::tasksOf(const Account& account) const
{
    std::vector<tagUserTaskInfo> tasks;
    for (const TaskRule& rule : rules())
    {
        tagUserTaskInfo task{};
        task.wTaskID = rule.id;
        task.wTarget = rule.target;
        task.wIcon = rule.icon;
        task.lReward = rule.reward;
        setFieldText(task.szTextKey, rule.textKey);
        // Progress stops at the target: 12 hands played show as 10 for a task of 10. Reaching the
        // target is therefore the test for done.
        task.wProgress = capped(rule.wins ? account.wins : account.wins + account.losses, rule.target);
        const bool done = task.wProgress >= rule.target;
        const TaskState state = claimedBy(account.userId, rule.id) ? TaskState::Claimed : TaskState::Ready;
        // The state stays 0 until the target is reached; after that it tells whether the reward is
        // still to be claimed.
        task.wState = done ? static_cast<std::uint16_t>(state) : 0;
        tasks.push_back(task);
    }
    return tasks;
}

bool RewardService::claimedBy(std::uint32_t userId, std::uint16_t taskId) const
{
    const auto found = m_claimedTasks.find(userId);
    return found != m_claimedTasks.end() && found->second.contains(taskId);
}

bool RewardService::onTaskReward(LinkId link, std::uint32_t userId, Payload payload)
{
    const auto claim = payload.exactly<CMD_GP_TaskRewardRequest>();
    if (!claim || claim->dwUserID != userId)
        return false;
    // The tasks are worked out afresh from the book, so the claim is judged by the hands played
    // and not by what the client last saw. An id that matches no rule is answered as a failure,
    // like a task unfinished or already paid.
    const auto tasks = tasksOf(*m_accounts.byUser(userId));
    const auto task =
        std::ranges::find_if(tasks, [&](const tagUserTaskInfo& t) { return t.wTaskID == claim->dwTaskID; });
    tagTaskReward answer{0, static_cast<std::uint16_t>(claim->dwTaskID)};
    // A task is paid once, however often it is claimed.
    if (task == tasks.end() || task->wState != static_cast<std::uint16_t>(TaskState::Ready))
    {
        m_outbox.send(link, MDM_GP_TASK, SUB_GP_TASK_REWARD_FAIL, answer);
        return true;
    }
    // This entry makes the next tasksOf report the task as claimed, which is what stops a second
    // payment.
    m_claimedTasks[userId].insert(task->wTaskID);
    const std::int64_t reward = task->lReward;
    m_accounts.update(userId, [&](Account& stored) {
        stored.chips += reward;
        stored.highestChips = std::max(stored.highestChips, stored.chips);
        answer.lScore = stored.chips;
    });
    m_outbox.send(link, MDM_GP_TASK, SUB_GP_TASK_REWARD_SUCCESS, answer);
    return true;
}

bool RewardService::onDailyReward(LinkId link, std::uint32_t userId, Payload payload)
{
    const auto asker = payload.exactly<std::uint32_t>();
    if (!asker || *asker != userId)
        return false;
    CMD_GP_DailyLoginRet answer{0, 0};
    // The practice logon always counts the first day; the reward is paid once a run.
    if (m_dailyPaid.insert(userId).second)
    {
        answer = {1, kDailyRewards[0]};
        m_accounts.update(userId, [&](Account& stored) { stored.chips += answer.lReward; });
    }
    m_outbox.send(link, MDM_GP_USER, SUB_GP_DAILY_LOGIN_RESULT, answer);
    return true;
}

bool RewardService::onScratchBuy(LinkId link, std::uint32_t userId, Payload payload)
{
    const auto asker = payload.exactly<std::uint32_t>();
    if (!asker || *asker != userId)
        return false;
    CMD_GP_ScratchRet result{};
    std::array<std::int32_t, ScratchCardCount> prizes{};
    for (std::int32_t& prize : prizes)
        prize = kPrizes[m_random() % kPrizes.size()];
    const std::int64_t win = pairedWin(prizes);
    // The balance is checked and the price and win are booked in one update, so a card is never
    // half paid. A player short of the price leaves the update early, and cbResult stays 0 to tell
    // the code below.
    m_accounts.update(userId, [&](Account& stored) {
        if (stored.tavo < kScratchPrice)
            return;
        stored.tavo -= kScratchPrice;
        stored.chips += win;
        result.cbResult = 1;
    });
    // A refused purchase shows no prizes, although they were already drawn above.
    if (result.cbResult == 1)
    {
        std::memcpy(result.lPrize, prizes.data(), sizeof result.lPrize);
        result.lTotalWin = win;
    }
    m_outbox.send(link, MDM_GP_MINI_GAME, SUB_GP_SCRATCH_RESULT, result);
    return true;
}

// Pays a prize once for each pair of equal fields, and a field left over pays nothing. Fields of
// 100, 100, 100, 500, 500 and 50 win 100 + 500 = 600, and four of 200 make two pairs and win 400.
std::int64_t RewardService::pairedWin(std::span<const std::int32_t> prizes)
{
    std::map<std::int32_t, std::int64_t> counts;
    for (const std::int32_t prize : prizes)
        ++counts[prize];
    std::int64_t win = 0;
    for (const auto& [prize, count] : counts)
        win += prize * (count / 2);
    return win;
}

}
