// One blocking socket descriptor with the calls of a plain client and server around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ODSocket
{
public:
    static constexpr std::size_t SendPiece = 1024;

    explicit ODSocket(int descriptor = -1) : m_socket(descriptor) {}
    ODSocket(const ODSocket&) = delete;
    ODSocket& operator=(const ODSocket&) = delete;
    ~ODSocket() { Close(); }

    /// Nothing to set up or tear down on this system.
    static bool Init() { return true; }
    static bool Clean() { return true; }

    bool Create(int family, int type, int protocol = 0);
    /// A blocking connect to a dotted address.
    bool Connect(std::string_view host, int port);
    bool Bind(int port);
    bool Listen(int backlog = 5);
    bool Accept(ODSocket& accepted, std::string* ip = nullptr);
    /// Sends all of it in pieces of at most 1024 bytes: the bytes sent, or -1.
    int Send(std::span<const std::uint8_t> data, int flags = 0);
    int Recv(std::span<std::uint8_t> buffer, int flags = 0);
    /// Ends both directions, waking a thread that waits on the socket, without letting go of the descriptor.
    void Shutdown();
    int Close();
    static int GetError();
    static bool DnsParse(std::string_view host, std::string& ip);

    int get_fd() const { return m_socket; }
    ODSocket& operator=(int descriptor);
    operator int() const { return m_socket; }

private:
    int m_socket;
};
