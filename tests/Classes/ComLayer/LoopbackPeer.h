// A game server's end of one connection on loopback: it accepts, reads the client's key from the first packet and
// scrambles and unscrambles as the server does. Its reads block, with a time-out, since it is the test's side.
#pragma once

#include "ComLayer/Socket_v1/PacketScrambler.h"
#include "Data/PacketHead.h"
#include "support/LoopbackListener.h"

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace loopback
{

using Bytes = std::vector<std::uint8_t>;
constexpr int WaitMilliseconds = 2000;

struct Packet
{
    CMD_Command command;
    Bytes payload;
    std::size_t wireSize = 0;
    std::optional<std::uint32_t> key; // carried by a first packet
};

/// A listening socket on 127.0.0.1 with a port of the kernel's choice.
class Listener
{
public:
    explicit Listener(int receiveBuffer = 0)
    {
        const Listening listening = openListener(4, 0, receiveBuffer);
        if (listening.socket < 0)
            ADD_FAILURE() << "no loopback listener";
        m_socket = listening.socket;
        m_port = listening.port;
    }
    Listener(const Listener&) = delete;
    ~Listener() { close(); }

    int port() const { return m_port; }
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    /// The next connection, or -1 when none came.
    int accept() const
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (::poll(&waiting, 1, WaitMilliseconds) != 1)
            return -1;
        return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

class Peer
{
public:
    explicit Peer(int socket) : m_socket(socket)
    {
        const int on = 1;
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    Peer(const Peer&) = delete;
    ~Peer() { close(); }

    bool connected() const { return m_socket >= 0; }
    void close()
    {
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }

    /// Whether bytes arrive within the time given.
    bool readable(int milliseconds = WaitMilliseconds) const
    {
        pollfd waiting{m_socket, POLLIN, 0};
        return ::poll(&waiting, 1, milliseconds) == 1;
    }

    /// What has arrived, waiting a little for the first byte.
    Bytes readSome()
    {
        Bytes bytes(65536);
        const ssize_t got = readable(100) ? ::recv(m_socket, bytes.data(), bytes.size(), MSG_DONTWAIT) : 0;
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

    Bytes read(std::size_t count)
    {
        Bytes bytes(count);
        for (std::size_t done = 0; done < count;)
        {
            if (!readable())
            {
                ADD_FAILURE() << "the client sent " << done << " of " << count << " bytes";
                return {};
            }
            const ssize_t got = ::recv(m_socket, bytes.data() + done, count - done, 0);
            if (got <= 0)
            {
                ADD_FAILURE() << "the client closed";
                return {};
            }
            done += static_cast<std::size_t>(got);
        }
        return bytes;
    }

    /// The next command packet, unscrambled, or a ping (main and sub 0xFFFF, the ping's bytes as its payload).
    Packet receive()
    {
        Bytes bytes = read(PacketScrambler::PlainBytes);
        if (bytes.size() != PacketScrambler::PlainBytes)
            return {};
        const std::size_t size = bytes[2] | bytes[3] << 8;
        const Bytes rest = read(size - PacketScrambler::PlainBytes);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        if (bytes[0] == packet::PingMarker)
            return {{0xFFFF, 0xFFFF}, bytes, size, {}};

        Packet packet{{}, {}, size, {}};
        bytes.resize(size + PacketScrambler::SpareBytes);
        std::size_t plainSize = size;
        if (!m_keyed)
        {
            std::uint32_t key = 0;
            plainSize = PacketScrambler::removeKey(bytes, size, key);
            m_fromClient = m_toClient = {0, key};
            packet.key = key;
            m_keyed = true;
        }
        EXPECT_TRUE(PacketScrambler::unscramble(bytes, plainSize, m_fromClient, fromClientTable));
        std::memcpy(&packet.command, bytes.data() + 4, sizeof packet.command);
        packet.payload.assign(bytes.begin() + packet::HeadSize, bytes.begin() + static_cast<std::ptrdiff_t>(plainSize));
        return packet;
    }

    /// A command packet as the server scrambles it.
    Bytes scrambled(CMD_Command command, const Bytes& payload)
    {
        Bytes bytes(packet::HeadSize + payload.size() + PacketScrambler::SpareBytes);
        const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(packet::HeadSize + payload.size())},
                            command};
        std::memcpy(bytes.data(), &head, sizeof head);
        std::ranges::copy(payload, bytes.begin() + packet::HeadSize);
        PacketScrambler::scramble(bytes, packet::HeadSize + payload.size(), m_toClient, toClientTable);
        bytes.resize(packet::HeadSize + payload.size());
        return bytes;
    }

    void send(CMD_Command command, const Bytes& payload = {}) { sendRaw(scrambled(command, payload)); }

    void sendRaw(std::span<const std::uint8_t> bytes)
    {
        for (std::size_t done = 0; done < bytes.size();)
        {
            const ssize_t sent = ::send(m_socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0)
            {
                ADD_FAILURE() << "the client stopped reading";
                return;
            }
            done += static_cast<std::size_t>(sent);
        }
    }

private:
    static constexpr auto fromClientTable = PacketScrambler::inverse(PacketScrambler::sendTable);
    static constexpr auto toClientTable = PacketScrambler::inverse(PacketScrambler::receiveTable);

    int m_socket = -1;
    bool m_keyed = false;
    ScrambleState m_fromClient, m_toClient;
};

}
