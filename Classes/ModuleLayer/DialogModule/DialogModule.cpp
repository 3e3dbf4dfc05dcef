/*
 * Opens, finds and closes the lobby's dialogs through one weak pointer per Dialog value, and
 * passes results on to the dialog concerned. The methods open, close and get all work on slot, and
 * a dialog counts as open only while its view is a child of the root layer. Ranking and task
 * results are dropped when their view is closed, whereas a daily reward result opens its own
 * dialog. The mini-game lobby, the mail page and the newcomer guide change more than their view,
 * so they need their own close methods.
 */
#include "ModuleLayer/DialogModule/DialogModule.h"

#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Activity/ActivityView.h"
#include "UILayer/DailyLog/DailylogReward.h"
#include "UILayer/Mail/MailView.h"
#include "UILayer/MiniGame/MiniGameView.h"
#include "UILayer/NewerGuide/NewerGuide.h"
#include "UILayer/Ranking/RankingView.h"
#include "UILayer/Setting/SettingHelpView.h"
#include "UILayer/Store/StoreView.h"
#include "UILayer/Task/TaskView.h"

#include <stage/Layer.h>
#include <stage/Log.h>

stage::Weak<CViewBase>& CDialogModule::slot(Dialog dialog)
{
    switch (dialog)
    {
    case Dialog::Task: return m_pTaskView;
    case Dialog::Ranking: return m_pRankingView;
    case Dialog::Activity: return m_pActivityView;
    case Dialog::MiniGame: return m_pMiniGameView;
    case Dialog::DailylogReward: return m_pDailylogReward;
    case Dialog::NewerGuide: return m_pNewerGuide;
    case Dialog::GuideSelect: return m_pGuideSelect;
    case Dialog::NewerGuideNet: return m_pNewerGuideNet;
    // Mail leaves the switch for the return below, which gives the function a result on every
    // path. A new Dialog value needs its own case, or it would share the mail slot.
    case Dialog::Mail: break;
    }
    return m_pMailView;
}

bool CDialogModule::open(Dialog dialog, CViewBase* view)
{
    stage::Layer* layer = getRoot();
    // Callers pass the result of create straight in, so a view that could not be made is refused
    // here.
    if (!view || !layer || isOpen(dialog))
        return false;
    slot(dialog) = view;
    layer->addChild(view);
    return true;
}

void CDialogModule::close(Dialog dialog)
{
    // A view that has already left the layer comes back as null and is not removed again; the slot
    // is emptied either way.
    if (CViewBase* view = get(dialog))
        view->removeFromParent(true);
    slot(dialog) = nullptr;
}

CViewBase* CDialogModule::get(Dialog dialog) const
{
    CViewBase* view = slot(dialog);
    // The pointer can outlast the view's time on screen, so the parent decides: a view that took
    // itself off the layer no longer counts, and its dialog can be opened anew.
    return view && view->parent() == getRoot() ? view : nullptr;
}

void CDialogModule::closeMailLayer()
{
    // Without an open mail page the web view is left alone, so closeAllDialogView may call this at
    // any time.
    if (!isOpen(Dialog::Mail))
        return;
    close(Dialog::Mail);
    CUIModule::instance()->removeWebView();
}

void CDialogModule::closeAllDialogView()
{
    // The mini-game lobby and the mail page go through their own methods, because a plain close
    // would leave the manager, the module or the web view behind. The daily reward and the guide
    // dialogs stay open.
    close(Dialog::Activity);
    closeMiniGameLayer();
    for (const Dialog dialog : {Dialog::Ranking, Dialog::Task})
        close(dialog);
    closeMailLayer();
}

void CDialogModule::createMiniGameLayer()
{
    // Tested before anything starts: open would refuse a second view, but only after the manager
    // and the module had been initialised again.
    if (isOpen(Dialog::MiniGame) || !getRoot())
        return;
    CMiniGameManager::instance()->init();
    CMiniGameModule::instance()->init();
    open(Dialog::MiniGame, CMiniGameModule::instance()->createMiniGameLayer());
}

void CDialogModule::closeMiniGameLayer()
{
    // Keeps the destroy calls below from running when no mini-game lobby is open.
    if (!isOpen(Dialog::MiniGame))
        return;
    // The module lets go of its layer first, then the slot is emptied, and the manager and module
    // end last, once no view is left on the layer.
    CMiniGameModule::instance()->closeMiniGameLayer();
    close(Dialog::MiniGame);
    CMiniGameManager::instance()->destroy();
    CMiniGameModule::instance()->destroy();
}

void CDialogModule::init()
{
    CLoginManager::instance()->addEventListener(this);
}

CDailylogReward* CDialogModule::createDailylogReward()
{
    if (isOpen(Dialog::DailylogReward))
        return nullptr;
    CDailylogReward* reward = CDailylogReward::create();
    // open can still refuse, for instance without a root layer; the caller then gets null and not
    // a view that is nowhere on screen.
    return reward && open(Dialog::DailylogReward, reward) ? reward : nullptr;
}

