/*
 * Runs the whole set of practice servers and plays against them over real sockets and the web
 * service, from role name to login server to room. WireClient holds the client's side of the
 * connection, including the scramble state of both directions, and the fixture owns the clock that
 * the servers read. The until method joins the two: it moves the clock, pumps the servers, hands
 * what arrived to onPacket so that the player keeps acting, and stops at the awaited packet. The
 * user number and password from the login have to be stored before a room can be entered.
 */
#include "PracticeServers.h"
#include "servers/ServerHarness.h"
#include "support/RoomLogonPacket.h"

#include "Data/PacketHead.h"
#include "Data/PacketHelper.h"

#include <httplib.h>
#include <json/json.h>

namespace practice
{
namespace
{

using namespace std::chrono_literals;
using boost::asio::ip::tcp;

// The client's side of the wire, as the game speaks it: its own first key, scrambling with the send table and
// unscrambling with the receive table.
class WireClient
{
public:
    WireClient(boost::asio::io_context& io, std::uint16_t port) : m_socket(io)
    {
        m_socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
        // From here reads return at once, since the test thread that reads is also the one that
        // pumps the servers.
        m_socket.non_blocking(true);
    }

    void send(std::uint16_t main, std::uint16_t sub, std::span<const std::uint8_t> payload = {})
    {
        const std::size_t size = packet::HeadSize + payload.size();
        // The spare bytes behind the packet give the scrambler room to work in place and to insert
        // the key. Just the first sent bytes go out.
        std::vector<std::uint8_t> buffer(size + 8);
        const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(size)}, {main, sub}};
        std::memcpy(buffer.data(), &head, sizeof head);
        std::ranges::copy(payload, buffer.begin() + packet::HeadSize);
        std::size_t sent = size;
        // The key travels in the first packet and in no later one, so that packet is longer than
        // its size before insertion.
        if (!m_keyed)
        {
            constexpr std::array<std::uint8_t, 16> random{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
            // Both directions start from the same key and keep their own state from then on.
            m_out.key = m_in.key = PacketScrambler::firstKey(random);
            PacketScrambler::scramble(buffer, size, m_out);
            // Takes the key from m_in, which still holds the first key, while m_out has already
            // been through scramble.
            sent = PacketScrambler::insertKey(buffer, size, m_in.key);
            m_keyed = true;
        }
        else
            PacketScrambler::scramble(buffer, size, m_out);
        boost::asio::write(m_socket, boost::asio::buffer(buffer.data(), sent));
    }

    template <WireRecord T>
    void send(std::uint16_t main, std::uint16_t sub, const T& record)
    {
        send(main, sub, Payload::of(record).bytes());
    }

    /// Whatever whole packets have arrived.
    std::vector<SentPacket> receive()
    {
        std::array<std::uint8_t, 4096> chunk{};
        boost::system::error_code error;
        // Reads until nothing is left. The last read then gives either no data for now or the end
        // of the stream, and the second is remembered for closedByServer, which therefore knows no
        // more than the latest receive has seen.
        for (std::size_t n; (n = m_socket.read_some(boost::asio::buffer(chunk), error)) > 0;)
            m_stream.insert(m_stream.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        m_closedByServer = m_closedByServer || error == boost::asio::error::eof;
        std::vector<SentPacket> packets;
        while (m_stream.size() >= packet::HeadSize)
        {
            // The size counts the head too and is read before unscrambling, low byte first: bytes
            // 12 and 1 give 12 + 256 = 268.
            const std::size_t size = m_stream[2] | m_stream[3] << 8;
            // Part of a packet stays in m_stream, and a later call goes on from there.
            if (m_stream.size() < size)
                break;
            std::vector<std::uint8_t> buffer(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(size));
            m_stream.erase(m_stream.begin(), m_stream.begin() + static_cast<std::ptrdiff_t>(size));
            // Unscrambling works in place and may need bytes beyond the packet; the payload below
            // is cut at size, so they do not get into it.
            buffer.resize(size + PacketScrambler::SpareBytes);
            // Packets have to pass here in the order they arrived, because m_in is carried on from
            // one to the next.
            EXPECT_TRUE(PacketScrambler::unscramble(buffer, size, m_in)) << "a bad check code";
            CMD_Command command{};
            std::memcpy(&command, buffer.data() + 4, sizeof command);
            packets.push_back(
                {command, {buffer.begin() + packet::HeadSize, buffer.begin() + static_cast<std::ptrdiff_t>(size)}});
        }
        return packets;
    }

    void close() { m_socket.close(); }
    bool closedByServer() const { return m_closedByServer; }

private:
    tcp::socket m_socket;
    ScrambleState m_out;
    ScrambleState m_in;
    bool m_keyed = false;
    bool m_closedByServer = false;
    std::vector<std::uint8_t> m_stream;
};

class PracticeServersTest : public testing::Test
{
protected:
    // The clock is a function that reads now, so the servers see time pass just when a test moves
    // it. That is why now is declared above servers.
    PracticeServersTest() : servers({.seed = 3, .clock = [this] { return now; }}) {}

