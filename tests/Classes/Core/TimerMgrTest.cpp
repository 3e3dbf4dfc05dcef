/*
 * Polls a TimerMgr by hand on a stepped clock and compares the ids of the timers that fired, in
 * order. A test adds timers, moves the clock and polls; no timer fires between polls. The cases
 * cover repeating and one-shot timers, callbacks that change the list while it is being walked,
 * and jumps of the calendar.
 */
#include "Core/TimerMgr.h"

#include <stage/Clock.h>

#include <gmock/gmock.h>

namespace
{

using namespace std::chrono_literals;

struct Timers : testing::Test
{
    /// A callback that writes its timer's id into the record of calls.
    Timer::Callback record()
    {
        return [this](std::int32_t id) { calls.push_back(id); };
    }

    std::vector<std::int32_t> poll()
    {
        calls.clear();
        timers.processTimer();
        return calls;
    }

    // Declared ahead of the timers, so the stepped clock is in place before they exist and
    // outlasts them.
    stage::SteppedClock clock;
    TimerMgr timers;
    std::vector<std::int32_t> calls;
};

TEST_F(Timers, ARepeatingTimerFiresAtOnceAndThenEachInterval)
{
    // Unlike a one-shot timer, a repeating one does not wait for its first interval.
    const auto id = timers.addTimer(1000, true, record());
    EXPECT_THAT(poll(), testing::ElementsAre(id));
    clock.advance(999ms);
    EXPECT_THAT(poll(), testing::IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(poll(), testing::ElementsAre(id));
    // Overdue by several intervals, it fires once.
    clock.advance(5000ms);
    EXPECT_THAT(poll(), testing::ElementsAre(id));
    // The missed intervals are dropped, not caught up on in later polls.
    EXPECT_THAT(poll(), testing::IsEmpty());
}

TEST_F(Timers, AOneShotTimerFiresOnceWhenItsIntervalHasPassed)
{
    const auto later = timers.addTimer(5000, false, record());
    const auto now = timers.addTimer(0, false, record());
    EXPECT_EQ(now, later + 1);
    EXPECT_THAT(poll(), testing::ElementsAre(now));
    clock.advance(4999ms);
    EXPECT_THAT(poll(), testing::IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(poll(), testing::ElementsAre(later));
    clock.advance(10s);
    EXPECT_THAT(poll(), testing::IsEmpty());
    // Deleting a timer that has already fired is allowed, and its id is not given out again.
    timers.deleteTimer(later);
    EXPECT_EQ(timers.addTimer(0, false, record()), now + 1);
}

TEST_F(Timers, CallbacksMayDeleteAndAddTimersDuringAPoll)
{
    std::int32_t added = 0;
    const auto first = timers.addTimer(0, true, [&](std::int32_t id) {
        calls.push_back(id);
        timers.deleteTimer(id);
        // Ids are consecutive, so this is the third timer, which has not had its turn yet.
        timers.deleteTimer(id + 2);
        added = timers.addTimer(1000, true, record());
    });
    const auto second = timers.addTimer(1000, true, record());
    timers.addTimer(1000, true, record());
    const auto fourth = timers.addTimer(1000, true, record());

    // The third was deleted before its turn. The one added by the callback still fires in this
    // same poll, since a repeating timer is due at once and the walk reaches it.
    EXPECT_THAT(poll(), testing::ElementsAre(first, second, fourth, fourth + 1));
    EXPECT_EQ(added, fourth + 1);
    EXPECT_THAT(poll(), testing::IsEmpty());
    clock.advance(1s);
    EXPECT_THAT(poll(), testing::ElementsAre(second, fourth, added));
}

TEST_F(Timers, NeitherTheCalendarNorFortyNineDaysMoveATimer)
{
    // 2^32 milliseconds from the start, where a 32-bit count of them would wrap.
    clock.advance(std::chrono::milliseconds(0xFFFFFFFFLL - Timer::GetSysTime() - 2000));
    const auto id = timers.addTimer(5000, false, record());
    // The calendar jumps a year ahead and later 800 days back; only the advanced milliseconds may
    // count, so the timer fires at 4000 + 1000 ms.
    clock.setWallTime(stage::wallTime() + 24h * 365);
    clock.advance(4000ms);
    EXPECT_THAT(poll(), testing::IsEmpty());
    clock.setWallTime(stage::wallTime() - 24h * 800);
    clock.advance(1000ms);
    EXPECT_THAT(poll(), testing::ElementsAre(id));
}

TEST_F(Timers, ATimerObjectHoldsItsTarget)
{
    const auto target = stage::makeRef<stage::Object>();
    {
        // The inner block ends the timer's life, which must give its reference back.
        const TimerObject timer(1, 0, false, {}, target);
        EXPECT_EQ(target->referenceCount(), 2);
    }
    EXPECT_EQ(target->referenceCount(), 1);
}

}
