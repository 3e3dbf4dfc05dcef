// The player's tasks and their rewards, as the login server reports them. The task view asks for the list and claims
// rewards through it; every answer goes on to the dialog module, which hands it to the task view when one is open.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/RewardRecords.h"

#include <cstdint>
#include <map>
#include <vector>

/// A task as the server defines it; nothing sends these, so the map of them stays empty.
struct tagTaskInfo
{
    std::int32_t nTaskID = 0;
};

/// Listeners of the task manager; the results go to the dialog module instead, so none is ever told.
class TaskManagerDelegate
{
protected:
    ~TaskManagerDelegate() = default;
};

class CTaskManager final : public Singleton<CTaskManager>, public IMessageObserverBase
{
public:
    /// Joining the bus again changes nothing, so that each entry into the lobby may call it.
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;
    bool OnSocketTaskInfo(std::uint16_t sub, Payload payload);

    bool onRequestLoadTask();
    bool onRequestReward(std::uint32_t userId, std::uint32_t taskId);

    void actTaskScheduleFinish();
    void actTaskRewardSuccess(const tagTaskReward& reward);
    void actTaskRewardFail(std::int32_t taskId);

    /// Forgets every task, so that the next opening of the task view starts from a fresh list.
    void clearTaskInfo();
    const std::map<std::int32_t, tagTaskInfo>& getTasks() const { return m_Tasks; }
    const std::map<std::int32_t, tagUserTaskInfo>& getTaskSchedule() const { return m_TaskSchedule; }

private:
    bool OnTaskList(Payload payload);

    std::map<std::int32_t, tagTaskInfo> m_Tasks;
    std::map<std::int32_t, tagUserTaskInfo> m_TaskSchedule;
    std::vector<TaskManagerDelegate*> m_vDelegates;
};
