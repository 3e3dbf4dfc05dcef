/*
 * Checks that an object's reference count holds when several threads copy and drop references to
 * it at once.
 */
#include <stage/Object.h>

#include <gmock/gmock.h>

#include <thread>

namespace
{

TEST(ObjectThreads, TheLastHolderOnAnyThreadDestroysTheObjectOnce)
{
    struct Counted : stage::Object
    {
        explicit Counted(int& count) : destroyed(count) {}
        ~Counted() override { ++destroyed; }
        int& destroyed;
    };

    int destroyed = 0;
    {
        // Declared before `object`, so the threads are joined after the main thread drops its own
        // reference, and any of the five holders may be the last.
        std::vector<std::jthread> holders;
        const auto object = stage::makeRef<Counted>(destroyed);
        for (int i = 0; i < 4; ++i)
            holders.emplace_back([object] { const std::vector copies(1000, object); });
    }
    EXPECT_EQ(destroyed, 1);
}

}
