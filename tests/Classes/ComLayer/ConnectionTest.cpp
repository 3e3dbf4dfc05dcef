/*
 * Tests the socket manager over real loopback sockets while a stepped clock supplies its time.
 * Connecting, receiving and pinging happen in pass(), which a test calls after it has moved the
 * clock or the peer has sent something. The fixture records connection news and watched commands
 * in "story" in the order they are told, the payloads in "packets" and the log lines in "log".
 * Many tests begin with handshake(), which connects, takes the first packet with its key and
 * empties the story, so that they see only what follows.
 */
#include "Classes/ReleaseServices.h"
#include "ComLayer/SocketManager.h"
#include "Core/MessageSubject.h"
#include "LoopbackPeer.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

#include <sys/ioctl.h>

namespace
{

using namespace std::chrono_literals;
using loopback::Bytes;
using loopback::Peer;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr std::string_view Host = "127.0.0.1";
constexpr CMD_Command Hello{161, 1};
constexpr CMD_Command Reply{161, 170};
constexpr CMD_Command KeepAlive{MDM_KEEP_ALIVE, SUB_KEEP_ALIVE};

// Makes bytes that show a shift, loss or swap: pattern(3, 1) is 1, 32, 63. As 31 is odd, the
// values repeat only after 256 bytes, and another seed gives equally long packets different
// contents.
Bytes pattern(std::size_t size, std::size_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + seed);
    return bytes;
}

/// The socket manager against loopback peers on the stepped clock. The test is a socket listener and an observer of
/// the commands it watches, and writes both kinds of news into one story.
struct Connection : testing::Test, ISocketEvent, IMessageObserverBase
{
    Connection()
    {
        // The sink captures this fixture, so the destructor has to take it out again.
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        // A second registration is ignored: every event must be told once.
        sockets->addEventListener(this);
        sockets->addEventListener(this);
        sockets->setNetErrorNotice([this](std::string_view key) { tell("notice " + std::string(key)); });
        for (CMD_Command command : {Hello, Reply, KeepAlive})
            watch(command);
    }

    ~Connection() override
    {
        // Released while the fixture is still whole: the services hold it as listener and
        // observer, and what they log on the way out still goes through the sink into "log". Only
        // then is the sink removed.
        releaseServices();
        stage::setLogSink({});
    }

    // No test expects a "closed" or "aborted" line, so one that came would break the exact
    // comparisons of the story.
    void onCloseSocket(int tag, int) override { tell(stage::format("closed %d", tag)); }
    // The second number is 0 for a first connection and 1 for one that replaces a lost connection.
    // The hook runs after the line is written and may send at once, as a client that logs on
    // would.
    void onHandlerConnected(int tag, int reconnect) override
    {
        tell(stage::format("connected %d %d", tag, reconnect));
        if (whenConnected)
            whenConnected();
    }
    void onHandlerFailed(int tag, int code) override { tell(stage::format("failed %d %d", tag, code)); }
    void onConnectionAbort(int tag, int) override { tell(stage::format("aborted %d", tag)); }

    bool onUpdate(CMD_Command command, Payload payload) override
    {
        tell(stage::format("packet %d/%d", command.wMainCmdID, command.wSubCmdID));
        // Copied, so that a test can compare the bytes after the payload is gone.
        packets.emplace_back(payload.bytes().begin(), payload.bytes().end());
        if (whenPacket)
            whenPacket();
        return true;
    }

    void watch(CMD_Command command)
    {
        CMessageSubject::instance()->RegObserver(command.wMainCmdID, command.wSubCmdID, this);
    }
    void tell(std::string news) { story.push_back(std::move(news)); }
    // Compares whole lines, so trailing spaces in an expected text count.
    bool logged(std::string_view line) const { return std::ranges::find(log, line) != log.end(); }

    void pass() { sockets->onRecvData(); }

    // Gives -1 when the current endpoint has no socket. poll() ignores a negative descriptor, so
    // passUntil() then simply pauses for its 20 ms.
    int clientSocket() const
    {
        const TCPSocket* socket = TCPSocketManager::getSingleton().GetSocket(sockets->getCurrentTag());
        return socket ? socket->GetSocket() : -1;
    }