    // Pumps the servers, moving their clock a little each time, until the client has what it waits for.
    std::vector<SentPacket> until(WireClient& client, std::uint16_t main, std::uint16_t sub, Millis most = 2min)
    {
        std::vector<SentPacket> seen;
        // The limit is in the servers' time, not real time: 2min in steps of 10ms is at most
        // 12'000 turns.
        for (Millis waited{0}; waited < most; waited += 10ms)
        {
            now += 10ms;
            servers.pump();
            bool arrived = false;
            // The whole batch is worked through even after the awaited packet is found, so nothing
            // is lost between two calls, and the result may hold packets that came after it.
            for (auto& packet : client.receive())
            {
                seen.push_back(packet);
                onPacket(client, packet);
                arrived = arrived || packet.is(main, sub);
            }
            if (arrived)
                return seen;
        }
        ADD_FAILURE() << "no " << main << "/" << sub;
        return seen;
    }

    // The player checks or calls in turn.
    void onPacket(WireClient& client, const SentPacket& packet)
    {
        // Keeps chair up to date from the player's own status; the turns below are recognized by
        // it.
        if (packet.is(MDM_GR_USER, SUB_GR_USER_STATUS) && packet.as<UserStatusMessage>().dwUserID == userId)
            chair = packet.as<UserStatusMessage>().wChairID;
        // An optional, because 0 is a real amount: it means a check, while empty means that it is
        // not the player's turn.
        std::optional<std::int32_t> toCall;
        if (packet.is(MDM_GF_GAME, SUB_S_GAME_START) && packet.as<CMD_S_GameStart>().wCurrentUser == chair)
            toCall = packet.as<CMD_S_GameStart>().lTurnLessScore;
        if (packet.is(MDM_GF_GAME, SUB_S_ADD_SCORE) && packet.as<CMD_S_AddScore>().wCurrentUser == chair)
            toCall = packet.as<CMD_S_AddScore>().lTurnLessScore;
        if (toCall)
            client.send(MDM_GF_GAME, SUB_C_ADD_SCORE, CMD_C_AddScore{*toCall});
    }

    void logOnToRoom(WireClient& room)
    {
        room.send(MDM_GR_LOGON, SUB_GR_LOGON_REQUEST, roomLogonPacket(userId, password));
    }

