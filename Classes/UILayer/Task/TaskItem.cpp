/*
 * Fills one task row from a task record and sends the claim when one of its two buttons is
 * touched. setTaskBaskInfo must come before setTaskStatus, because it stores the target that the
 * progress text shows and the id that the claim sends. The row changes to completed only when
 * setTaskRewardResualt reports a paid claim or a status says claimed.
 */
#include "UILayer/Task/TaskItem.h"

#include "Core/SoundManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>

#include <fmt/printf.h>

namespace
{

constexpr stage::Size RowSize{805, 92};
constexpr stage::Color3 CompletedColor{149, 149, 149};
constexpr std::uint8_t DimmedOpacity = 120;

}

CTaskItem* CTaskItem::create()
{
    return ViewRecipe::create<CTaskItem>(&CTaskItem::init);
}

bool CTaskItem::init()
{
    setContentSize(RowSize);
    setTouchable(true);
    setTouchListener([this](stage::Widget& sender, stage::TouchEvent event) { onRewardClick(sender, event); });
    stage::Widget* row = ViewRecipe::addLayout(*this, Layout);
    if (!row)
        return false;
    m_pBtnListBack = row->find<stage::Button>("btnListBack");
    m_pBtnReward = row->find<stage::Button>("BtnReward");
    m_pState = row->find<stage::Label>("task_state");
    m_pProgress = row->find<stage::Label>("task_Progress");
    // The later methods use these four without checking, so a layout that lacks one fails the row
    // here.
    if (!m_pBtnListBack || !m_pBtnReward || !m_pState || !m_pProgress)
        return false;
    for (stage::Button* button : {m_pBtnListBack, m_pBtnReward})
        button->setTouchListener(
            [this](stage::Widget& sender, stage::TouchEvent event) { onRewardClick(sender, event); });
    m_pBtnReward->setVisible(false);
    m_pBtnReward->setTouchable(true);
    CSoundManager::instance()->preloadEffectWithKey("audio_button");
    return true;
}

// Only the end of a touch on one of the two buttons sends a claim; the row's own panel shares this
// listener but is turned away. Nothing on the row changes until the answer comes.
void CTaskItem::onRewardClick(stage::Widget& sender, stage::TouchEvent event)
{
    if (event != stage::TouchEvent::Ended || (&sender != m_pBtnListBack && &sender != m_pBtnReward))
        return;
    CTaskManager::instance()->onRequestReward(CUserManager::instance()->getGlobalUserID(),
                                              static_cast<std::uint32_t>(m_nTaskId));
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

// Icon, text and reward are skipped if the layout lacks them. The progress starts at 0 of the
// target until setTaskStatus gives the real count.
void CTaskItem::setTaskBaskInfo(const tagUserTaskInfo& task)
{
    if (auto* icon = find<stage::Widget>("task_icon"))
        icon->setPicture(fmt::sprintf("%stask_list/task_icon%d.png", ViewRecipe::ThemeRoot, task.wIcon));
    ViewRecipe::setText(find<stage::Label>("task_info"), fieldText(task.szTextKey));
    if (auto* reward = find<stage::Label>("tast_reward"))
        reward->setText(fmt::sprintf("%s:%lld", ViewRecipe::text("Word_Reward"), static_cast<long long>(task.lReward)));
    m_nTarget = task.wTarget;
    m_nTaskId = task.wTaskID;
    m_pProgress->setText(fmt::sprintf("%s:0/%d", ViewRecipe::text("Word_Progress"), m_nTarget));
}

// Ready and claimed return early; any other state counts as under way. Progress 3 of a target of
// 10 shows as 3/10, with the buttons off so that it can't be claimed.
void CTaskItem::setTaskStatus(const tagUserTaskInfo& task)
{
    switch (static_cast<TaskState>(task.wState))
    {
    case TaskState::Ready:
        // The claim is the row's one action: dark text on gold.
        ViewRecipe::setText(m_pState, "Word_Claim");
        m_pState->setColor(stage::Color3{42, 28, 5});
        m_pProgress->setVisible(false);
        m_pBtnReward->setVisible(true);
        // Touch is turned on again here because the under-way state turns it off on both buttons.
        m_pBtnReward->setTouchable(true);
        m_pBtnListBack->setTouchable(true);
        return;
    case TaskState::Claimed: showCompleted(); return;
    }
    m_pProgress->setText(fmt::sprintf("%s:%d/%d", ViewRecipe::text("Word_Progress"), task.wProgress, m_nTarget));
    m_pBtnReward->setVisible(false);
    m_pBtnReward->setTouchable(false);
    m_pBtnListBack->setTouchable(false);
}

void CTaskItem::setTaskRewardResualt(bool paid)
{
    if (paid)
        showCompleted();
}

// Reached from a claimed status and from a paid claim alike. The reward button stays visible but
// dimmed, and both buttons stop taking touches, so the same row can't claim twice.
void CTaskItem::showCompleted()
{
    ViewRecipe::setText(m_pState, "Word_Completed");
    m_pState->setColor(CompletedColor);
    m_pProgress->setVisible(false);
    m_pBtnReward->setVisible(true);
    m_pBtnReward->setOpacity(DimmedOpacity);
    m_pBtnReward->setTouchable(false);
    m_pBtnListBack->setTouchable(false);
}
