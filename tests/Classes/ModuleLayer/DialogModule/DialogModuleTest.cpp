/*
 * Checks that the dialog module keeps at most one copy of each dialog on the dialog layer and
 * notices when one has gone. Plain test panels stand in for most dialogs, and the last test opens
 * the real ones through the lobby's functions. The number of children on the layer shows whether a
 * dialog was really added or removed.
 */
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "Classes/UILayer/TestPanel.h"
#include "UILayer/Ranking/RankingView.h"

namespace
{

struct DialogModule : GameScreen
{
    using Dialog = CDialogModule::Dialog;

    DialogModule() { launch(); }

    CDialogModule& dialogs() { return *CDialogModule::instance(); }
    // A panel is made for each call, even when the module turns it down; a refused one must not
    // show up on the layer.
    bool open(Dialog dialog) { return dialogs().open(dialog, CViewBase::make<TestPanel>("dialog", &backs)); }
    std::size_t onLayer() { return ui().getDialogLayer()->children().size(); }

    int backs = 0;
};

TEST_F(DialogModule, KeepsOneCopyOfEachDialogOnTheDialogLayer)
{
    EXPECT_EQ(dialogs().getRoot(), ui().getDialogLayer());
    EXPECT_TRUE(open(Dialog::Activity));
    EXPECT_FALSE(open(Dialog::Activity));
    EXPECT_TRUE(open(Dialog::Task));
    EXPECT_EQ(onLayer(), 2u);

    dialogs().closeTaskLayer();
    // Closing a dialog that is already closed must do nothing.
    dialogs().closeTaskLayer();
    EXPECT_FALSE(dialogs().isOpen(Dialog::Task));
    EXPECT_EQ(onLayer(), 1u);
}

TEST_F(DialogModule, ADialogThatClosedItselfCanOpenAgain)
{
    open(Dialog::GuideSelect);
    harness.frame();
    // The panel answers the back key itself, without a close call to the module, which must still
    // see that the slot is free.
    harness.back();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(dialogs().isOpen(Dialog::GuideSelect));
    EXPECT_TRUE(open(Dialog::GuideSelect));
}

TEST_F(DialogModule, TheTableScreenClosesTheLobbyDialogsButNotTheRewardOrTheGuide)
{
    // With nothing open this has to be harmless.
    dialogs().closeAllDialogView();
    for (const Dialog dialog : {Dialog::Task, Dialog::Ranking, Dialog::Activity, Dialog::MiniGame, Dialog::Mail,
                                Dialog::DailylogReward, Dialog::NewerGuide})
        open(dialog);

    // Of the seven dialogs five close; the reward and the guide make up the 2 left on the layer.
    dialogs().closeAllDialogView();

    EXPECT_EQ(onLayer(), 2u);
    EXPECT_TRUE(dialogs().isOpen(Dialog::DailylogReward));
    EXPECT_TRUE(dialogs().isOpen(Dialog::NewerGuide));
    EXPECT_EQ(dialogs().getMailLayer(), nullptr);
}

TEST_F(DialogModule, TheLobbysButtonsOpenEachDialogOnceAndResultsReachOnlyAnOpenOne)
{
    // Results that come with no dialog open are dropped: they must not create one.
    dialogs().actTaskLoadFinish();
    dialogs().actTaskScheduleFinish();
    dialogs().actRankingLoadFinish(2);
    EXPECT_EQ(loggedCount("actTaskLoadFinish"), 1);
    EXPECT_TRUE(dialogs().getActivityItem().empty());
    EXPECT_EQ(onLayer(), 0u);

    // The second round must add nothing, so the layer ends with 4 children and not 8.
    for (int twice = 0; twice < 2; ++twice)
    {
        dialogs().createRankingLayer();
        dialogs().createMailLayer();
        dialogs().createTaskLayer();
        dialogs().createActivityLayer();
    }
    EXPECT_EQ(onLayer(), 4u);
    EXPECT_NE(dialogs().getMailLayer(), nullptr);
    dialogs().actRankingLoadFinish(2);
    EXPECT_EQ(dynamic_cast<CRankingView*>(dialogs().get(Dialog::Ranking))->pageCount(), 2);
    dialogs().closeAllDialogView();
    EXPECT_EQ(onLayer(), 0u);
}

}
