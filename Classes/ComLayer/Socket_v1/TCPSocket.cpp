/*
 * Carries one client connection from connect to loss, between a fixed send buffer and a receive
 * ring. SendMsg() appends outgoing bytes and Flush() hands them to the kernel; recvFromSock()
 * reads incoming ones, which leave through ReceiveMsg() a whole packet at a time. Create() has to
 * succeed first. A real send or receive error ends in Destroy(), which sets the descriptor to -1
 * but keeps the endpoint pointer, so that the owner can still ask for the tag.
 */
#include "ComLayer/Socket_v1/TCPSocket.h"

#include "ComLayer/Socket_v1/SocketSetup.h"

#include <stage/Log.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace
{

constexpr std::size_t ShortestHost = 7; // "1.2.3.4"
constexpr std::size_t LongestHost = 15; // "255.255.255.255"
constexpr int KernelBufferSize = 65536;
constexpr std::size_t SizeFieldEnd = 4;
constexpr int MillisecondsPerSecond = 1000;

using net::wouldBlock;

}

TCPSocket::~TCPSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool TCPSocket::Create(SocketAddress& endpoint, int timeoutSeconds, bool keepAlive)
{
    m_endpoint = &endpoint;
    if (endpoint.port == 0 || endpoint.host.size() < ShortestHost || endpoint.host.size() > LongestHost)
        return false;
    m_socket = net::openStreamSocket(keepAlive, KernelBufferSize);
    if (m_socket < 0)
        return false;
    sockaddr_in address;
    const bool found = net::resolve(endpoint.host, endpoint.port, true, address);
    const auto result = found ? net::connectWithin(m_socket, address, timeoutSeconds * MillisecondsPerSecond)
                              : net::ConnectResult::Failed;
    if (result == net::ConnectResult::Refused)
        stage::log("%d TCPSocket::Create connect hasError %d ", endpoint.tag, -1);
    if (result != net::ConnectResult::Connected)
    {
        closeSocket();
        return false;
    }
    // No linger: closing must never hold up the game while a peer that stopped reading keeps the bytes unsent.
    emptyBuffers();
    // recvFromSock() reads nothing while this is set, so a mark left from an earlier connection
    // would silence the new one.
    m_peerClosed = false;
    return true;
}

bool TCPSocket::SendMsg(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || isDestroyed())
        return false;
    // A message is buffered whole or not at all. When it does not fit, one flush may make room; if
    // that is not enough, the connection is given up rather than the message dropped.
    if (m_sendLength + bytes.size() > BufferSize)
    {
        Flush();
        if (isDestroyed() || m_sendLength + bytes.size() > BufferSize)
        {
            Destroy();
            return false;
        }
    }
    std::ranges::copy(bytes, m_sendBuffer.begin() + static_cast<std::ptrdiff_t>(m_sendLength));
    m_sendLength += bytes.size();
    return true;
}

bool TCPSocket::Flush()
{
    if (isDestroyed())
        return false;
    if (m_sendLength == 0)
        return true;
    const ssize_t sent = net::sendFront(m_socket, m_sendBuffer, m_sendLength);
    // True says that the connection stands, not that the buffer is empty: a partial send leaves
    // the rest at its front for the next call.
    if (sent > 0 || wouldBlock(errno))
        return true;
    stage::log("%d TCPSocket::Flush hasError %d", getTagID(), static_cast<int>(sent));
    Destroy();
    return false;
}

bool TCPSocket::ReceiveMsg(std::span<std::uint8_t> destination, std::size_t& length)
{
    if (destination.empty() || isDestroyed())
        return false;
    // What a read brought counts even when the read went on to meet the peer's close.
    if (m_ringCount < SizeFieldEnd)
        recvFromSock();
    if (isDestroyed() || m_ringCount < SizeFieldEnd)
        return noPacket();

    // Bytes 2 and 3 hold the size, low byte first, head included: 0x10 and 0x01 give 16 + 256 =
    // 272. Each index wraps by itself, since the head may straddle the ring's end.
    const std::size_t size = m_ring[(m_ringPosition + 2) % BufferSize] | m_ring[(m_ringPosition + 3) % BufferSize] << 8;
    // A size that does not cover its own field would leave the stream out of step for good.
    if (size < SizeFieldEnd || size > packet::MaxReceived || size > destination.size())
    {
        m_ringCount = m_ringPosition = 0;
        return false;
    }
    if (m_ringCount < size)
        recvFromSock();
    if (isDestroyed() || m_ringCount < size)
        return noPacket();

    // A packet that runs over the ring's end is copied in two parts: with 10 bytes left before the
    // end and a size of 30, 10 come from there and 20 from the start.
    const std::size_t first = std::min(size, BufferSize - m_ringPosition);
    std::copy_n(m_ring.begin() + static_cast<std::ptrdiff_t>(m_ringPosition), first, destination.begin());
    std::copy_n(m_ring.begin(), size - first, destination.begin() + static_cast<std::ptrdiff_t>(first));
    m_ringPosition = (m_ringPosition + size) % BufferSize;
    m_ringCount -= size;
    length = size;
    return true;
}