    Millis now{1000};
    PracticeServers servers;
    boost::asio::io_context io;
    std::uint32_t userId = 0;
    std::string password;
    ChairId chair = kNoChair;
};

TEST_F(PracticeServersTest, APlayerLogsOnSitsPlaysDropsAndReturnsToItsSeat)
{
    // The web services name the login server and issue a role name.
    const std::string web = servers.webAddress();
    // The httplib client takes scheme, host and port without a path, so the last character of the
    // address is cut off.
    httplib::Client http(web.substr(0, web.size() - 1));
    std::optional<httplib::Result> reply;
    std::jthread asking(
        [&] { reply = http.Get("/?client_id=1&email=&name=server_param&player_id=dev-1&player_type=1&type=client"); });
    // The thread writes reply, so it is read after the join. No pump runs meanwhile: the web
    // service has to answer without one.
    asking.join();
    ASSERT_TRUE(*reply && (*reply)->status == 200);
    Json::Value answer;
    ASSERT_TRUE(Json::Reader().parse((*reply)->body, answer));
    EXPECT_EQ(answer["errorNo"].asInt(), 0);
    EXPECT_EQ(answer["data"]["loginServerPort"].asInt(), servers.loginPort());
    const std::string roleName = answer["data"]["rolename"].asString();

    WireClient login(io, servers.loginPort());
    login.send(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest(roleName));
    const auto logon = until(login, MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    ASSERT_TRUE(logon.front().is(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS));
    // Set before the room is entered, since the room logon sends both and onPacket finds the
    // player's own status by the number.
    userId = Payload(logon.front().payload).leading<LogonSuccessMessage>()->dwUserID;
    password = roomPasswordIn(logon.front());
    const auto rooms =
        Payload(only(logon, MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST).at(0).payload).array<tagGameServer>();
    ASSERT_TRUE(rooms);
    const auto rookie =
        std::ranges::find(*rooms, std::uint16_t{1201}, [](const tagGameServer& room) { return room.wRoomID; });
    ASSERT_NE(rookie, rooms->end());
    login.close();

    WireClient room(io, rookie->wServerPort);
    logOnToRoom(room);
    until(room, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    room.send(MDM_GR_USER, SUB_GR_SIT_DOWN, std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0});
    until(room, MDM_GR_USER, SUB_GR_USER_STATUS);
    // Filled in by onPacket while until was reading the status.
    ASSERT_NE(chair, kNoChair);
    const ChairId seat = chair;
    room.send(MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{1});
    until(room, MDM_GF_FRAME, SUB_GF_SCENE);
    // Waits for one hand to end and the next to start, so that the connection drops at the
    // beginning of a hand that is still running on the return.
    until(room, MDM_GF_GAME, SUB_S_GAME_END);
    until(room, MDM_GF_GAME, SUB_S_GAME_START);
    room.close();

    // Back within the time that the seat is kept: the same seat, and the running hand's snapshot.
    WireClient back(io, rookie->wServerPort);
    logOnToRoom(back);
    // Cleared before the first answer is read, so that the seat compared below can come just from
    // the new connection.
    chair = kNoChair;
    const auto again = until(back, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_EQ(chair, seat);
    back.send(MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{1});
    const auto scene = until(back, MDM_GF_FRAME, SUB_GF_SCENE);
    EXPECT_EQ(only(scene, MDM_GF_FRAME, SUB_GF_GAME_STATUS).at(0).as<CMD_GF_GameStatus>().cbGameStatus,
              GAME_STATUS_PLAYING);
    until(back, MDM_GF_GAME, SUB_S_GAME_END);
}

TEST_F(PracticeServersTest, MalformedInputCostsOnlyItsSenderTheConnection)
{
    WireClient bad(io, servers.loginPort());
    WireClient good(io, servers.loginPort());
    // Three bytes are too few for a logon request. The pumping done for good below serves both
    // connections.
    bad.send(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, std::vector<std::uint8_t>{1, 2, 3});
    good.send(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest("nobody"));
    const auto refused = until(good, MDM_GP_LOGON, SUB_GP_LOGON_ERROR);
    EXPECT_EQ(copied(refused.back().as<CMD_GP_LogonError>().lErrorCode), LoginService::kUnknownAccount);
    // This read has to come before closedByServer, which reports what receive saw: no packet, then
    // the end of the stream.
    EXPECT_TRUE(bad.receive().empty());
    EXPECT_TRUE(bad.closedByServer());
    EXPECT_FALSE(good.closedByServer());
}

TEST_F(PracticeServersTest, AServerStoppedRefusesConnectionsAndStartedAgainListensOnItsPort)
{
    GameServer& server = *servers.gameServers().front();
    ASSERT_EQ(server.port(), servers.loginPort());
    WireClient before(io, server.port());
    before.send(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST);
    // At most 100 pumps, and no more than it takes for the command to be counted.
    for (int i = 0; i < 100 && server.commandsReceived() == 0; ++i)
        servers.pump();
    EXPECT_EQ(server.commandsReceived(), 1u);

    server.stop();
    servers.pump();
    // The constructor connects without an error code, so a refused connection comes out as an
    // exception.
    EXPECT_THROW(WireClient(io, servers.loginPort()), boost::system::system_error);

    server.start();
    WireClient after(io, servers.loginPort());
    after.send(MDM_GP_LOGON, SUB_GP_LOGON_REQUEST);
    // The count runs on over the restart: it stands at 1 from the first connection, so the loop
    // waits for it to leave 1 and the check expects 2.
    for (int i = 0; i < 100 && server.commandsReceived() == 1; ++i)
        servers.pump();
    EXPECT_EQ(server.commandsReceived(), 2u);
}

}
}