    /// Waits for bytes to reach the client, then runs one pass, which takes all that the kernel holds.
    void passWhenArrived()
    {
        // Loopback bytes take real time to arrive; without this wait the pass could run before
        // them and read nothing.
        pollfd waiting{clientSocket(), POLLIN, 0};
        EXPECT_EQ(::poll(&waiting, 1, loopback::WaitMilliseconds), 1);
        pass();
        // Starts at -1, so that a failed ioctl() is not taken for an emptied socket.
        int left = -1;
        ioctl(clientSocket(), FIONREAD, &left);
        EXPECT_EQ(left, 0);
    }

    /// Runs passes, waiting for bytes between them, until the story has that many lines.
    bool passUntil(std::size_t lines)
    {
        // The limit is in real time, since the stepped clock stands still while bytes travel. The
        // count covers the whole story, including lines from before the call.
        for (const auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;)
        {
            pass();
            if (story.size() >= lines)
                return true;
            pollfd waiting{clientSocket(), POLLIN, 0};
            ::poll(&waiting, 1, 20);
        }
        return false;
    }

    /// Configures and connects the listener's endpoint and sends the first packet, which carries the key.
    std::unique_ptr<Peer> handshake(loopback::Listener& server)
    {
        // connectServerNew() only configures the endpoint; the pass after it opens the connection
        // that the listener then accepts.
        EXPECT_TRUE(sockets->connectServerNew(Host, server.port()));
        pass();
        auto peer = std::make_unique<Peer>(server.accept());
        EXPECT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID, Payload(Bytes{1})));
        const loopback::Packet hello = peer->receive();
        EXPECT_TRUE(hello.key);
        EXPECT_EQ(hello.payload, Bytes{1});
        // Drops the "connected" line.
        story.clear();
        return peer;
    }

    // Members are initialised in the order of declaration, so the clock is in place before the
    // manager is first asked for.
    stage::SteppedClock clock;
    CSocketManager* sockets = CSocketManager::instance();
    loopback::Listener listener;
    std::vector<std::string> story, log;
    std::vector<Bytes> packets;
    // Empty unless a test sets them; they run inside the manager's callbacks.
    std::function<void()> whenConnected, whenPacket;
};

TEST_F(Connection, ConnectsAndExchangesScrambledCommands)
{
    EXPECT_TRUE(sockets->connectServerNew(Host, listener.port()));
    EXPECT_EQ(sockets->getCurrentTag(), 1);
    EXPECT_FALSE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID)) << "nothing is connected yet";
    pass();
    EXPECT_THAT(story, ElementsAre("connected 1 0"));
    Peer peer(listener.accept());

    const Bytes payload = pattern(300, 1);
    // Two packets in a row show that the key goes only with the first: that one is 300 bytes, a
    // head and the key long, the second a bare head.
    ASSERT_TRUE(sockets->sendData(Reply.wMainCmdID, Reply.wSubCmdID, payload));
    ASSERT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID));
    const loopback::Packet first = peer.receive(), second = peer.receive();
    EXPECT_EQ(first.command, Reply);
    EXPECT_EQ(first.payload, payload);
    EXPECT_EQ(first.wireSize, payload.size() + packet::HeadSize + PacketScrambler::KeyBytes);
    EXPECT_TRUE(first.key);
    EXPECT_EQ(second.wireSize, packet::HeadSize);
    EXPECT_FALSE(second.key);

    peer.send(Reply, {0x64, 0});
    // The "connected" line is still in the story, so the packet is its second line.
    ASSERT_TRUE(passUntil(2));
    EXPECT_EQ(story[1], "packet 161/170");
    EXPECT_EQ(packets.back(), (Bytes{0x64, 0}));
}

TEST_F(Connection, ACommandRightAfterAnotherGoesOutWithoutWaitingForThePeersAcknowledgement)
{
    const auto peer = handshake(listener);
    // A peer that answers commands comes to hold back its acknowledgements, to send them with its answers.
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID));
        peer->receive();
        peer->send(Reply, {});
        passWhenArrived();
    }
    auto slowest = std::chrono::steady_clock::duration{};
    for (int round = 0; round < 10; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        // Two small writes with no read between them: with Nagle's algorithm in force, the second
        // would wait for the acknowledgement of the first.
        ASSERT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID));
        ASSERT_TRUE(sockets->sendData(Reply.wMainCmdID, Reply.wSubCmdID));
        peer->receive();
        EXPECT_EQ(peer->receive().command, Reply);
        // Keeps the worst round, since an average could hide a single delayed packet.
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    // Held back until an acknowledgement, the second would wait some 40 ms.
    EXPECT_LT(slowest, 20ms);
}

