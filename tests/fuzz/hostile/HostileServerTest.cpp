// A hostile game server against the client's connection and the managers that listen to it: every command that the
// message bus has an observer for, at every length up to past the longest record and with mutated fields, then in a
// seeded random order. Nothing may crash, the connection must stay up, and the client must still answer. The count
// of the random packets comes from TAVO_HOSTILE_PACKETS, for the long run.
#include "fuzz/HostileServer.h"
#include "Classes/LogicLayer/GameManager/GameTable.h"
#include "Core/MessageSubject.h"
#include "Core/TimerMgr.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

namespace
{

using namespace std::chrono_literals;
using hostile::Bytes;

/// Past the longest fixed record that a server sends, and two of the records that come in lists.
constexpr std::size_t LongestLength = 300;
/// Lengths of the packets that carry lists or texts.
constexpr std::size_t LongLengths[] = {512, 1024, 4096, packet::MaxReceived - packet::HeadSize};
constexpr std::size_t ShortRunPackets = 20000;
constexpr std::size_t PacketsPerPiece = 64;

/// Values that break fields: zero, all ones, the signed edges, and small numbers such as chairs and counts.
constexpr std::uint16_t EdgeValues[] = {0, 1, 2, 7, 8, 9, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};

std::size_t packetsToSend()
{
    const char* count = std::getenv("TAVO_HOSTILE_PACKETS");
    return count ? std::strtoull(count, nullptr, 10) : ShortRunPackets;
}

/// A payload whose two-byte fields are each random or an edge value.
Bytes mutated(std::size_t length, std::mt19937& random)
{
    Bytes bytes(length);
    for (std::size_t at = 0; at < length; at += 2)
    {
        const std::uint16_t value =
            random() % 2 ? static_cast<std::uint16_t>(random()) : EdgeValues[random() % std::size(EdgeValues)];
        bytes[at] = static_cast<std::uint8_t>(value);
        if (at + 1 < length)
            bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return bytes;
}

/// The managers that the login state starts, as the game's screen steps do; the lobby's manager starts the others.
void startManagers()
{
    CLoginManager::instance()->init();
    CPlazaManager::instance()->init();
}

struct HostileServer : testing::Test
{
    HostileServer()
    {
        stage::setLogSink([](std::string_view) {});
        startManagers();
        commands = CMessageSubject::instance()->observedCommands();
    }

    // The managers stay until the process ends, as in the game: each test runs in a process of its own.
    ~HostileServer() override { stage::setLogSink({}); }

    /// Sends the packets a piece at a time, moving game time on between pieces so that the managers' timers run.
    void send(const std::vector<std::pair<CMD_Command, Bytes>>& packets)
    {
        for (std::size_t first = 0; first < packets.size(); first += PacketsPerPiece)
        {
            Bytes stream;
            for (std::size_t i = first; i < std::min(packets.size(), first + PacketsPerPiece); ++i)
            {
                const Bytes wire = server.scrambled(packets[i].first, packets[i].second);
                stream.insert(stream.end(), wire.begin(), wire.end());
            }
            ASSERT_TRUE(client.deliver(server, stream, {})) << "the client dropped the connection";
            clock.advance(1s);
            TimerMgr::instance()->processTimer();
        }
    }

    /// Observed commands in a seeded random order, with mutated fields and lengths mostly up to past the records.
    void sendRandomOrder(std::uint32_t seed, std::size_t total)
    {
        std::mt19937 random(seed);
        for (std::size_t sent = 0; sent < total && !HasFatalFailure();)
        {
            std::vector<std::pair<CMD_Command, Bytes>> packets;
            for (; packets.size() < 1000 && sent < total; ++sent)
            {
                const std::size_t length =
                    random() % 8 == 0 ? LongLengths[random() % std::size(LongLengths)] : random() % (LongestLength + 1);
                packets.emplace_back(commands[random() % commands.size()], mutated(length, random));
            }
            send(packets);
        }
    }

    /// The client still takes packets and answers the server's keep-alive.
    void expectAnswering()
    {
        server.discard();
        ASSERT_TRUE(server.send(server.scrambled({MDM_KEEP_ALIVE, SUB_KEEP_ALIVE}, {})) && client.settle());
        ASSERT_TRUE(hostile::readable(server.link(), hostile::WaitMilliseconds)) << "no answer to the keep-alive";
    }

    stage::SteppedClock clock;
    std::vector<CMD_Command> commands;
    hostile::Server server;
    hostile::Client client;
};

TEST_F(HostileServer, EveryObservedCommandAtEveryLengthWithMutatedFields)
{
    ASSERT_FALSE(commands.empty());
    ASSERT_TRUE(client.connect(server));
    std::mt19937 random(1);
    std::vector<std::size_t> lengths(LongestLength + 1);
    std::iota(lengths.begin(), lengths.end(), 0);
    lengths.insert(lengths.end(), std::begin(LongLengths), std::end(LongLengths));
    for (const CMD_Command command : commands)
    {
        std::vector<std::pair<CMD_Command, Bytes>> packets;
        for (const std::size_t length : lengths)
        {
            packets.emplace_back(command, Bytes(length, 0));
            packets.emplace_back(command, Bytes(length, 0xFF));
            packets.emplace_back(command, mutated(length, random));
        }
        send(packets);
        if (HasFatalFailure())
            FAIL() << "at " << command.wMainCmdID << "/" << command.wSubCmdID;
    }
    expectAnswering();
}

TEST_F(HostileServer, ObservedCommandsInARandomOrder)
{
    ASSERT_TRUE(client.connect(server));
    sendRandomOrder(2, packetsToSend());
    expectAnswering();
}

TEST_F(HostileServer, ObservedCommandsWhileSeatedAtAFullTable)
{
    table::TestRoom room;
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        room.seat(table::OwnUser + chair, chair, 1000, UserStatus::Playing);
    CGameManager::instance()->setRoom(&room);
    ASSERT_TRUE(client.connect(server));
    sendRandomOrder(3, packetsToSend() / 4);
    expectAnswering();
    CGameManager::instance()->setRoom(nullptr);
}

}
