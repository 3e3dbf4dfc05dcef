/*
 * Drives a CGameLoop through the scheduler on a stepped clock and counts how often a timer and the
 * current game state are called. The test puts its state and its timer into the shared managers
 * before it creates the loop. Each frame then moves the clock first and updates the scheduler
 * second, and the counters are read between runs of frames.
 */
#include "Core/GameLoop.h"
#include "Classes/ReleaseServices.h"
#include "Core/TimerMgr.h"
#include "ModuleLayer/GameState/GameStateManager.h"

#include <stage/Clock.h>
#include <stage/Scheduler.h>

#include <gmock/gmock.h>

namespace
{

constexpr float Frame = 1.0f / 30;

struct CountingState final : IGameStateBase
{
    void onEnter() override {}
    void onExit() override {}
    void run(float) override { ++runs; }
    int runs = 0;
};

struct GameLoop : testing::Test
{
    // The timer counts into this test's frame: it must not outlive the test.
    ~GameLoop() override { releaseServices(); }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // One step is longer than the 30 ms timer interval, so the timer is due again in every
            // frame.
            clock.advance(std::chrono::microseconds(33'334));
            stage::Scheduler::main().update(Frame);
        }
    }

    stage::SteppedClock clock;
    CountingState state;
};

TEST_F(GameLoop, PollsTimersEveryFrameAndTicksTheStateFifteenTimesASecondAfterAThirdOfASecond)
{
    CGameStateManager::instance()->changeState(&state);
    int fired = 0;
    TimerMgr::instance()->addTimer(30, true, [&](std::int32_t) { ++fired; });
    auto loop = stage::makeRef<CGameLoop>();

    frames(1);
    EXPECT_EQ(fired, 1);
    frames(8);
    EXPECT_EQ(state.runs, 0);
    // The tenth frame completes 10/30 s and brings the first tick; the 30 frames after it bring 15
    // more, one for every two frames.
    frames(1);
    EXPECT_EQ(state.runs, 1);
    frames(30);
    EXPECT_EQ(state.runs, 16);
    EXPECT_EQ(fired, 40);

    loop = nullptr;
    frames(10);
    EXPECT_EQ(state.runs, 16);
    EXPECT_EQ(fired, 40);
    // The state is a member of the fixture, so the shared manager must not keep its address.
    CGameStateManager::instance()->changeState(nullptr);
}

}
