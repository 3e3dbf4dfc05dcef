/*
 * Puts the task dialog on the screen, feeds it task lists and claim answers as bus messages, and
 * checks the rows, texts and score that result. The tests build their records with task(); list()
 * sends them and plays frames so that the view can lay out its rows. The managers and the dialog
 * module are singletons, so the fixture sets them up before a test and closes the layer after it.
 */
#include "UILayer/Task/TaskView.h"
#include "Classes/Data/RecordBytes.h"
#include "Classes/UILayer/GameScreen.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "UILayer/Task/TaskItem.h"

#include <stage/Label.h>

namespace
{

using Dialog = CDialogModule::Dialog;

tagUserTaskInfo task(std::uint16_t id, TaskState state, std::uint16_t progress, std::uint16_t target)
{
    tagUserTaskInfo record{};
    record.wTaskID = id;
    record.wState = static_cast<std::uint16_t>(state);
    record.wProgress = progress;
    record.wTarget = target;
    record.wIcon = static_cast<std::uint16_t>(1 + id % 4);
    record.lReward = 1000 * id;
    setFieldText(record.szTextKey, "Task_PlayHands_10");
    return record;
}

/// The task view opened from the lobby, with the login server's answers delivered on the bus.
struct TaskScreen : GameScreen
{
    TaskScreen()
    {
        launch();
        CTaskManager::instance()->init();
        CDialogModule::instance()->createTaskLayer();
        harness.run(0.3);
    }
    // Also runs when the back key has closed the dialog already. The dialog module outlives the
    // fixture, so an open layer would otherwise reach the next test.
    ~TaskScreen() override { CDialogModule::instance()->closeTaskLayer(); }

    void list(std::initializer_list<tagUserTaskInfo> tasks)
    {
        CMessageSubject::instance()->OnMessage({MDM_GP_TASK, SUB_GP_TASK_LIST}, bytesOf(tasks));
        harness.run(0.2);
    }
    CTaskView* view() { return dynamic_cast<CTaskView*>(CDialogModule::instance()->get(Dialog::Task)); }
    float rowY(std::int32_t id) { return view()->rows().at(id)->position().y; }
};

TEST_F(TaskScreen, ReadyTasksComeFirstAndRowsHangFromTheTop)
{
    list({task(1, TaskState{0}, 3, 10), task(2, TaskState::Ready, 1, 1), task(3, TaskState::Claimed, 5, 5),
          task(4, TaskState{0}, 0, 5), task(5, TaskState{0}, 0, 5)});
    ASSERT_EQ(view()->rows().size(), 5u);
    const float height = 5 * (92 + CTaskView::RowRoom);
    // Each place further down lowers y by 104: of five rows the first is at height - 107 and the
    // last at height - 523. Task 5 is expected last, so the claimed task 3 is not moved behind the
    // unfinished ones.
    EXPECT_FLOAT_EQ(rowY(2), height - 3 - 104) << "the ready task is first";
    EXPECT_FLOAT_EQ(rowY(1), height - 3 - 2 * 104);
    EXPECT_FLOAT_EQ(rowY(5), height - 3 - 5 * 104);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr(ViewRecipe::text("Word_Progress") + ":3/10"));
    harness.shot("tasks.png");
}

TEST_F(TaskScreen, AClaimTurnsItsRowGreyAndClosingForgetsTheList)
{
    list({task(7, TaskState::Ready, 1, 1)});
    // The answer brings 25,000 while the record's own reward is 7,000, so the score check tells
    // which of the two was used.
    CMessageSubject::instance()->OnMessage({MDM_GP_TASK, SUB_GP_TASK_REWARD_SUCCESS},
                                           Payload::of(tagTaskReward{25'000, 7}));
    harness.run(0.1);
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 25'000);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr(ViewRecipe::text("Word_Completed")));

    harness.back();
    harness.run(0.2);
    EXPECT_FALSE(CDialogModule::instance()->isOpen(Dialog::Task));
    EXPECT_TRUE(CTaskManager::instance()->getTaskSchedule().empty());
}

}
