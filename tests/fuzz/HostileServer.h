// A game server that sends the client whatever it is told to, over a real loopback connection: it accepts the
// client's connection, takes the key from the client's first packet and scrambles as the server does, or sends bytes
// as they stand. The client side is the game's own socket manager, pumped on the caller's stepped clock. It has no
// test framework in it, so that the fuzz targets and the generator tests share it.
#pragma once

#include "ComLayer/SocketManager.h"
#include "ComLayer/Socket_v1/PacketScrambler.h"
#include "Data/PacketHead.h"
#include "support/LoopbackListener.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace hostile
{

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::string_view Host = "127.0.0.1";
inline constexpr int WaitMilliseconds = 2000;
/// Passes that a client may take to settle before it counts as hung.
inline constexpr int MostPasses = 10000;
/// The largest piece written before the client reads, well inside its ring.
inline constexpr std::size_t LargestPiece = 16384;

inline bool readable(int socket, int milliseconds)
{
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, milliseconds) == 1;
}

/// The server's end. One listener serves connection after connection.
class Server
{
public:
    Server()
    {
        const loopback::Listening listening = loopback::openListener(4);
        m_listener = listening.socket;
        m_port = listening.port;
    }
    Server(const Server&) = delete;
    ~Server()
    {
        hangUp();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    int link() const { return m_link; }
    bool linked() const { return m_link >= 0; }

    /// Takes the next connection; false when none came.
    bool accept()
    {
        hangUp();
        if (!readable(m_listener, WaitMilliseconds))
            return false;
        m_link = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        const int on = 1;
        ::setsockopt(m_link, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_keyed = false;
        return linked();
    }

    /// Reads the client's first packet and starts the key stream from the key it carries.
    bool takeKey()
    {
        Bytes head = read(PacketScrambler::PlainBytes);
        if (head.size() != PacketScrambler::PlainBytes)
            return false;
        const std::size_t size = head[2] | head[3] << 8;
        const Bytes rest = read(size - head.size());
        if (rest.size() < packet::HeadSize + PacketScrambler::KeyBytes - head.size())
            return false;
        std::uint32_t key = 0;
        std::memcpy(&key, rest.data() + packet::HeadSize - head.size(), sizeof key);
        m_toClient = {0, key};
        m_keyed = true;
        return true;
    }

    /// A command packet as the server scrambles it; the key stream moves on as if it had been sent.
    Bytes scrambled(CMD_Command command, std::span<const std::uint8_t> payload)
    {
        const std::size_t size = packet::HeadSize + payload.size();
        Bytes bytes(size + PacketScrambler::SpareBytes);
        const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(size)}, command};
        std::memcpy(bytes.data(), &head, sizeof head);
        std::ranges::copy(payload, bytes.begin() + packet::HeadSize);
        PacketScrambler::scramble(bytes, size, m_toClient, ToClientTable);
        bytes.resize(size);
        return bytes;
    }

    /// Writes all the bytes; false when the client has gone.
    bool send(std::span<const std::uint8_t> bytes)
    {
        for (std::size_t done = 0; done < bytes.size();)
        {
            const ssize_t sent = ::send(m_link, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += static_cast<std::size_t>(sent);
        }
        return true;
    }

    /// Reads and forgets what the client sent, so that its answers never fill the connection.
    void discard()
    {
        std::uint8_t bytes[4096];
        while (linked() && ::recv(m_link, bytes, sizeof bytes, MSG_DONTWAIT) > 0)
        {
        }
    }

    void hangUp()
    {
        if (m_link >= 0)
            ::close(m_link);
        m_link = -1;
    }

private:
    static constexpr auto ToClientTable = PacketScrambler::inverse(PacketScrambler::receiveTable);

    Bytes read(std::size_t count)
    {
        Bytes bytes(count);
        std::size_t done = 0;
        while (done < count && readable(m_link, WaitMilliseconds))
        {
            const ssize_t got = ::recv(m_link, bytes.data() + done, count - done, 0);
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
        return bytes;
    }

    int m_listener = -1;
    int m_port = 0;
    int m_link = -1;
    bool m_keyed = false;
    ScrambleState m_toClient;
};

/// The client's connection as the game makes it: it hears connections made and lost like any socket listener.
class Client : public ISocketEvent
{
public:
    Client() { CSocketManager::instance()->addEventListener(this); }
    Client(const Client&) = delete;
    ~Client() { CSocketManager::instance()->removeEventListener(this); }

    void onCloseSocket(int, int) override {}
    void onHandlerConnected(int, int) override { m_connected = true; }
    void onHandlerFailed(int, int) override { m_connected = false; }
    void onConnectionAbort(int, int) override {}

    bool connected() const { return m_connected; }
    void pass() { CSocketManager::instance()->onRecvData(); }

    /// Connects to the server and sends the first packet, which carries the key.
    bool connect(Server& server)
    {
        CSocketManager& sockets = *CSocketManager::instance();
        sockets.connectServerNew(Host, server.port());
        pass();
        return m_connected && server.accept() && sockets.sendData(MDM_KEEP_ALIVE, SUB_KEEP_ALIVE) && server.takeKey();
    }

    int socket() const
    {
        const TCPSocket* socket =
            TCPSocketManager::getSingleton().GetSocket(CSocketManager::instance()->getCurrentTag());
        return socket ? socket->GetSocket() : -1;
    }

    /// Runs passes until the client has taken all that reached it, or has lost the connection; false if it never
    /// settles.
    bool settle()
    {
        for (int passes = 0; passes < MostPasses; ++passes)
        {
            const int socket = this->socket();
            if (socket < 0 || !m_connected)
                return true;
            readable(socket, passes == 0 ? WaitMilliseconds : 0);
            pass();
            int left = 0;
            if (this->socket() >= 0 && (::ioctl(this->socket(), FIONREAD, &left) != 0 || left == 0))
                return true;
        }
        return false;
    }

    /// Sends the bytes in pieces of the given sizes, then what is left, letting the client read after each piece.
    /// A piece longer than LargestPiece goes in several.
    bool deliver(Server& server, std::span<const std::uint8_t> bytes, std::span<const std::size_t> pieces = {})
    {
        for (std::size_t at = 0, i = 0; at < bytes.size(); ++i)
        {
            const std::size_t wanted = i < pieces.size() ? pieces[i] : LargestPiece;
            for (std::size_t end = std::min(at + wanted, bytes.size()); at < end;)
            {
                const std::size_t piece = std::min(LargestPiece, end - at);
                if (!m_connected || !server.send(bytes.subspan(at, piece)) || !settle())
                    return m_connected;
                server.discard();
                at += piece;
            }
        }
        return true;
    }

    /// Hangs up at the server's end and waits until the client has taken what came before and told of the loss.
    bool hangUp(Server& server)
    {
        server.hangUp();
        for (int passes = 0; passes < MostPasses && m_connected; ++passes)
        {
            if (socket() >= 0)
                readable(socket(), passes == 0 ? WaitMilliseconds : 1);
            pass();
        }
        return !m_connected;
    }

private:
    bool m_connected = false;
};

}
