/*
 * Runs a network client against a loopback peer and checks its callbacks, sending and shutdown,
 * then tests a suspended thread start and a nesting lock on their own. Callbacks arrive on the
 * client's thread, so the recorder guards its events and bytes with a mutex and wakes the waiting
 * test through a condition variable. Most client tests connect through the fixture, which waits
 * for the connection to be reported, and then wait on the recorder for what should follow.
 */
#include "Classes/ComLayer/LoopbackPeer.h"
#include "ComLayer/XNet/XNet.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace
{

using namespace std::chrono_literals;
using loopback::Bytes;

/// Writes down what the client tells it, from the client's thread, and lets the test wait for it.
struct Recorder : INetCallback
{
    void onNetConnected() override { note("connected"); }
    void onNetConnectFailed() override { note("failed"); }
    void onNetMessage(std::span<const std::uint8_t> data) override
    {
        {
            // This scope must end before note(), which locks the same non-recursive mutex.
            std::lock_guard lock(mutex);
            received.insert(received.end(), data.begin(), data.end());
        }
        note("message");
        // Runs with the mutex free and after the event is noted, so a test that has seen "message"
        // cannot assume this hook has finished.
        if (whenMessage)
            whenMessage();
    }
    void onNetConnectionAbort() override { note("aborted"); }

    void note(const char* what)
    {
        std::lock_guard lock(mutex);
        events.emplace_back(what);
        changed.notify_all();
    }

    /// Waits until the condition holds, with the recorder locked.
    bool waitUntil(const std::function<bool()>& condition)
    {
        std::unique_lock lock(mutex);
        // A condition that never holds gives false after five seconds instead of hanging the test.
        return changed.wait_for(lock, 5s, condition);
    }
    bool saw(const std::string& what)
    {
        // Events are kept, so one noted before this call counts as well.
        return waitUntil([&] { return std::ranges::find(events, what) != events.end(); });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    Bytes received;
    std::function<void()> whenMessage;
};

struct ThreadedClient : testing::Test
{
    stage::Ref<CXNet> connect()
    {
        auto client = stage::makeRef<CXNet>();
        client->setCallBack(&recorder);
        EXPECT_TRUE(client->connect("127.0.0.1", listener.port()));
        peer = std::make_unique<loopback::Peer>(listener.accept());
        EXPECT_TRUE(recorder.saw("connected"));
        return client;
    }

    loopback::Listener listener;
    // Clients are locals of the test bodies and are given a pointer to this recorder, which as a
    // fixture member outlives them.
    Recorder recorder;
    std::unique_ptr<loopback::Peer> peer;
};

TEST_F(ThreadedClient, ExchangesBytesPromptlyAndStopsAtThePeersClose)
{
    const auto client = connect();
    EXPECT_TRUE(client->isWork());
    peer->sendRaw(Bytes(3000, 5));
    // TCP may deliver the 3000 bytes in several pieces, so the total is awaited rather than a
    // single callback.
    EXPECT_TRUE(recorder.waitUntil([&] { return recorder.received.size() == 3000; }));
    EXPECT_TRUE(client->sendMessage(Bytes(2500, 6), 0));
    EXPECT_EQ(peer->read(2500), Bytes(2500, 6));

    peer->close();
    EXPECT_TRUE(recorder.saw("aborted"));
    EXPECT_FALSE(client->sendMessage(Bytes(10, 7), 0));
    std::lock_guard lock(recorder.mutex);
    EXPECT_EQ(std::ranges::count(recorder.events, "aborted"), 1);
}

TEST_F(ThreadedClient, ClosingOrDestroyingFromAnyThreadEndsBothThreads)
{
    {
        const auto client = connect();
        client->close();
        EXPECT_FALSE(client->isWork());
        EXPECT_FALSE(client->sendMessage(Bytes(10, 1), 0));
    }
    {
        // The last holder lets go on the delivering thread, in the middle of a delivery.
        auto client = connect();
        // Guards the client pointer, which the hook clears on the delivering thread while the test
        // polls it.
        std::mutex holding;
        recorder.whenMessage = [&] {
            std::lock_guard lock(holding);
            client = nullptr;
        };
        peer->sendRaw(Bytes{1});
        EXPECT_TRUE(recorder.saw("message"));
        EXPECT_TRUE(recorder.waitUntil([&] {
            std::lock_guard lock(holding);
            return client == nullptr;
        }));
        // The hook refers to locals of this block, so it is removed before they go out of scope
        // and before the next client connects.
        recorder.whenMessage = nullptr;
    }
    {
        // Destroyed while the peer keeps talking, without a close first.
        auto client = connect();
        peer->sendRaw(Bytes(100, 2));
    }
}

TEST_F(ThreadedClient, AFailedConnectIsTold)
{
    // Nothing accepts on the port any more. connect() is still expected to return true, with the
    // failure told through the callback.
    listener.close();
    const auto client = stage::makeRef<CXNet>();
    client->setCallBack(&recorder);
    EXPECT_TRUE(client->connect("127.0.0.1", listener.port()));
    EXPECT_TRUE(recorder.saw("failed"));
}

TEST(XThread, AThreadStartedSuspendedRunsWhenResumed)
{
    struct Counting : CXThread
    {
        Counting() : CXThread("counting") {}
        void run() override
        {
            // Reads false if the body ran before the flag was set ahead of thread_resume(). The
            // semaphore is released after this write, so the test reads a settled value.
            sawResume = resumed.load();
            done.release();
        }
        std::atomic<bool> resumed = false, sawResume = false;
        std::binary_semaphore done{0};
    } thread;

    thread.thread_start(true);
    thread.resumed = true;
    thread.thread_resume();
    ASSERT_TRUE(thread.done.try_acquire_for(5s));
    thread.thread_stop();
    EXPECT_TRUE(thread.sawResume);
}

TEST(XLock, NestsForItsThreadAndFreesAtTheLastRelease)
{
    CXLock lock;
    lock.lock();
    lock.lock();
    // Two locks less one release leave a depth of 1, still held; the next release brings it to 0.
    lock.unLock();
    EXPECT_TRUE(lock.isLock());
    lock.unLock();
    EXPECT_FALSE(lock.isLock());
    // One release too many must do no harm: the other thread can still take the lock below, and it
    // ends up free.
    lock.unLock();

    std::jthread other([&] {
        CAutoLock held(lock);
        EXPECT_TRUE(lock.isLock());
    });
    other.join();
    EXPECT_FALSE(lock.isLock());
}

}
