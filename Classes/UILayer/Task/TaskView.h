// The task list: one row for each of the player's tasks, those ready to claim first, with the claim of a finished
// task's reward. Every opening asks the login server for the list afresh; closing forgets it.
#pragma once

#include "Data/RewardRecords.h"
#include "UILayer/Common/ViewBase.h"

#include <map>

class CTaskItem;

namespace stage
{
class ScrollView;
}

class CTaskView : public CViewBase
{
public:
    static constexpr std::string_view Layout = "10_friend_layer";
    /// Rows hang from the top of the list this far apart, with this much room added below each.
    static constexpr float RowHeight = 92;
    static constexpr float RowStep = 12;
    static constexpr float RowRoom = 15;
    static constexpr float TopMargin = 3;

    static CTaskView* create() { return make<CTaskView>(); }

    bool init() override;
    void onBackKey() override { touchToBack(); }
    void touchToBack();

    /// The rows afresh from the task manager's schedule; the schedule's arrival also takes the mask away.
    void actTaskLoadFinish();
    void actTaskScheduleFinish();
    void actTaskRewardSuccess(const tagTaskReward& reward);
    void actTaskRewardFail(std::int32_t taskId);
    void onDrawReward(stage::Widget& row, stage::TouchEvent event);
    void onClickRewardType();

    const std::map<std::int32_t, CTaskItem*>& rows() const { return m_mapItems; }

private:
    void addTab(stage::Widget& start);

    stage::WidgetLayer* m_pLayer = nullptr;
    stage::Widget* m_pBtnClose = nullptr;
    stage::Widget* m_pRoot = nullptr;
    stage::ScrollView* m_pList = nullptr;
    std::map<std::int32_t, CTaskItem*> m_mapItems;
};
