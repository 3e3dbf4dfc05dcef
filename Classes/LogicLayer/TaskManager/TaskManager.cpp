/*
 * Turns the task messages of the bus into a progress record per task and into calls on the dialog
 * module. Between init and destroy, onUpdate hands MDM_GP_TASK payloads to OnSocketTaskInfo, which
 * decodes them by sub-command. State is changed before the dialog module is told: a list is merged
 * into m_TaskSchedule first, and a reward sets the player's chips first. Requests go straight to
 * the socket, and their boolean result is that of sending, not the server's answer.
 */
#include "LogicLayer/TaskManager/TaskManager.h"

#include "ComLayer/SocketManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "UILayer/Common/UIGoldRain.h"

#include <stage/Log.h>

#include <array>

namespace
{

// 5501 to 5503 are the server's own; they are heard and let pass.
constexpr std::array<CMD_Command, 6> Commands{{{MDM_GP_TASK, 5501},
                                               {MDM_GP_TASK, 5502},
                                               {MDM_GP_TASK, 5503},
                                               {MDM_GP_TASK, SUB_GP_TASK_LIST},
                                               {MDM_GP_TASK, SUB_GP_TASK_REWARD_SUCCESS},
                                               {MDM_GP_TASK, SUB_GP_TASK_REWARD_FAIL}}};

}

void CTaskManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CTaskManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

// Returns true whatever the command or payload held; the result of OnSocketTaskInfo goes no
// further than this call.
bool CTaskManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID == MDM_GP_TASK)
        OnSocketTaskInfo(command.wSubCmdID, payload);
    return true;
}

bool CTaskManager::OnSocketTaskInfo(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GP_TASK_LIST: return OnTaskList(payload);
    case SUB_GP_TASK_REWARD_SUCCESS: {
        // A payload that yields no record ends here, before the balance, the dialog or the gold
        // rain is touched.
        const auto reward = payload.leading<tagTaskReward>();
        if (!reward)
            return false;
        actTaskRewardSuccess(*reward);
        UIGoldRain::show();
        return true;
    }
    case SUB_GP_TASK_REWARD_FAIL: {
        // A refusal comes in the same record as a reward, but only its task id is used and the
        // chips stay as they are.
        const auto refusal = payload.leading<tagTaskReward>();
        if (!refusal)
            return false;
        actTaskRewardFail(refusal->wTaskID);
        return true;
    }
    default: return true;
    }
}

bool CTaskManager::OnTaskList(Payload payload)
{
    // A payload that does not divide into records leaves m_TaskSchedule untouched, and the dialog
    // module is not told.
    const auto records = payload.array<tagUserTaskInfo>();
    if (!records)
    {
        stage::log("CTaskManager::OnTaskList size %d is no whole list", static_cast<int>(payload.size()));
        return false;
    }
    // A later answer replaces what an earlier one said of a task, so that progress is never stale; within one answer
    // the first record of an id holds.
    std::map<std::int32_t, tagUserTaskInfo> answer;
    // try_emplace ignores an id it already holds: records for tasks 7, 9 and 7 leave two entries,
    // with the first record for 7.
    for (const tagUserTaskInfo& record : *records)
        answer.try_emplace(record.wTaskID, record);
    // Tasks that this answer does not mention keep their earlier records; clearTaskInfo is what
    // drops them.
    for (auto& [id, record] : answer)
        m_TaskSchedule.insert_or_assign(id, record);
    actTaskScheduleFinish();
    return true;
}

bool CTaskManager::onRequestLoadTask()
{
    const std::uint32_t userId = CUserManager::instance()->getGlobalUserID();
    return CSocketManager::instance()->sendData(MDM_GP_TASK, SUB_GP_TASK_LOAD, Payload::of(userId));
}

bool CTaskManager::onRequestReward(std::uint32_t userId, std::uint32_t taskId)
{
    const CMD_GP_TaskRewardRequest claim{userId, taskId};
    return CSocketManager::instance()->sendData(MDM_GP_TASK, SUB_GP_TASK_REWARD, Payload::of(claim));
}

void CTaskManager::actTaskScheduleFinish()
{
    CDialogModule::instance()->actTaskScheduleFinish();
}

void CTaskManager::actTaskRewardSuccess(const tagTaskReward& reward)
{
    // The record's lScore is the new balance, not an amount to add: a player with 500 chips and an
    // lScore of 700 ends with 700.
    CUserManager::instance()->updateUserLscore(reward.lScore);
    CDialogModule::instance()->actTaskRewardSuccess(reward);
}

void CTaskManager::actTaskRewardFail(std::int32_t taskId)
{
    CDialogModule::instance()->actTaskRewardFail(taskId);
}

void CTaskManager::clearTaskInfo()
{
    m_Tasks.clear();
    m_TaskSchedule.clear();
}
