/*
 * Opens the task list as a modal, asks the task manager for the tasks and waits behind a loading
 * mask. When the schedule arrives, actTaskScheduleFinish lifts the mask and the rows are built
 * anew from the manager's data. Results of claims find their row by task id through m_mapItems,
 * while the claims themselves are sent by the rows.
 */
#include "UILayer/Task/TaskView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Task/TaskItem.h"

#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/ScrollView.h>

namespace
{

constexpr float LoadingSeconds = 30;
constexpr float TabFontSize = 16;

}

bool CTaskView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    ViewRecipe::addBackdrop(*this);

    const ViewRecipe::Modal modal = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); });
    m_pLayer = modal.widgets;
    m_pRoot = modal.panel;
    if (!m_pRoot)
        return false;

    m_pBtnClose = m_pRoot->find<stage::Widget>("btnClose");
    m_pList = m_pRoot->find<stage::ScrollView>("ScrollGift");
    auto* tabStart = m_pRoot->find<stage::Widget>("imgfriendType");
    if (!m_pBtnClose || !m_pList || !tabStart)
        return false;
    m_pBtnClose->setClickListener([this](stage::Widget&) { touchToBack(); });
    m_pList->setTouchable(true);
    // The layout brings gift buttons and a friend title, so these are hidden and the title is
    // replaced.
    ViewRecipe::hideAll(*m_pRoot, {"img_gitftop_back", "BtnGift", "BtnGetAllgift"});
    ViewRecipe::setText(m_pRoot->find<stage::Label>("friend_title"), "TaskTitle");
    // This widget only marks where the tab goes: it is hidden, but addTab still reads its place
    // and size.
    tabStart->setVisible(false);
    addTab(*tabStart);

    CUIModule::instance()->ShowLoading(std::nullopt, LoadingSeconds, true);
    CSoundManager::instance()->preloadEffectWithKey("audio_button");
    CSoundManager::instance()->preloadEffectWithKey("audio_return");
    // The request comes last, when the list and the mask are in place for the answer to act on.
    CTaskManager::instance()->onRequestLoadTask();
    return true;
}

void CTaskView::addTab(stage::Widget& start)
{
    // The tab row hangs on m_pLayer, not on the widget's parent, so the centre is taken in world
    // coordinates.
    const stage::Vec2 at = start.convertToWorldSpace({start.contentSize().width / 2, start.contentSize().height / 2});
    const ViewRecipe::TabRow row = ViewRecipe::addTabRow(*m_pLayer, start, at, 1, TabFontSize);
    row.tabs[0]->setTag(0);
    row.tabs[0]->setClickListener([this](stage::Widget&) { onClickRewardType(); });
    row.captions[0]->setText(ViewRecipe::text("RewardType0"));
}

void CTaskView::actTaskScheduleFinish()
{
    if (!m_pLayer)
        return;
    CUIModule::instance()->HideLoading(0);
    actTaskLoadFinish();
}

// Does nothing if the modal was never built.
void CTaskView::actTaskLoadFinish()
{
    if (!m_pLayer)
        return;
    m_pList->inner()->removeAllChildren(true);
    // The map holds plain pointers to the rows just removed, so it must be emptied along with the
    // list.
    m_mapItems.clear();

    const auto& schedule = CTaskManager::instance()->getTaskSchedule();
    std::vector<stage::Node*> rows;
    // A row that can't be created is left out of both the list and the map, and the others still
    // show.
    const auto build = [&](const tagUserTaskInfo& task) {
        CTaskItem* row = CTaskItem::create();
        if (!row)
            return;
        row->setTag(task.wTaskID);
        row->setTouchListener([this](stage::Widget& sender, stage::TouchEvent event) { onDrawReward(sender, event); });
        row->setTaskBaskInfo(task);
        row->setTaskStatus(task);
        rows.push_back(row);
        m_mapItems[task.wTaskID] = row;
    };
    const auto ready = [](const tagUserTaskInfo& task) {
        return task.wState == static_cast<std::uint16_t>(TaskState::Ready);
    };
    // Two passes put the ready tasks first and keep the schedule's order within each group: with
    // only the second of three ready, the rows come as second, first, third.
    for (const auto& [id, task] : schedule)
        if (ready(task))
            build(task);
    for (const auto& [id, task] : schedule)
        if (!ready(task))
            build(task);
    // The rows stand in the middle of the window-wide list.
    const float left = rows.empty() ? 0 : std::trunc((m_pList->contentSize().width - rows[0]->contentSize().width) / 2);
    // Rows follow each other by 92 + 12 = 104, with an extent of 92 + 15 = 107. In a list 1000
    // wide, a row of 805 leaves 195, and half of it, 97.5, is cut to a left of 97.
    ViewRecipe::fillList(*m_pList, rows,
                         {.step = RowHeight + RowStep, .extent = RowHeight + RowRoom, .top = TopMargin, .left = left});
}

// A result for a task that has no row now is ignored.
void CTaskView::actTaskRewardSuccess(const tagTaskReward& reward)
{
    if (const auto row = m_mapItems.find(reward.wTaskID); row != m_mapItems.end())
        row->second->setTaskRewardResualt(true);
}

// The row stays claimable after a refusal, so the player can try again.
void CTaskView::actTaskRewardFail(std::int32_t taskId)
{
    if (const auto row = m_mapItems.find(taskId); row != m_mapItems.end())
        row->second->setTaskRewardResualt(false);
}

// Only logs the touch; the claim goes out from CTaskItem::onRewardClick.
void CTaskView::onDrawReward(stage::Widget& row, stage::TouchEvent event)
{
    if (event == stage::TouchEvent::Ended)
        stage::log("CTaskView::onDrawReward %d", row.tag());
}

// There is a single tab, so a click has nothing to switch and only sounds.
void CTaskView::onClickRewardType()
{
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

// The mask is lifted here too, since the player may leave before the list arrives. After
// closeTaskLayer only the task manager is used, no member of this view; keep it so, as the view
// may be gone by then.
void CTaskView::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CUIModule::instance()->HideLoading(0);
    CDialogModule::instance()->closeTaskLayer();
    CTaskManager::instance()->clearTaskInfo();
}
