/*
 * Registers observers with a CMessageSubject under a pair of command numbers and checks who
 * receives a packet, and in what order. Each observer appends its letter to one shared string, so
 * the string shows the order of delivery. An observer can also run a hook in the middle of a
 * delivery, which is how the tests change the registrations while the bus is walking them.
 */
#include "Core/MessageSubject.h"

#include <gmock/gmock.h>

namespace
{

struct MessageBus : testing::Test
{
    /// Writes its letter into the test's record of calls, then does what the test has set.
    struct Observer final : IMessageObserverBase
    {
        Observer(std::string& record, char name) : calls(record), letter(name) {}

        bool onUpdate(CMD_Command, Payload) override
        {
            calls += letter;
            if (then)
                then();
            return false;
        }

        std::string& calls;
        char letter;
        std::function<void()> then;
    };

    std::string deliver(CMD_Command command)
    {
        // Cleared first, so that the result holds this delivery only.
        calls.clear();
        bus.OnMessage(command, {});
        return calls;
    }

    CMessageSubject bus;
    std::string calls;
    Observer a{calls, 'a'}, b{calls, 'b'}, c{calls, 'c'};
};

TEST_F(MessageBus, DeliversOnceToEachObserverOfTheCommandInOrder)
{
    // The second registration of b neither adds a call nor moves it: b keeps its first place,
    // ahead of a.
    for (Observer* observer : {&b, &a, &b})
        bus.RegObserver(8, 1, observer);
    bus.RegObserver(8, 2, &c);

    EXPECT_EQ(deliver({8, 1}), "ba");
    EXPECT_EQ(deliver({9, 1}), "");
    bus.DelObserver(8, 1, &b);
    EXPECT_EQ(deliver({8, 1}), "a");
}

TEST_F(MessageBus, ObserversMayLeaveAndJoinDuringADelivery)
{
    Observer late(calls, 'l');
    for (Observer* observer : {&a, &b, &c})
        bus.RegObserver(8, 1, observer);
    a.then = [&] {
        bus.DelObserver(8, 1, &a);
        bus.DelObserver(8, 1, &b);
        bus.RegObserver(8, 1, &late);
    };

    // b left before its turn and is skipped; the newcomer is not called until the next packet,
    // where it comes after c.
    EXPECT_EQ(deliver({8, 1}), "ac");
    EXPECT_EQ(deliver({8, 1}), "cl");
}

TEST_F(MessageBus, AnObserverThatLeavesAndJoinsAgainWaitsForTheNextPacket)
{
    for (Observer* observer : {&a, &b})
        bus.RegObserver(8, 1, observer);
    a.then = [&] {
        a.then = nullptr;
        bus.DelObserver(8, 1, &b);
        bus.RegObserver(8, 1, &b);
    };

    // b was registered when the packet arrived, but leaving gave up its turn, and joining again
    // does not restore it.
    EXPECT_EQ(deliver({8, 1}), "a");
    EXPECT_EQ(deliver({8, 1}), "ab");
}

}
