/*
 * Runs a real GameServer on a loopback socket and compares its bytes with recorded vectors, which
 * hold each packet both as main, sub and payload and as the bytes on the wire. The client writes
 * the recorded stream, exchange turns the server's io_context by hand in the same thread, and
 * ScriptedService notes what was decoded and sends the recorded answers. Nothing happens on the
 * server's side until exchange runs, so it has to come before the checks.
 */
#include "net/GameServer.h"
#include "servers/ServerHarness.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>

namespace practice
{
namespace
{

using boost::asio::ip::tcp;

// Two digits make a byte: "0aff" gives 10 and 255. A single digit left at the end is passed over.
std::vector<std::uint8_t> fromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Hears the client's commands and answers the last one with the server's packets of the vectors.
class ScriptedService : public Service
{
public:
    explicit ScriptedService(Outbox& outbox) : m_outbox(outbox) {}

    void onOpen(LinkId) override {}
    void onMessage(LinkId link, CMD_Command command, Payload payload) override
    {
        heard.push_back({command, {payload.bytes().begin(), payload.bytes().end()}});
        // Equality, not at least: the answers go out once, when the last expected command is in.
        // With expected left at 0 the service does not answer at all, since heard already has one
        // entry here.
        if (heard.size() == expected)
            for (const SentPacket& answer : answers)
                m_outbox.send(link, answer.command, answer.payload);
    }
    void onClose(LinkId) override { closed = true; }
    void onTime(Millis) override {}

    std::vector<SentPacket> heard;
    std::vector<SentPacket> answers;
    std::size_t expected = 0;
    bool closed = false;

private:
    Outbox& m_outbox;
};

class GameServerTest : public testing::Test
{
protected:
    GameServerTest()
    {
        // Found from this source file's path, so from tests/servers/net it leads to
        // tests/Classes/ComLayer/vectors.json.
        std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "../../Classes/ComLayer/vectors.json");
        EXPECT_TRUE(Json::Reader().parse(file, vectors));
        server.attach(&service);
    }

    std::vector<SentPacket> packets(const char* side) const
    {
        std::vector<SentPacket> result;
        // On a const value JsonCpp gives null for a missing name, and the loop then runs no times.
        for (const Json::Value& packet : vectors[side])
            result.push_back({{static_cast<std::uint16_t>(packet["main"].asUInt()),
                               static_cast<std::uint16_t>(packet["sub"].asUInt())},
                              fromHex(packet["payload"].asString())});
        return result;
    }

    std::vector<std::uint8_t> wire(const char* side) const
    {
        std::vector<std::uint8_t> bytes;
        for (const Json::Value& packet : vectors[side])
            std::ranges::copy(fromHex(packet["wire"].asString()), std::back_inserter(bytes));
        return bytes;
    }

    // Runs the server until the client's socket has the bytes, or there is nothing more to run.
    std::vector<std::uint8_t> exchange(tcp::socket& client, std::size_t wanted)
    {
        std::vector<std::uint8_t> received;
        // The number of turns is bounded, so a server that stays silent gives a short result and
        // not a test that hangs.
        for (int turn = 0; turn < 10'000 && received.size() < wanted; ++turn)
        {
            // A poll that runs out of work leaves the context stopped, and later polls would
            // return at once without this.
            io.restart();
            io.poll();
            std::array<std::uint8_t, 1024> chunk{};
            boost::system::error_code error;
            // The client's socket does not block: with nothing to read, n is 0 and the next turn
            // lets the server work again.
            const std::size_t n = client.read_some(boost::asio::buffer(chunk), error);
            received.insert(received.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        }
        return received;
    }

    Json::Value vectors;
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port, which the tests then ask for with port(). The
    // server is also the outbox of the service below, so it is built first.
    GameServer server{io, "127.0.0.1", 0};
    ScriptedService service{server};
};

TEST_F(GameServerTest, SpeaksThePacketsOfAnEncoderWrittenApart)
{
    service.answers = packets("server_sends");
    service.expected = packets("client_sends").size();
    tcp::socket client(io);
    client.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.port()));
    // Set after connect, which thus still waits until the connection stands. It succeeds before
    // the server has run, because the system completes connections to a listening socket by
    // itself.
    client.non_blocking(true);
    // A ping in the middle of the stream is passed over.
    std::vector<std::uint8_t> stream = wire("client_sends");
    const std::vector<std::uint8_t> ping{0x55, 0, 12, 0, 1, 2, 3, 4, 0, 0, 0, 0};
    // The ping's bytes 2 and 3 give its size, 12, low byte first. The place it goes in has to lie
    // between two packets, for inside one it would spoil that packet.
    stream.insert(stream.begin() + 13, ping.begin(), ping.end());
    boost::asio::write(client, boost::asio::buffer(stream));

    const std::vector<std::uint8_t> expected = wire("server_sends");
    EXPECT_EQ(exchange(client, expected.size()), expected);
    const auto sent = packets("client_sends");
    ASSERT_EQ(service.heard.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(service.heard[i].command, sent[i].command);
        EXPECT_EQ(service.heard[i].payload, sent[i].payload);
    }
}

TEST_F(GameServerTest, ABadCheckCodeOrSizeEndsTheConnection)
{
    // Byte 1 is the check code and byte 2 the low byte of the size, so flipping 0x40 there moves
    // the size by 64.
    for (const std::size_t spoiled : {1u, 2u})
    {
        tcp::socket client(io);
        client.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.port()));
        client.non_blocking(true);
        std::vector<std::uint8_t> stream = wire("client_sends");
        stream[spoiled] ^= 0x40;
        boost::asio::write(client, boost::asio::buffer(stream));
        service.closed = false;
        // The service does not answer in this test, so waiting for one byte uses up the turns and
        // gives the server time to read the stream and close.
        exchange(client, 1);
        EXPECT_TRUE(service.closed) << "byte " << spoiled;
    }
}

}
}
