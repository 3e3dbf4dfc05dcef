/*
 * Wraps the system calls for an IPv4 TCP client: open a non-blocking socket, turn a host into an
 * address, connect within a time limit and send from the front of a buffer. The caller owns the
 * descriptor and has to close it, also after a failed connect.
 */
#include "ComLayer/Socket_v1/SocketSetup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace net
{

bool wouldBlock(int error)
{
    // EINPROGRESS is what a non-blocking connect reports once begun, so connectWithin can use the
    // same test.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS;
}

int openStreamSocket(bool keepAlive, int bufferSize)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const int on = 1;
    // Each command is written whole and at once; a short one must not wait for the answer to the one before it.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (keepAlive)
        setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    if (bufferSize > 0)
    {
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);
        setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);
    }
    return socket;
}

bool resolve(const std::string& host, int port, bool lookUp, sockaddr_in& address)
{
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) == 1)
        return true;
    // Without lookUp only dotted addresses pass, which keeps the caller clear of getaddrinfo, a
    // call that can block.
    if (!lookUp)
        return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    // Only the address is taken, from the first result, so the port set above stays. It is copied
    // before the list is freed.
    address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

ConnectResult connectWithin(int socket, const sockaddr_in& address, int timeoutMilliseconds)
{
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return ConnectResult::Connected;
    if (!wouldBlock(errno))
        return ConnectResult::Refused;
    // poll takes any descriptor, where select's sets stop at FD_SETSIZE.
    pollfd waiting{socket, POLLOUT, 0};
    if (::poll(&waiting, 1, timeoutMilliseconds) != 1 || (waiting.revents & (POLLERR | POLLHUP | POLLNVAL)))
        return ConnectResult::Failed;
    // A writable socket has finished connecting but not necessarily succeeded; SO_ERROR holds the
    // outcome.
    int error = 0;
    socklen_t length = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? ConnectResult::Connected
                                                                                        : ConnectResult::Failed;
}

ssize_t sendFront(int socket, std::span<std::uint8_t> buffer, std::size_t& length)
{
    // A peer that has gone must not raise SIGPIPE, which would end the game.
    const ssize_t sent = ::send(socket, buffer.data(), length, MSG_NOSIGNAL);
    if (sent > 0)
    {
        // After 60 of 100 bytes went, the last 40 move to the front and length becomes 40. The
        // ranges can overlap, hence memmove.
        std::memmove(buffer.data(), buffer.data() + sent, length - static_cast<std::size_t>(sent));
        length -= static_cast<std::size_t>(sent);
    }
    return sent;
}

}
