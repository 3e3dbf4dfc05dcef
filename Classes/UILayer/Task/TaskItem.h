// One row of the task list: what the task asks and pays, how far it has come, and the claim of a finished task.
#pragma once

#include "Data/RewardRecords.h"

#include <stage/Panel.h>

namespace stage
{
class Button;
class Label;
}

class CTaskItem : public stage::Panel
{
public:
    static constexpr std::string_view Layout = "taskList_layer_1";

    static CTaskItem* create();

    bool init();
    void onRewardClick(stage::Widget& sender, stage::TouchEvent event);
    void setTaskBaskInfo(const tagUserTaskInfo& task);
    void setTaskStatus(const tagUserTaskInfo& task);
    /// A claim that the server paid turns the row to completed; a refused one leaves it as it was.
    void setTaskRewardResualt(bool paid);

    std::int32_t taskId() const { return m_nTaskId; }

private:
    void showCompleted();

    std::int32_t m_nTarget = 0;
    std::int32_t m_nTaskId = 0;
    stage::Button* m_pBtnListBack = nullptr;
    stage::Button* m_pBtnReward = nullptr;
    stage::Label* m_pState = nullptr;
    stage::Label* m_pProgress = nullptr;
};