void CDialogModule::actDailylogRewardFinish(const CMD_GP_LogonOption& option)
{
    // While a daily reward is open, createDailylogReward gives null and the new option is dropped;
    // the open dialog keeps its contents.
    if (CDailylogReward* reward = createDailylogReward())
        reward->setDailylogInfo(option);
}

void CDialogModule::createActivityLayer()
{
    if (!isOpen(Dialog::Activity))
        open(Dialog::Activity, CActivityView::create());
}

const std::map<int, CActivityItem*>& CDialogModule::getActivityItem() const
{
    // Static, because the method returns a reference and the empty map must outlive the call.
    static const std::map<int, CActivityItem*> none;
    // A dynamic_cast of null is null, so the one test below covers a closed dialog too.
    const auto* view = dynamic_cast<const CActivityView*>(get(Dialog::Activity));
    return view ? view->get_m_mpActivityItem() : none;
}

void CDialogModule::onRequestActivityList()
{
    if (auto* view = dynamic_cast<CActivityView*>(get(Dialog::Activity)))
        view->onRequestActivityList();
}

void CDialogModule::loadActivityListFinish(ActivityList* list)
{
    if (auto* view = dynamic_cast<CActivityView*>(get(Dialog::Activity)))
        view->loadActivityListFinish(list);
}

void CDialogModule::createNewerGuide()
{
    stage::log("CDialogModule::createNewerGuide");
    if (isOpen(Dialog::NewerGuide))
        return;
    CNewerGuide* guide = CNewerGuide::create();
    if (!guide)
        return;
    // Changed only once the guide exists, so a failed create leaves the scroll area as it was.
    CPlazaModule::instance()->changeScrollSize(0);
    open(Dialog::NewerGuide, guide);
}

void CDialogModule::closeNewerGuide()
{
    close(Dialog::NewerGuide);
    // Done whether or not a guide was found, so the scroll area also comes back after a guide that
    // removed itself.
    CPlazaModule::instance()->changeScrollSize(1);
}

void CDialogModule::createGuideSelect()
{
    // Unlike the dialogs that stay when asked for twice, this one is replaced; without the close,
    // open would refuse the new view.
    close(Dialog::GuideSelect);
    open(Dialog::GuideSelect, CGuideSelect::create());
}

void CDialogModule::createNewerGuideNet()
{
    stage::log("CDialogModule::createNewerGuideNet");
    // The tutorial is replaced in the same way, so each request starts with a new page.
    close(Dialog::NewerGuideNet);
    open(Dialog::NewerGuideNet, CSettingHelpView::create(CSettingHelpView::Tutorial));
}

void CDialogModule::createTaskLayer()
{
    // The test spares building a view that open would only refuse.
    if (!isOpen(Dialog::Task))
        open(Dialog::Task, CTaskView::create());
}

void CDialogModule::createRankingLayer()
{
    if (!isOpen(Dialog::Ranking))
        open(Dialog::Ranking, CRankingView::create());
}

void CDialogModule::createMailLayer()
{
    if (!isOpen(Dialog::Mail))
        open(Dialog::Mail, CMailView::create());
}

void CDialogModule::actRankingLoadFinish(std::int32_t pages)
{
    // A page that arrives after the ranking was closed is dropped here.
    if (auto* view = dynamic_cast<CRankingView*>(get(Dialog::Ranking)))
        view->actRankingLoadFinish(pages);
}

namespace
{

// Shared by the task handlers below; null while the task view is closed, which makes each of them
// do no more than log.
CTaskView* taskView(const CDialogModule& dialogs)
{
    return dynamic_cast<CTaskView*>(dialogs.get(CDialogModule::Dialog::Task));
}

}

void CDialogModule::actTaskLoadFinish()
{
    stage::log("actTaskLoadFinish");
    if (CTaskView* view = taskView(*this))
        view->actTaskLoadFinish();
}

void CDialogModule::actTaskScheduleFinish()
{
    stage::log("actTaskScheduleFinish");
    // CTaskManager calls this after merging the list, so the view can read the new records from
    // getTaskSchedule.
    if (CTaskView* view = taskView(*this))
        view->actTaskScheduleFinish();
}

void CDialogModule::actTaskRewardSuccess(const tagTaskReward& reward)
{
    stage::log("actTaskRewardSuccess");
    // The new chip balance is already stored at this point. CTaskManager shows the gold rain after
    // this call, with or without an open task view.
    if (CTaskView* view = taskView(*this))
        view->actTaskRewardSuccess(reward);
}

void CDialogModule::actTaskRewardFail(std::int32_t taskId)
{
    stage::log("actTaskRewardFail");
    if (CTaskView* view = taskView(*this))
        view->actTaskRewardFail(taskId);
}
