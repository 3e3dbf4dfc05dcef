/*
 * Wraps one socket descriptor in thin calls for an IPv4 client or a listener on the local machine.
 * A client goes through Create(), Connect(), then Send() and Recv(); a listener through Create(),
 * Bind(), Listen() and Accept(), which hands the new descriptor to a second object. Failures come
 * back as false or -1, with the reason left in errno for GetError().
 */
#include "ComLayer/XNet/ODSocket.h"

#include "ComLayer/Socket_v1/SocketSetup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

bool ODSocket::Create(int family, int type, int protocol)
{
    Close();
    m_socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    return m_socket >= 0;
}

bool ODSocket::Connect(std::string_view host, int port)
{
    sockaddr_in address;
    // The false turns host-name lookup off, so the host must be a dotted address.
    return net::resolve(std::string(host), port, false, address) &&
           ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool ODSocket::Bind(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Binding to loopback means that only this machine can connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

bool ODSocket::Listen(int backlog)
{
    return ::listen(m_socket, backlog) == 0;
}

bool ODSocket::Accept(ODSocket& accepted, std::string* ip)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int descriptor = ::accept4(m_socket, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    if (descriptor < 0)
        return false;
    // This assignment hands over the descriptor and closes a different one that the object still
    // held.
    accepted = descriptor;
    if (ip)
    {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        *ip = text;
    }
    return true;
}

int ODSocket::Send(std::span<const std::uint8_t> data, int flags)
{
    std::size_t sent = 0;
    while (sent < data.size())
    {
        const std::size_t piece = std::min(SendPiece, data.size() - sent);
        // send() may take less than the piece, so the loop goes on from what was taken.
        // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE, which by default
        // ends the process.
        const ssize_t result = ::send(m_socket, data.data() + sent, piece, flags | MSG_NOSIGNAL);
        if (result < 0)
            return -1;
        sent += static_cast<std::size_t>(result);
    }
    return static_cast<int>(sent);
}

int ODSocket::Recv(std::span<std::uint8_t> buffer, int flags)
{
    return static_cast<int>(::recv(m_socket, buffer.data(), buffer.size(), flags));
}

void ODSocket::Shutdown()
{
    // Ends both directions but keeps the descriptor, which Close() still has to release.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

int ODSocket::Close()
{
    const int result = m_socket >= 0 ? ::close(m_socket) : 0;
    // Forgotten even if close() fails, so that a second call cannot close a number the system has
    // since given out again.
    m_socket = -1;
    return result;
}

int ODSocket::GetError()
{
    return errno;
}

bool ODSocket::DnsParse(std::string_view host, std::string& ip)
{
    sockaddr_in address;
    if (!net::resolve(std::string(host), 0, true, address))
        return false;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    ip = text;
    return true;
}

ODSocket& ODSocket::operator=(int descriptor)
{
    // Assigning the descriptor already held must not close it.
    if (descriptor != m_socket)
        Close();
    m_socket = descriptor;
    return *this;
}
