// Whatever a game server may send down the client's connection: well-made packets, packets with a wrong check code,
// a wrong size or bytes changed after scrambling, and loose bytes, in pieces cut anywhere. Until the first fault that
// puts the stream out of step, the observers of each command get exactly the packets of that command that were sent
// well, in order, and nothing else; after it nothing may crash, and the client must still settle.
#include "Core/MessageSubject.h"
#include "FuzzCheck.h"
#include "HostileServer.h"
#include "QuietLog.h"

#include <stage/Clock.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <set>

namespace
{

using hostile::Bytes;

enum class Shape : std::uint8_t
{
    Whole,             // as the server sends it
    WrongCheck,        // dropped by the client, and the stream stays in step
    WrongSize,         // the framing is lost from here on
    Changed,           // the key stream is lost from here on
    Loose,             // bytes that are no packet
    kMaxValue = Loose, // for the input reader
};

struct Delivered
{
    CMD_Command command;
    Bytes payload;
    bool operator==(const Delivered&) const = default;
};

/// Records each packet of the commands it observes, whichever of them a packet was registered for.
struct Observer : IMessageObserverBase
{
    bool onUpdate(CMD_Command command, Payload payload) override
    {
        seen.push_back({command, {payload.bytes().begin(), payload.bytes().end()}});
        return true;
    }
    std::vector<Delivered> seen;
};

CMD_Command commandFrom(FuzzedDataProvider& input)
{
    // Mostly the few commands near each other, so that one main with many subs and the reverse both come up.
    if (input.ConsumeBool())
        return {input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()};
    return {input.ConsumeIntegralInRange<std::uint16_t>(0, 3), input.ConsumeIntegralInRange<std::uint16_t>(0, 3)};
}

Bytes payloadFrom(FuzzedDataProvider& input)
{
    const auto size = input.ConsumeIntegralInRange<std::size_t>(0, packet::MaxReceived - packet::HeadSize);
    Bytes payload = input.ConsumeBytes<std::uint8_t>(std::min<std::size_t>(size, 64));
    for (std::size_t i = payload.size(); i < size; ++i)
        payload.push_back(static_cast<std::uint8_t>(i * 7));
    return payload;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::quietLog();
    static hostile::Server server;
    stage::SteppedClock clock;
    FuzzedDataProvider input(data, size);

    std::vector<Delivered> sentWell, expected;
    std::set<std::pair<std::uint16_t, std::uint16_t>> observed;
    Bytes stream;
    bool inStep = true;
    std::vector<std::size_t> pieces;
    {
        hostile::Client client;
        fuzz::check(client.connect(server), "no connection");
        Observer observer;
        while (input.remaining_bytes() > 0 && stream.size() < 4 * packet::StreamBuffer)
        {
            const auto shape = input.ConsumeEnum<Shape>();
            const CMD_Command command = commandFrom(input);
            const Bytes payload = payloadFrom(input);
            if (input.ConsumeBool() && observed.emplace(command.wMainCmdID, command.wSubCmdID).second)
                CMessageSubject::instance()->RegObserver(command.wMainCmdID, command.wSubCmdID, &observer);

            Bytes bytes = shape == Shape::Loose ? payload : server.scrambled(command, payload);
            if (shape == Shape::WrongCheck)
                bytes[1] = static_cast<std::uint8_t>(bytes[1] + input.ConsumeIntegralInRange<std::uint8_t>(1, 255));
            if (shape == Shape::WrongSize)
            {
                const auto wrong = input.ConsumeIntegral<std::uint16_t>();
                std::memcpy(bytes.data() + 2, &wrong, sizeof wrong);
            }
            if (shape == Shape::Changed)
                bytes[input.ConsumeIntegralInRange<std::size_t>(PacketScrambler::PlainBytes, bytes.size() - 1)] ^=
                    input.ConsumeIntegralInRange<std::uint8_t>(1, 255);
            if (shape != Shape::Whole && shape != Shape::WrongCheck)
                inStep = false;
            if (inStep && shape == Shape::Whole)
                sentWell.push_back({command, payload});
            // Cut once inside each packet, so that a piece may end anywhere in a head or a payload.
            const auto cut = input.ConsumeIntegralInRange<std::size_t>(0, bytes.size());
            pieces.insert(pieces.end(), {cut, bytes.size() - cut});
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        }

        // Every observer has joined before the first byte goes.
        std::ranges::copy_if(sentWell, std::back_inserter(expected), [&](const Delivered& packet) {
            return observed.contains({packet.command.wMainCmdID, packet.command.wSubCmdID});
        });
        fuzz::check(client.deliver(server, stream, pieces) || !inStep, "lost the connection on a good stream");
        fuzz::check(client.hangUp(server), "never told of the loss");
        const std::vector<Delivered>& seen = observer.seen;
        if (inStep)
            fuzz::check(seen == expected, "delivered other packets than were sent");
        else
            fuzz::check(seen.size() >= expected.size() && std::equal(expected.begin(), expected.end(), seen.begin()),
                        "lost or changed packets before the fault");
    }
    CSocketManager::release();
    CMessageSubject::release();
    return 0;
}
