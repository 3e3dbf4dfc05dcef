/*
 * Checks that work queued on the run loop, also from other threads, is carried out by a scheduler
 * frame on the main thread, and that a thread object can be started again. Observers append a
 * letter or bump a counter, so the record shows both order and number of runs. Each run loop test
 * plays frames until its own work is done, because the observers refer to its locals.
 */
#include "VxLib/VxRunLoop.h"
#include "VxLib/VxThread.h"

#include <stage/Scheduler.h>

#include <gmock/gmock.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace
{

/// Writes its letter into a shared record when it runs; the record is touched only on the main thread.
struct Letter : VxRunLoopObserver
{
    Letter(std::string& record, char name, std::function<void()> then = {})
        : calls(record), letter(name), after(std::move(then))
    {
    }
    void operate() override
    {
        calls += letter;
        if (after)
            after();
    }
    std::string& calls;
    char letter;
    std::function<void()> after;
};

struct CountedLetter : stage::Object, Letter
{
    using Letter::Letter;
    ~CountedLetter() override { ++destroyed; }
    static inline int destroyed = 0;
};

void frame()
{
    stage::Scheduler::main().update(1.0f / 30);
}

TEST(VxRunLoop, RunsWorkFromAnotherThreadAtTheNextFrameInQueuingOrder)
{
    VxRunLoop* loop = VxRunLoop::getInstance();
    std::string calls;
    frame();
    EXPECT_EQ(calls, "");

    std::thread([&] {
        loop->addObserver(new Letter(calls, 'a'));
        // The second observer queues a third from inside its own call; "abc" after a single frame
        // means that work added during a dispatch still runs in it.
        loop->addObserver(new Letter(calls, 'b', [&] { loop->addObserver(new Letter(calls, 'c')); }));
    }).join();
    frame();
    EXPECT_EQ(calls, "abc");
    frame();
    EXPECT_EQ(calls, "abc");
}

TEST(VxRunLoop, CountedObserversAreHeldOncePerQueuingAndOwnedOnesDeleted)
{
    VxRunLoop* loop = VxRunLoop::getInstance();
    std::string calls;
    CountedLetter::destroyed = 0;
    {
        const auto counted = stage::makeRef<CountedLetter>(calls, 'r');
        loop->addObserver(counted);
        // Queued twice, it runs twice. The count of 1 afterwards is the local reference alone, so
        // both queuings have let go of theirs.
        loop->addObserver(counted);
        frame();
        EXPECT_EQ(calls, "rr");
        EXPECT_EQ(counted->referenceCount(), 1);
    }
    EXPECT_EQ(CountedLetter::destroyed, 1);
}

TEST(VxRunLoop, WorkQueuedDuringADispatchIsNeitherLostNorRunTwice)
{
    VxRunLoop* loop = VxRunLoop::getInstance();
    std::atomic<int> queued = 0;
    // Needs no atomic: the observers change it inside frame(), on the thread that reads it.
    int ran = 0;
    std::string unused;
    constexpr int Total = 2000;
    std::jthread producer([&] {
        // The counter rises only after addObserver has returned, so once the main thread reads
        // Total, every observer has been queued.
        for (int i = 0; i < Total; ++i, ++queued)
            loop->addObserver(new Letter(unused, 'x', [&ran] { ++ran; }));
    });
    while (queued < Total)
        frame();
    producer.join();
    // Picks up observers queued after the last frame in the loop had done its dispatch.
    frame();
    EXPECT_EQ(ran, Total);
}

TEST(VxThread, AStartWaitsForTheEarlierBodyToEnd)
{
    struct Body : VxThreadDelegate
    {
        void run(VxThread*) override
        {
            std::this_thread::yield();
            ++finished;
        }
        std::atomic<int> finished = 0;
    };
    // Declared outside the inner block to outlive the thread object, whose destruction has to wait
    // for the second body before the final count is read.
    Body body;
    {
        const auto thread = stage::makeRef<VxThread>();
        EXPECT_EQ(thread->start(&body), 0);
        EXPECT_EQ(thread->start(&body), 0);
        // The second start joined the first body, which had therefore finished.
        EXPECT_GE(body.finished, 1);
    }
    EXPECT_EQ(body.finished, 2);
}

}