TEST_F(Connection, SendingRefusesWhatCannotGo)
{
    EXPECT_FALSE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID));
    EXPECT_TRUE(logged("CClientSocket::SendData 161 1 No Key Exists 0 "));

    const auto peer = handshake(listener);
    // Both sides of the limit: one byte too many is refused and sends nothing, as the next packet
    // that the peer receives is the largest permitted one.
    EXPECT_FALSE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID, Bytes(packet::MaxSendPayload + 1)));
    ASSERT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID, Bytes(packet::MaxSendPayload, 7)));
    EXPECT_EQ(peer->receive().payload, Bytes(packet::MaxSendPayload, 7));

    // Going to the background closes nothing: the keep-alive goes out on the same connection.
    sockets->closeSocket(false);
    EXPECT_TRUE(logged("CClientSocket::CloseSocket 0"));
    EXPECT_TRUE(sockets->sendData(KeepAlive.wMainCmdID, KeepAlive.wSubCmdID));
    EXPECT_EQ(peer->receive().command, KeepAlive);
    EXPECT_TRUE(story.empty());
}

TEST_F(Connection, TheServersKeepAliveIsAnsweredBeforeTheBusSeesIt)
{
    const auto peer = handshake(listener);
    // Runs while the observer is being told, so an answer that is readable here was sent before
    // the observer heard of the command.
    whenPacket = [&] { EXPECT_TRUE(peer->readable()) << "no answer yet"; };
    peer->send(KeepAlive);
    ASSERT_TRUE(passUntil(1));
    EXPECT_THAT(story, ElementsAre("packet 0/1"));
    EXPECT_TRUE(packets[0].empty());

    const loopback::Packet answer = peer->receive();
    EXPECT_EQ(answer.command, KeepAlive);
    EXPECT_EQ(answer.wireSize, packet::HeadSize);
    // Waits 50 ms for a second answer, which must not come.
    EXPECT_FALSE(peer->readable(50));
}

TEST_F(Connection, AStreamCutAnywhereArrivesWholeAndInOrder)
{
    const auto peer = handshake(listener);
    // Sizes from a bare head to the largest packet that is framed, over several turns of the ring.
    const std::size_t payloads[] = {0, 1, 2, 3, 5, 100, 1000, 8176, 8185, 16376};
    std::vector<Bytes> sent;
    Bytes stream;
    // The seed is the packet's number, so packets of equal size, ten apart in the stream, have
    // different contents.
    for (std::size_t i = 0; stream.size() < 4 * packet::StreamBuffer; ++i)
    {
        sent.push_back(pattern(payloads[i % std::size(payloads)], i));
        const Bytes wire = peer->scrambled(Reply, sent.back());
        stream.insert(stream.end(), wire.begin(), wire.end());
    }

    // Uneven sizes put the cuts within heads, within payloads and across packet borders.
    const std::size_t pieces[] = {1, 2, 3, 4, 5, 7, 11, 64, 1000, 4093};
    for (std::size_t at = 0, i = 0; at < stream.size(); ++i)
    {
        const std::size_t piece = std::min(pieces[i % std::size(pieces)], stream.size() - at);
        peer->sendRaw(std::span(stream).subspan(at, piece));
        at += piece;
        // Each piece is read before the next is sent; otherwise the kernel could join them and the
        // cuts would be lost.
        passWhenArrived();
    }
    // One comparison covers the number of packets, their order and their bytes.
    EXPECT_EQ(packets, sent);
}

