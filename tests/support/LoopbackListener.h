// A listening TCP socket on 127.0.0.1 at a port of the kernel's choice, for the peers that tests and benchmarks set
// against the game's connection. It has no test framework in it, so that the fuzz targets and benchmarks share it.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace loopback
{

struct Listening
{
    /// -1 if the socket could not be made, bound or set listening.
    int socket = -1;
    std::uint16_t port = 0;
};

/// `typeFlags` join the stream socket's type (SOCK_NONBLOCK, say). A receive buffer above 0 is set before listening,
/// so that the connections accepted take it.
inline Listening openListener(int backlog, int typeFlags = 0, int receiveBuffer = 0)
{
    Listening made{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | typeFlags, 0)};
    if (made.socket < 0)
        return {};
    if (receiveBuffer > 0)
        ::setsockopt(made.socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(made.socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(made.socket, backlog) != 0 ||
        ::getsockname(made.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(made.socket);
        return {};
    }
    made.port = ntohs(address.sin_port);
    return made;
}

}
