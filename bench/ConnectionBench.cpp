/*
 * Measures how fast the client's socket layer turns received bytes into delivered packets, over a
 * real TCP connection on loopback. A small server in the same thread prepares and sends each burst
 * with the timer paused; the timed part pumps the client until an observer on the message bus has
 * counted the whole burst. Client and server share a scrambling key, which the server reads from
 * the client's first packet, so that exchange has to come before the first burst.
 */
#include "ComLayer/SocketManager.h"
#include "Core/MessageSubject.h"
#include "LoopbackListener.h"

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace
{

constexpr CMD_Command Burst{161, 170};
// Each registered size divides this evenly, so a burst holds from 4096 packets of 8 bytes down to
// 2 of 16384.
constexpr std::size_t BurstBytes = 32768;

/// Counts what the bus delivers.
struct Counter final : IMessageObserverBase
{
    bool onUpdate(CMD_Command, Payload payload) override
    {
        ++packets;
        bytes += payload.size();
        return true;
    }
    std::size_t packets = 0, bytes = 0;
};

/// A server on loopback that has read the connection's key and sends bursts of packets of one size.
class Server
{
public:
    Server()
    {
        const loopback::Listening listening = loopback::openListener(1);
        m_listener = listening.socket;
        port = listening.port;
    }
    ~Server()
    {
        ::close(m_peer);
        ::close(m_listener);
    }

    void accept()
    {
        m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        const int on = 1;
        setsockopt(m_peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // The client's first packet: a head, its key, and no payload.
        std::uint8_t first[12];
        // TCP may hand over the 12 bytes in pieces, so reading goes on until all have come.
        for (std::size_t got = 0; got < sizeof first;)
            got += static_cast<std::size_t>(std::max<ssize_t>(0, ::recv(m_peer, first + got, sizeof first - got, 0)));
        std::memcpy(&m_stream.key, first + 8, sizeof m_stream.key);
    }

    /// A burst of packets of the given size, as the server scrambles them.
    std::vector<std::uint8_t> burst(std::size_t size)
    {
        static constexpr auto table = PacketScrambler::inverse(PacketScrambler::receiveTable);
        // The spare bytes give the scrambler room behind the last packet; they are cut off again
        // before sending.
        std::vector<std::uint8_t> bytes(BurstBytes / size * size + PacketScrambler::SpareBytes);
        for (std::size_t at = 0; at + size <= BurstBytes; at += size)
        {
            const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(size)}, Burst};
            std::memcpy(bytes.data() + at, &head, sizeof head);
            PacketScrambler::scramble(std::span(bytes).subspan(at), size, m_stream, table);
        }
        bytes.resize(bytes.size() - PacketScrambler::SpareBytes);
        return bytes;
    }

    void send(std::span<const std::uint8_t> bytes) const
    {
        for (std::size_t sent = 0; sent < bytes.size();)
            sent += static_cast<std::size_t>(
                std::max<ssize_t>(0, ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL)));
    }

    int port = 0;

private:
    int m_listener = -1;
    int m_peer = -1;
    ScrambleState m_stream;
};

// The game loop's pump taking bursts of packets of one size: its cost should follow the bytes, not the buffers.
void pumpBursts(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    Server server;
    CSocketManager* sockets = CSocketManager::instance();
    Counter counter;
    CMessageSubject::instance()->RegObserver(Burst.wMainCmdID, Burst.wSubCmdID, &counter);
    sockets->connectServerNew("127.0.0.1", server.port);
    sockets->onRecvData();
    // This has to come before accept(), which blocks this same thread until the first packet has
    // arrived.
    sockets->sendData(161, 1);
    server.accept();
    const int client = TCPSocketManager::getSingleton().GetSocket(sockets->getCurrentTag())->GetSocket();

    std::size_t received = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto bytes = server.burst(size);
        server.send(bytes);
        // Nothing pumps the client between bursts, so the count still stands at the last total:
        // after 4096 packets, another burst of 8-byte ones ends at 8192.
        const std::size_t expected = counter.packets + bytes.size() / size;
        state.ResumeTiming();
        while (counter.packets < expected)
        {
            pollfd waiting{client, POLLIN, 0};
            ::poll(&waiting, 1, 100);
            sockets->onRecvData();
        }
        received += bytes.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(received));
    // The bus was given the address of a local, so it is taken off before the function returns.
    CMessageSubject::instance()->DelObserver(Burst.wMainCmdID, Burst.wSubCmdID, &counter);
    CSocketManager::release();
}

BENCHMARK(pumpBursts)->Name("Connection/pump")->Arg(8)->Arg(64)->Arg(1024)->Arg(8192)->Arg(16384);

}