TEST_F(Connection, BadSizesAndCheckCodesAreDroppedAndTheConnectionGoesOn)
{
    const auto peer = handshake(listener);
    Bytes wrongCheck = peer->scrambled(Reply, {5});
    // One flipped bit in the check byte spoils a packet that is otherwise valid.
    wrongCheck[1] ^= 0x10;
    // Sizes that cannot be framed (0, below their own field, above the largest), one below a head, a wrong check.
    const Bytes bad[] = {
        {0x66, 0, 0, 0, 9, 9}, {0x66, 0, 3, 0}, {0x66, 0, 0x01, 0x40, 1, 2, 3, 4}, {0x66, 0, 5, 0, 1}, wrongCheck};
    // The third and fourth bytes are the size, low byte first: 0x01, 0x40 is 0x4001, or 16385.
    // Each run is read before the next is sent, so each has to be dropped by itself.
    for (const Bytes& bytes : bad)
    {
        peer->sendRaw(bytes);
        passWhenArrived();
        EXPECT_TRUE(packets.empty());
    }
    EXPECT_TRUE(logged("CHECKCODE IS NOT ZERO"));

    // Shows that nothing of the dropped bytes is left to put the next good packet out of step.
    peer->send(Reply, {6});
    ASSERT_TRUE(passUntil(1));
    EXPECT_THAT(packets, ElementsAre(Bytes{6}));
    EXPECT_THAT(story, Not(Contains(testing::StartsWith("failed"))));
}

TEST_F(Connection, ALostConnectionDeliversWhatCameThenComesBackWithANewKey)
{
    auto peer = handshake(listener);
    // Set after the handshake, so it runs only for reconnections and stands in for the client's
    // logon.
    whenConnected = [&] { sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID, Payload(Bytes{2})); };

    // Closed with a packet that ends right at the ring's end, so that the read after it meets the close: the packet
    // comes first, then the loss, then the reconnection.
    constexpr std::size_t LastPacket = 100;
    // Fills the ring up to its last 100 bytes, as the peer has sent nothing before. The sizes
    // include the head, which is why it is taken off the payload.
    for (std::size_t left = packet::StreamBuffer - LastPacket; left > 0;)
    {
        const std::size_t size = std::min<std::size_t>(left, 9000);
        peer->send(Hello, Bytes(size - packet::HeadSize));
        left -= size;
        passWhenArrived();
    }
    packets.clear();
    story.clear();
    peer->send(Reply, pattern(LastPacket - packet::HeadSize, 7));
    peer->close();
    // Makes the next connection attempt due without waiting in real time.
    clock.advance(2s);
    ASSERT_TRUE(passUntil(2));
    // passUntil() may return as soon as the packet and the loss are told; the reconnection can
    // need this further pass.
    pass();
    EXPECT_THAT(story, ElementsAre("packet 161/170", "failed 1 0", "connected 1 1"));
    EXPECT_EQ(packets.at(0), pattern(LastPacket - packet::HeadSize, 7));
    Peer again(listener.accept());
    const loopback::Packet logon = again.receive();
    EXPECT_TRUE(logon.key);
    EXPECT_EQ(logon.payload, Bytes{2});

    // Closed while idle: found by the check of a later pass and told once.
    story.clear();
    again.close();
    clock.advance(2s);
    ASSERT_TRUE(passUntil(1));
    pass();
    EXPECT_THAT(story, ElementsAre("failed 1 0", "connected 1 1"));
    EXPECT_TRUE(logged("1 TCPSocket::Check 0 "));
    // A second reconnection must bring a key that differs from that of the first.
    EXPECT_NE(Peer(listener.accept()).receive().key, logon.key);
}

TEST_F(Connection, SendingToAGonePeerFailsQuietlyAndTheLossIsToldBeforeTheReconnection)
{
    auto peer = handshake(listener);
    whenConnected = [&] { sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID, Payload(Bytes{3})); };
    peer->close();

    // The first send after the close may still be taken; the one after the peer's reset must fail, not signal.
    int sends = 0;
    // Stops at the first refused send, with 100 as a bound so that a failing test still ends. The
    // poll gives the peer's reset up to 20 ms to arrive.
    while (sends < 100 && sockets->sendData(Reply.wMainCmdID, Reply.wSubCmdID, Payload(Bytes{1})))
    {
        ++sends;
        pollfd waiting{clientSocket(), POLLERR, 0};
        ::poll(&waiting, 1, 20);
    }
    EXPECT_LT(sends, 100);
    clock.advance(2s);
    pass();
    // The reconnection is told as 1 1 and only after the loss, so a listener never hears of a new
    // connection while it still believes in the old one.
    EXPECT_THAT(story, ElementsAre("failed 1 0", "connected 1 1"));
    EXPECT_EQ(Peer(listener.accept()).receive().payload, Bytes{3});
}