bool TCPSocket::noPacket()
{
    if (m_peerClosed && !isDestroyed())
        Destroy();
    return false;
}

bool TCPSocket::recvFromSock()
{
    // In a full ring the write position equals the read position, and a read there would overwrite
    // unread bytes.
    if (m_ringCount == BufferSize || isDestroyed() || m_peerClosed)
        return false;
    const std::size_t write = (m_ringPosition + m_ringCount) % BufferSize;
    // One recv() fills one unbroken run. In a ring of 100, position 20 and count 30 give the run
    // from 50 to 100; with position 80 the data has wrapped, and the run is 10 to 80.
    const std::size_t end = write < m_ringPosition ? m_ringPosition : BufferSize;
    const std::size_t before = m_ringCount;
    if (!receiveInto(write, end - write, "%d TCPSocket::recvFromSock recv has Error %d"))
        return false;
    // The free space went round the ring's end: what is left of it lies at the start.
    if (m_ringCount - before == end - write && end == BufferSize && m_ringCount < BufferSize)
        return receiveInto(0, m_ringPosition, "%d TCPSocket::recvFromSock recv has Error %d ");
    return true;
}

bool TCPSocket::receiveInto(std::size_t at, std::size_t length, const char* errorLog)
{
    const ssize_t received = ::recv(m_socket, m_ring.data() + at, length, 0);
    if (received > 0)
    {
        m_ringCount += static_cast<std::size_t>(received);
        return true;
    }
    if (received == 0)
    {
        // Whole packets already in the ring are still handed out; the socket goes when they are.
        m_peerClosed = true;
        return false;
    }
    if (wouldBlock(errno))
        return true;
    stage::log(errorLog, getTagID(), static_cast<int>(received));
    Destroy();
    return false;
}

bool TCPSocket::Check()
{
    if (isDestroyed())
        return false;
    std::uint8_t byte;
    // Peeking leaves the byte in place for recvFromSock(). Unread bytes count as a live connection
    // even if the peer has closed behind them.
    const ssize_t peeked = ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (peeked > 0 || (peeked < 0 && wouldBlock(errno)))
        return true;
    if (peeked == 0)
        stage::log("%d TCPSocket::Check %d ", getTagID(), 0);
    else
        stage::log("%d TCPSocket::Check hasError %d", getTagID(), static_cast<int>(peeked));
    Destroy();
    return false;
}

bool TCPSocket::hasError() const
{
    const int error = errno;
    if (error == EAGAIN || error == EINPROGRESS)
        return false;
    stage::log("%d TCPSocket::hasError %d ", getTagID(), error);
    return true;
}

void TCPSocket::closeSocket()
{
    if (m_endpoint)
    {
        m_endpoint->state = endpoint::Wanted;
        // Create() runs before the attempt is counted, so failed connects that see 0, 1 or 2 move
        // the notice time and later ones leave it alone. A success sets the count to 1, so losing
        // that connection moves it again.
        if (m_endpoint->attempts <= 2)
            m_endpoint->reconnectNoticeTime = secondsNow();
    }
    stage::log("%d TCPSocket::closeSocket", getTagID());
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

void TCPSocket::Destroy()
{
    closeSocket();
    emptyBuffers();
    m_ring.fill(0);
    m_sendBuffer.fill(0);
}

void TCPSocket::emptyBuffers()
{
    m_ringCount = m_ringPosition = m_sendLength = 0;
}

bool TCPSocket::FlushPacket(const WorldPacket& packet)
{
    return SendMsg(packet.bytes()) && Flush();
}

void TCPSocket::addToQueue(const WorldPacket& packet)
{
    if (m_endpoint)
        m_endpoint->sendQueue.push(packet.clone());
}

bool TCPSocket::processQueue(std::size_t count)
{
    constexpr std::int64_t StalePingSeconds = 9;
    bool sent = false;
    for (; count > 0 && m_endpoint && !m_endpoint->sendQueue.empty(); --count)
    {
        const auto& front = m_endpoint->sendQueue.top();
        // A ping goes out at nine seconds of age and is dropped at ten. A dropped one still uses
        // up a turn of the count.
        if (front->priority == WorldPacket::PingPriority && secondsNow() - front->creationTime > StalePingSeconds)
        {
            m_endpoint->sendQueue.pop();
            continue;
        }
        // The packet is popped only once the send succeeded. On failure it stays in the endpoint's
        // queue, which outlives this socket, for the next connection.
        sent = FlushPacket(*front);
        if (!sent)
            break;
        m_endpoint->sendQueue.pop();
    }
    return sent;
}

bool TCPSocket::SendBigMessage(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > BufferSize || isDestroyed())
        return false;
    // 40000 bytes go as pieces of 16384, 16384 and 7232, each flushed before the next is buffered.
    // After a failure part way, earlier pieces may already be sent.
    for (std::size_t at = 0; at < bytes.size(); at += BigMessagePiece)
        if (!SendMsg(bytes.subspan(at, std::min(BigMessagePiece, bytes.size() - at))) || !Flush())
            return false;
    return true;
}
