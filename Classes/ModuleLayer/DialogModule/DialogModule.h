// The lobby's pop-up dialogs on the dialog layer: the task list, the ranking, the activities, the mini-game lobby, the
// daily reward, the newcomer guide and its choice and tutorial, and the mail page. It keeps one pointer per dialog, so
// that managers' results reach the open dialog and a later request can close it.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "Data/LogonRecords.h"
#include "Data/RewardRecords.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "UILayer/Common/ViewBase.h"

#include <stage/Object.h>

#include <cstddef>
#include <map>

class ActivityList;
class CActivityItem;
class CDailylogReward;

class CDialogModule final : public Singleton<CDialogModule>, public CModuleBase, public LogingManagerDelegate
{
public:
    enum class Dialog : std::size_t
    {
        Task,
        Ranking,
        Activity,
        MiniGame,
        DailylogReward,
        NewerGuide,
        GuideSelect,
        NewerGuideNet,
        Mail,
    };

    /// Puts the view on the dialog layer and remembers it. A dialog that is open already stays, and the new copy is
    /// dropped, so that no copy is left that nothing can close.
    bool open(Dialog dialog, CViewBase* view);
    /// Takes the dialog off the layer, if it is open.
    void close(Dialog dialog);
    /// The open view of the dialog, or null; a view that closed itself is not open.
    CViewBase* get(Dialog dialog) const;
    bool isOpen(Dialog dialog) const { return get(dialog) != nullptr; }

    void closeTaskLayer() { close(Dialog::Task); }
    void closeRankingLayer() { close(Dialog::Ranking); }
    void closeActivityLayer() { close(Dialog::Activity); }
    void closeDailylogReward() { close(Dialog::DailylogReward); }
    void closeGuideSelect() { close(Dialog::GuideSelect); }
    void closeNewerGuideNet() { close(Dialog::NewerGuideNet); }
    /// The mail page's web view goes with it.
    void closeMailLayer();

    /// Closes what the table screen must not show: the activity, mini-game, ranking, task and mail dialogs.
    void closeAllDialogView();
    CViewBase* getMailLayer() const { return get(Dialog::Mail); }

    /// Joins the login manager's listeners. Nothing needs it: the login manager calls this module directly.
    void init();
    void destroy() {}
    void onLoginSuccess() override {}
    void onLoginFail(const std::string&) override {}
    void actNewerGuideState() override {}

    void createTaskLayer();
    void createRankingLayer();
    void createMailLayer();
    /// The guide narrows the lobby's scroll area while it is open.
    void createNewerGuide();
    void closeNewerGuide();
    void createGuideSelect();
    /// The tutorial page, for a novice.
    void createNewerGuideNet();
    void createActivityLayer();
    void onRequestActivityList();
    void loadActivityListFinish(ActivityList* list);
    /// The open activity view's items by tab; none while it is closed.
    const std::map<int, CActivityItem*>& getActivityItem() const;
    void actDailylogRewardFinish(const CMD_GP_LogonOption& option);
    /// The daily reward, or null when it cannot be made or is open already.
    CDailylogReward* createDailylogReward();
    /// The mini-game lobby, with its manager and module from opening to closing.
    void createMiniGameLayer();
    void closeMiniGameLayer();

    // The task manager's answers, for the open task view.
    void actTaskLoadFinish();
    void actTaskScheduleFinish();
    void actTaskRewardSuccess(const tagTaskReward& reward);
    void actTaskRewardFail(std::int32_t taskId);
    /// A ranking page came, with the number of pages of its ranking.
    void actRankingLoadFinish(std::int32_t pages);

private:
    stage::Weak<CViewBase>& slot(Dialog dialog);
    const stage::Weak<CViewBase>& slot(Dialog dialog) const { return const_cast<CDialogModule*>(this)->slot(dialog); }

    stage::Weak<CViewBase> m_pTaskView;
    stage::Weak<CViewBase> m_pRankingView;
    stage::Weak<CViewBase> m_pActivityView;
    stage::Weak<CViewBase> m_pMiniGameView;
    stage::Weak<CViewBase> m_pDailylogReward;
    stage::Weak<CViewBase> m_pNewerGuide;
    stage::Weak<CViewBase> m_pGuideSelect;
    stage::Weak<CViewBase> m_pNewerGuideNet;
    stage::Weak<CViewBase> m_pMailView;
};