TEST_F(Connection, ClosingASocketWhosePeerStoppedReadingDoesNotBlock)
{
    loopback::Listener stalled(4096);
    const auto peer = handshake(stalled);
    const auto start = std::chrono::steady_clock::now();
    int sends = 0;
    // The peer never reads, so the buffers fill until a send is refused; the bound of 10000 ends
    // the loop if none is.
    while (sends < 10000 && sockets->sendData(Reply.wMainCmdID, Reply.wSubCmdID, Bytes(packet::MaxSendPayload)))
        ++sends;
    EXPECT_LT(sends, 10000);
    // A send or close that waited for the peer would show up here as lost time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    pass();
    EXPECT_THAT(story, Contains("failed 1 0"));
}

TEST_F(Connection, PingsGoEveryTenSecondsFromTheEndpointsConfiguration)
{
    EXPECT_TRUE(sockets->connectServerNew(Host, listener.port()));
    clock.advance(3s);
    pass();
    Peer peer(listener.accept());
    // The connection opens at 3 s, but the pings count from the configuration at 0 s: none at 9 s,
    // one at 10, none at 19, one at 20. Counted from the connection, the first would come at 13 s.
    for (const auto [wait, pings] : {std::pair{6s, false}, {1s, true}, {9s, false}, {1s, true}})
    {
        clock.advance(wait);
        pass();
        // A ping that is due gets the long wait; where none may come, 50 ms are enough.
        ASSERT_EQ(peer.readable(pings ? loopback::WaitMilliseconds : 50), pings);
        if (!pings)
            continue;
        const loopback::Packet ping = peer.receive();
        ASSERT_EQ(ping.payload.size(), sizeof(PingPacket));
        PingPacket fields;
        // Copied into a structure of its own, because the payload is a plain byte array without a
        // promise of alignment.
        std::memcpy(&fields, ping.payload.data(), sizeof fields);
        EXPECT_EQ(fields.cbMarker, packet::PingMarker);
        EXPECT_EQ(fields.wSize, sizeof(PingPacket));
        const std::int64_t time = fields.lTime;
        EXPECT_EQ(time, std::chrono::duration_cast<std::chrono::seconds>(stage::wallTime().time_since_epoch()).count());
    }
}

TEST_F(Connection, AConnectionMadeLongAfterConfigurationPingsAtOnce)
{
    EXPECT_TRUE(sockets->connectServerNew(Host, listener.port()));
    // Sixty seconds are well past the ten-second interval, so a ping is due in the very pass that
    // connects.
    clock.advance(60s);
    pass();
    Peer peer(listener.accept());
    EXPECT_EQ(peer.receive().payload.at(0), packet::PingMarker);
}

TEST_F(Connection, FailedAttemptsRepeatEveryTwoSecondsAndTheNoticeComesAtMostEveryElevenSeconds)
{
    // With the listener closed, nothing accepts on the port and each attempt fails.
    listener.close();
    EXPECT_TRUE(sockets->connectServerNew(Host, listener.port()));
    std::vector<std::string> seconds;
    for (int second = 0; second <= 30; ++second)
    {
        pass();
        // Prefixes each line with its second, so that a single comparison checks both the news and
        // its timing.
        for (const std::string& news : story)
            seconds.push_back(std::to_string(second) + " " + news);
        story.clear();
        clock.advance(1s);
    }
    std::vector<std::string> expected;
    // Attempts fall on the even seconds, and a notice takes the place of the failure line. After
    // the one at 16, eleven seconds have passed at 27, and the next attempt is at 28.
    for (int second = 0; second <= 30; second += 2)
        expected.push_back(std::to_string(second) +
                           (second == 16 || second == 28 ? " notice msgbox_9" : " failed 1 0"));
    EXPECT_EQ(seconds, expected);
}

