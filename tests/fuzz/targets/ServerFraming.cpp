// Any bytes that a client sends a practice game server over a real connection: well-made packets, pings, packets with
// a wrong check code or size, and loose bytes. The logic gets exactly the commands sent well before the first fault,
// in order, and then the link ends; nothing may crash, and the server goes on taking connections.
#include "FuzzCheck.h"
#include "net/GameServer.h"

#include "Data/PacketHead.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <set>

namespace
{

using namespace practice;
using Bytes = std::vector<std::uint8_t>;
using boost::asio::ip::tcp;

enum class Shape : std::uint8_t
{
    Whole,
    Ping,
    WrongCheck,
    WrongSize,
    Loose,
    kMaxValue = Loose, // for the input reader
};

struct Message
{
    CMD_Command command;
    Bytes payload;
    bool operator==(const Message&) const = default;
};

struct Recorder final : Service
{
    void onOpen(LinkId link) override { opened.insert(link); }
    void onMessage(LinkId, CMD_Command command, Payload payload) override
    {
        seen.push_back({command, {payload.bytes().begin(), payload.bytes().end()}});
    }
    void onClose(LinkId link) override { closed.insert(link); }
    void onTime(Millis) override {}

    std::set<LinkId> opened, closed;
    std::vector<Message> seen;
};

/// The client's side of the scrambler: its first packet carries the key in plain.
struct ClientEnd
{
    Bytes packet(CMD_Command command, const Bytes& payload)
    {
        const std::size_t size = packet::HeadSize + payload.size();
        Bytes bytes(size + PacketScrambler::KeyBytes + PacketScrambler::SpareBytes);
        const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(size)}, command};
        std::memcpy(bytes.data(), &head, sizeof head);
        std::ranges::copy(payload, bytes.begin() + packet::HeadSize);
        const std::uint32_t key = state.key;
        PacketScrambler::scramble(bytes, size, state);
        const std::size_t sent = keyed ? size : PacketScrambler::insertKey(bytes, size, key);
        keyed = true;
        bytes.resize(sent);
        return bytes;
    }

    ScrambleState state{0, 0x5EED};
    bool keyed = false;
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static boost::asio::io_context io;
    static GameServer server(io, "127.0.0.1", 0);
    Recorder logic;
    server.attach(&logic);
    FuzzedDataProvider input(data, size);

    ClientEnd client;
    Bytes stream;
    std::vector<Message> expected;
    bool inStep = true;
    while (input.remaining_bytes() > 0 && stream.size() < 4 * packet::StreamBuffer)
    {
        const auto shape = input.ConsumeEnum<Shape>();
        const CMD_Command command{input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>()};
        Bytes payload = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 64));
        payload.resize(input.ConsumeBool() ? payload.size() : input.ConsumeIntegralInRange<std::size_t>(0, 9000));
        Bytes bytes;
        if (shape == Shape::Ping)
        {
            const PingPacket ping{packet::PingMarker, 0, sizeof(PingPacket), 0};
            bytes.resize(sizeof ping);
            std::memcpy(bytes.data(), &ping, sizeof ping);
        }
        else
            bytes = shape == Shape::Loose ? payload : client.packet(command, payload);
        if (shape == Shape::WrongCheck)
            bytes[1] = static_cast<std::uint8_t>(bytes[1] + input.ConsumeIntegralInRange<std::uint8_t>(1, 255));
        if (shape == Shape::WrongSize)
        {
            const auto wrong = input.ConsumeIntegral<std::uint16_t>();
            std::memcpy(bytes.data() + 2, &wrong, sizeof wrong);
        }
        if (shape != Shape::Whole && shape != Shape::Ping)
            inStep = false;
        if (inStep && shape == Shape::Whole)
            expected.push_back({command, payload});
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }

    tcp::socket socket(io);
    socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.port()));
    // Written on the server's own loop, so that a long stream cannot wait on a server that is not reading.
    boost::asio::async_write(socket, boost::asio::buffer(stream), [&](boost::system::error_code, std::size_t) {
        boost::system::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_send, ignored);
    });
    for (int turns = 0; logic.closed.empty() && turns < 10000; ++turns)
        io.run_one_for(std::chrono::milliseconds(100));
    io.poll();
    server.attach(nullptr);

    fuzz::check(logic.opened.size() == 1 && logic.closed == logic.opened, "the link did not open and end");
    if (inStep)
        fuzz::check(logic.seen == expected, "the logic got other commands than were sent");
    else
        fuzz::check(logic.seen.size() >= expected.size() &&
                        std::equal(expected.begin(), expected.end(), logic.seen.begin()),
                    "commands before the fault were lost or changed");
    return 0;
}
