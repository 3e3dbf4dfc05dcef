/*
 * Runs one non-blocking TCP socket from connect to teardown. A message to send is copied whole
 * into the send buffer, and Flush passes it to the kernel; whatever the kernel doesn't take stays
 * at the front of the buffer for the next Flush or SendMsg. Received bytes are appended behind
 * those already held until a later read starts the area afresh.
 */
#include "ComLayer/Socket.h"

#include "ComLayer/SocketManager.h"
#include "ComLayer/Socket_v1/SocketSetup.h"

#include <stage/Log.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

CSocket::~CSocket()
{
    if (isOpen())
        ::close(m_socket);
}

bool CSocket::Create(std::string_view host, int port, int, bool keepAlive)
{
    m_host = host;
    m_port = port;
    if (host.empty() || host.size() > LongestHost)
        return false;
    m_socket = net::openStreamSocket(keepAlive, 0);
    if (m_socket < 0)
        return false;
    sockaddr_in address;
    // A host that doesn't parse as a dotted address counts as refused, so both cases share the
    // cleanup below.
    const auto result = net::resolve(m_host, port, false, address)
                            ? net::connectWithin(m_socket, address, ConnectWaitMilliseconds)
                            : net::ConnectResult::Refused;
    if (result == net::ConnectResult::Connected)
        return true;
    stage::log("CSocket::Create connect hasError");
    closeSocket();
    return false;
}

bool CSocket::SendMsg(std::span<const std::uint8_t> message)
{
    if (message.size() < ShortestMessage || !isOpen() || message.size() > SendBufferSize)
        return false;
    // The rest of an earlier message goes first, or the stream would be cut mid-message.
    if (m_sendLength > 0 && !Flush())
        return false;
    std::ranges::copy(message, m_sendBuffer.begin());
    // From here the message belongs to the buffer: when Flush sends only part of it, SendMsg
    // returns false, yet later calls still send the rest.
    m_sendLength = message.size();
    return Flush();
}

bool CSocket::Flush()
{
    if (!isOpen())
        return false;
    if (m_sendLength == 0)
        return true;
    if (net::sendFront(m_socket, m_sendBuffer, m_sendLength) > 0)
    {
        if (m_sendLength == 0)
            m_unsentCounter = 0;
        return m_sendLength == 0;
    }
    // errno is still that of the failed send. A full kernel buffer is no error, so the bytes stay
    // for another try.
    if (net::wouldBlock(errno))
        return false;
    stage::log("Socket::Flush connectFailed!");
    CSocketManager::instance()->showNetError("");
    stage::log("CSocket::Flush hasError");
    Destroy();
    return false;
}

bool CSocket::ReceiveMsg()
{
    return isOpen() && recvFromSock();
}

bool CSocket::recvFromSock()
{
    if (m_receivedTotal == ReceiveAreaSize || !isOpen())
        return false;
    // Waits for bytes as the pause before each read did, but no longer than it.
    pollfd waiting{m_socket, POLLIN, 0};
    ::poll(&waiting, 1, ReceiveWaitMilliseconds);
    // Above 45056 held bytes the next read drops them all, even if it brings nothing, so
    // received() must be used before. With exactly 45056 held, up to 20480 more are appended.
    if (m_receivedTotal > DropAbove)
        m_receivedTotal = m_readPosition = 0;
    const ssize_t received =
        ::recv(m_socket, m_receiveArea.data() + m_receivedTotal, ReceiveAreaSize - m_receivedTotal, 0);
    if (received <= 0)
        return false;
    m_lastReceived = static_cast<std::size_t>(received);
    m_receivedTotal += m_lastReceived;
    return true;
}

bool CSocket::hasError() const
{
    // Judges the errno left by the latest failing call, so it means something only directly after
    // that call.
    return !(errno == EAGAIN || errno == EINPROGRESS);
}

void CSocket::closeSocket()
{
    if (isOpen())
        ::close(m_socket);
    // A number that is closed may be reused by the next socket: it must not be closed twice.
    m_socket = -1;
}

void CSocket::Destroy()
{
    closeSocket();
    m_receivedTotal = m_lastReceived = m_readPosition = m_sendLength = 0;
    m_sendBuffer.fill(0);
    m_receiveArea.fill(0);
}
