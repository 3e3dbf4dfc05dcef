/*
 * Sends task lists and reward answers over the message subject and checks two results: the
 * schedule that the task manager keeps by id, and the calls that reach the dialog module. Those
 * calls are not intercepted but read from the log, where they appear as lines starting with
 * "actTask". A change to these log lines therefore breaks the tests even if the behaviour stays
 * the same.
 */
#include "LogicLayer/TaskManager/TaskManager.h"
#include "Classes/Data/RecordBytes.h"
#include "Classes/ReleaseServices.h"

#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// The target is the same in each record, so that the tests differ only in id, progress and state.
tagUserTaskInfo task(std::uint16_t id, std::uint16_t progress, TaskState state = TaskState{0})
{
    tagUserTaskInfo record{};
    record.wTaskID = id;
    record.wProgress = progress;
    record.wState = static_cast<std::uint16_t>(state);
    record.wTarget = 5;
    return record;
}

std::vector<std::uint8_t> list(std::initializer_list<tagUserTaskInfo> records)
{
    return bytesOf(records);
}

/// The task manager on the bus, with the log that tells what reached the dialog module.
struct Tasks : testing::Test
{
    Tasks()
    {
        // The sink writes into this fixture, so it has to be taken away before the fixture's
        // members go; the destructor does that last.
        stage::setLogSink([this](std::string_view line) {
            if (line.starts_with("actTask"))
                told.emplace_back(line);
        });
        tasks->init();
        // The second init() must not subscribe twice: a doubled handler would double the lines
        // counted in told.
        tasks->init();
    }
    ~Tasks() override
    {
        releaseServices();
        stage::setLogSink({});
    }

    void receive(std::uint16_t sub, Payload payload) { CMessageSubject::instance()->OnMessage({55, sub}, payload); }

    // The values come in the order of the schedule, which the tests expect to be ascending by id
    // whatever the order of arrival.
    std::vector<std::uint16_t> progress() const
    {
        std::vector<std::uint16_t> values;
        for (const auto& [id, record] : tasks->getTaskSchedule())
            values.push_back(record.wProgress);
        return values;
    }
    std::vector<std::int32_t> ids() const
    {
        std::vector<std::int32_t> values;
        for (const auto& [id, record] : tasks->getTaskSchedule())
            values.push_back(id);
        return values;
    }

    CTaskManager* tasks = CTaskManager::instance();
    std::vector<std::string> told;
};

TEST_F(Tasks, AListIsKeptByIdAndALaterListRefreshesProgress)
{
    // Task 7 comes twice in this answer, with progress 1 and then 4; 1 is kept.
    receive(SUB_GP_TASK_LIST, list({task(7, 1), task(3, 2), task(7, 4), task(0, 0)}));
    EXPECT_THAT(ids(), ElementsAre(0, 3, 7)) << "task 0 is listed like any other";
    EXPECT_THAT(progress(), ElementsAre(0, 2, 1)) << "within one answer the first record of an id holds";

    // Only task 7 is named: it goes from 1 to 5, while tasks 0 and 3 stay, as a list is merged and
    // does not replace the schedule.
    receive(SUB_GP_TASK_LIST, list({task(7, 5, TaskState::Ready)}));
    EXPECT_THAT(progress(), ElementsAre(0, 2, 5)) << "a later answer is never hidden by a stale record";
    EXPECT_EQ(told.size(), 2u) << "each list reaches the dialog module";
}

TEST_F(Tasks, AnEmptyListTellsTheViewAndABrokenOneChangesNothing)
{
    receive(SUB_GP_TASK_LIST, {});
    EXPECT_THAT(ids(), IsEmpty());
    EXPECT_THAT(told, ElementsAre("actTaskScheduleFinish"));

    receive(SUB_GP_TASK_LIST, list({task(3, 2)}));
    auto broken = list({task(9, 1)});
    // One byte short of a whole record, so the list is dropped without a word to the view.
    broken.pop_back();
    receive(SUB_GP_TASK_LIST, broken);
    // A well-formed list under these other sub-commands must not add task 4 either.
    for (const std::uint16_t sub : {5501, 5502, 5503})
        receive(sub, list({task(4, 1)}));
    EXPECT_THAT(ids(), ElementsAre(3));
    EXPECT_EQ(told.size(), 2u);

    tasks->clearTaskInfo();
    EXPECT_THAT(ids(), IsEmpty());
}

TEST_F(Tasks, ARewardSetsTheWholeChipTotalAndARefusalOnlyNamesTheTask)
{
    CUserManager::instance()->getGlobalUserData().lScore = 100;
    // The amount replaces the 100 chips and is not added to them; it is also too large for 32
    // bits.
    receive(SUB_GP_TASK_REWARD_SUCCESS, Payload::of(tagTaskReward{3'000'025'000, 7}));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 3'000'025'000) << "a new total, in full";

    receive(SUB_GP_TASK_REWARD_FAIL, Payload::of(tagTaskReward{5, 8}));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 3'000'025'000);
    // Eight bytes are too short for a reward record: no third line appears in told.
    receive(SUB_GP_TASK_REWARD_SUCCESS, Payload::of(std::uint64_t{1}));
    EXPECT_THAT(told, ElementsAre("actTaskRewardSuccess", "actTaskRewardFail"));
}

}