TEST_F(Connection, HostsOfSevenToFifteenCharactersAreTried)
{
    EXPECT_TRUE(sockets->connectServerNew("0.0.0.0", listener.port()));
    pass();
    EXPECT_THAT(story, ElementsAre("connected 1 0"));

    for (const std::string_view host : {"127.1", "127.000.000.0001"})
    {
        story.clear();
        // Emptied for each host, so that the check below sees only this attempt's lines.
        log.clear();
        sockets->reConnectNew(host, listener.port());
        pass();
        EXPECT_THAT(story, ElementsAre(stage::format("failed %d 0", sockets->getCurrentTag()))) << host;
        const std::string closed = stage::format("%d TCPSocket::closeSocket", sockets->getCurrentTag());
        EXPECT_FALSE(logged(closed)) << "no socket was opened for " << host;
    }
}

TEST_F(Connection, SwitchingServersRemovesTheOthersSilentlyAndGoingBackMakesANewEndpoint)
{
    loopback::Listener other;
    EXPECT_TRUE(sockets->connectServerNew(Host, listener.port()));
    pass();
    // Asking again for the connected endpoint returns false, yet tells "connected" once more,
    // without a pass.
    EXPECT_FALSE(sockets->connectServerNew(Host, listener.port()));
    EXPECT_THAT(story, ElementsAre("connected 1 0", "connected 1 0"));

    story.clear();
    EXPECT_TRUE(sockets->reConnectNew(Host, other.port()));
    EXPECT_EQ(sockets->getCurrentTag(), 2);
    // One pass both removes the first endpoint and connects the second, and the story has no line
    // about the removal.
    pass();
    EXPECT_THAT(story, ElementsAre("connected 2 0"));
    EXPECT_EQ(sockets->getTag(Host, listener.port()), -1);

    // Back and forth within one tick: an endpoint on its way out is not brought back.
    story.clear();
    // Tag 3 is replaced before any pass, so it never connects. The other server had tag 2, which
    // is on its way out, and so gets the new tag 4.
    EXPECT_TRUE(sockets->reConnectNew(Host, listener.port()));
    EXPECT_EQ(sockets->getCurrentTag(), 3);
    EXPECT_TRUE(sockets->reConnectNew(Host, other.port()));
    EXPECT_EQ(sockets->getCurrentTag(), 4);
    pass();
    EXPECT_THAT(story, ElementsAre("connected 4 0"));
    EXPECT_EQ(sockets->getTag(Host, other.port()), 4);
    // The other server was connected to twice, as tag 2 and as tag 4; the second connection
    // accepted is the current one.
    Peer first(other.accept()), second(other.accept());
    ASSERT_TRUE(sockets->sendData(Hello.wMainCmdID, Hello.wSubCmdID));
    EXPECT_EQ(second.receive().command, Hello);
}

}

namespace
{

TEST_F(Connection, QueuedPacketsGoByPriorityThenAgeEightAPassAndStalePingsAreDropped)
{
    const auto peer = handshake(listener);
    TCPSocketManager& transport = TCPSocketManager::getSingleton();
    // The clock moves on here: the keep-alive's own ping would join the stream.
    transport.SetIsPing(false);
    WorldPacket ping;
    // Stamped with time 0 and queued first, yet it must not appear in the stream: by the time of
    // the pass it is 20 seconds old.
    TCPSocketManager::SetPingPacket(ping, 0);
    ASSERT_TRUE(transport.SendQueuePacket(1, ping));
    clock.advance(10s);
    for (std::uint8_t i = 0; i < 10; ++i)
    {
        WorldPacket packet(Bytes{i});
        // The youngest packet gets priority 7 and has to overtake all the others.
        packet.priority = i == 9 ? 7 : WorldPacket::DefaultPriority;
        // A second between packets gives each a different age, so that the order among equal
        // priorities is fixed.
        clock.advance(1s);
        ASSERT_TRUE(transport.SendQueuePacket(1, packet));
    }
    // There is no endpoint with tag 9, so the queue refuses the packet.
    EXPECT_FALSE(transport.SendQueuePacket(9, WorldPacket(Bytes{1})));

    pass();
    // Byte 9 leads by its priority, then 0 to 6 follow by age, which makes eight. The dropped ping
    // takes none of these places, and 7 and 8 wait for the next pass.
    EXPECT_EQ(peer->read(8), (Bytes{9, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(peer->readable(50));
    pass();
    EXPECT_EQ(peer->read(2), (Bytes{7, 8}));
}

}
