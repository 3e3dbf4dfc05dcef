// The login server's records of tasks and the scratch card: the task list and its claims, and the card set's price
// and purchase.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint16_t MDM_GP_TASK = 55;
inline constexpr std::uint16_t SUB_GP_TASK_LOAD = 5500;
inline constexpr std::uint16_t SUB_GP_TASK_LIST = 5504;
inline constexpr std::uint16_t SUB_GP_TASK_REWARD = 5505;
inline constexpr std::uint16_t SUB_GP_TASK_REWARD_SUCCESS = 5506;
inline constexpr std::uint16_t SUB_GP_TASK_REWARD_FAIL = 5507;

inline constexpr std::uint16_t MDM_GP_MINI_GAME = 88;
inline constexpr std::uint16_t SUB_GP_SCRATCH_PRICE_REQUEST = 8801;
inline constexpr std::uint16_t SUB_GP_SCRATCH_INFO = 8802;
inline constexpr std::uint16_t SUB_GP_SCRATCH_BUY = 8803;
inline constexpr std::uint16_t SUB_GP_SCRATCH_RESULT = 8804;

inline constexpr std::uint16_t SUB_GP_DAILY_LOGIN_RECEIVE = 4435;
inline constexpr std::uint16_t SUB_GP_DAILY_LOGIN_RESULT = 4436;

/// Where a task stands; any other value is still in progress.
enum class TaskState : std::uint16_t
{
    Ready = 1,
    Claimed = 2,
};

/// Cards in one scratch-card set.
inline constexpr std::size_t ScratchCardCount = 8;

#pragma pack(push, 1)

/// One of the player's tasks, 55/5504 carrying as many as there are.
struct tagUserTaskInfo
{
    std::uint16_t wTaskID;
    std::uint16_t wProgress;
    std::uint16_t wState;
    /// The language key of the task's text.
    char szTextKey[32];
    std::uint16_t wIcon;
    std::uint16_t wTarget;
    std::uint16_t wReserved;
    /// Chips that the task pays.
    std::int64_t lReward;
};
static_assert(sizeof(tagUserTaskInfo) == 52);

/// 55/5505: a claim of a finished task.
struct CMD_GP_TaskRewardRequest
{
    std::uint32_t dwUserID;
    std::uint32_t dwTaskID;
};
static_assert(sizeof(CMD_GP_TaskRewardRequest) == 8);

/// 55/5506 and, for its task id only, 55/5507.
struct tagTaskReward
{
    /// The player's chips after the reward: a new total, not an increment.
    std::int64_t lScore;
    std::uint16_t wTaskID;
};
static_assert(sizeof(tagTaskReward) == 10);

/// 88/8802: the price of one card set in whole premium units.
struct CMD_GP_ScratchInfo
{
    std::int32_t lPrice;
    std::int32_t lReserved;
};
static_assert(sizeof(CMD_GP_ScratchInfo) == 8);

/// 88/8804: the outcome of a purchase, with the prize under each card.
struct CMD_GP_ScratchRet
{
    /// 1: the set was bought.
    std::uint8_t cbResult;
    std::int32_t lPrize[ScratchCardCount];
    /// The set's whole win, by the server's reckoning.
    std::int64_t lTotalWin;
};
static_assert(sizeof(CMD_GP_ScratchRet) == 41);

/// 44/4436: the answer to a claim of the daily reward.
struct CMD_GP_DailyLoginRet
{
    std::uint8_t cbSuccess;
    std::int64_t lReward;
};
static_assert(sizeof(CMD_GP_DailyLoginRet) == 9);

#pragma pack(pop)
