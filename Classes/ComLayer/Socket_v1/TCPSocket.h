// One open game-server connection: a non-blocking TCP socket with a send buffer and a receive ring that hands out
// only whole packets, framed by the size field of their head.
#pragma once

#include "ComLayer/Socket_v1/SocketAddress.h"
#include "Data/PacketHead.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class TCPSocket
{
public:
    static constexpr int ConnectTimeoutSeconds = 30;

    TCPSocket() = default;
    TCPSocket(const TCPSocket&) = delete;
    TCPSocket& operator=(const TCPSocket&) = delete;
    ~TCPSocket();

    /// Opens and connects the socket for the endpoint, waiting at most the time-out.
    bool Create(SocketAddress& endpoint, int timeoutSeconds, bool keepAlive);
    bool SendMsg(std::span<const std::uint8_t> bytes);
    /// Hands the buffered bytes to the kernel once; what it does not take stays buffered.
    bool Flush();
    /// Takes the next whole packet out of the ring; on success length is its size.
    bool ReceiveMsg(std::span<std::uint8_t> destination, std::size_t& length);
    bool recvFromSock();
    /// False once the connection is gone, the socket then being destroyed.
    bool Check();
    bool hasError() const;
    void closeSocket();
    void Destroy();
    bool FlushPacket(const WorldPacket& packet);
    void addToQueue(const WorldPacket& packet);
    bool processQueue(std::size_t count);
    bool SendBigMessage(std::span<const std::uint8_t> bytes);

    int GetSocket() const { return m_socket; }
    int getTagID() const { return m_endpoint ? m_endpoint->tag : -1; }
    SocketAddress* getAddress() const { return m_endpoint; }
    bool isDestroyed() const { return m_socket < 0; }
    bool hasUnsentBytes() const { return m_sendLength > 0; }

private:
    static constexpr std::size_t BufferSize = packet::StreamBuffer;
    static constexpr std::size_t BigMessagePiece = 16384;

    bool receiveInto(std::size_t at, std::size_t length, const char* errorLog);
    /// A receive that found no whole packet: once the peer has closed, none will come.
    bool noPacket();
    void emptyBuffers();

    int m_socket = -1;
    std::array<std::uint8_t, BufferSize> m_sendBuffer{};
    std::size_t m_sendLength = 0;
    std::array<std::uint8_t, BufferSize> m_ring{};
    std::size_t m_ringCount = 0;
    std::size_t m_ringPosition = 0;
    SocketAddress* m_endpoint = nullptr;
    bool m_peerClosed = false;
};
