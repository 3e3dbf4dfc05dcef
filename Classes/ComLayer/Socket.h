// A second, simpler game-server client beside the live transport: one non-blocking socket that sends whole messages
// and collects received bytes from the start of its area. The game's connection does not use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CSocket
{
public:
    static constexpr std::size_t SendBufferSize = 8192;
    static constexpr std::size_t ReceiveAreaSize = 65536;

    CSocket() = default;
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;
    ~CSocket();

    /// Connects to a dotted address, waiting up to a second; true only when the connection was made.
    bool Create(std::string_view host, int port, int unused, bool keepAlive);
    /// Sends one message of 6 to 8192 bytes; true only when all of it went.
    bool SendMsg(std::span<const std::uint8_t> message);
    /// Sends what is left of the message; true once nothing is.
    bool Flush();
    bool ReceiveMsg();
    bool recvFromSock();
    bool hasError() const;
    bool Check() const { return true; }
    void closeSocket();
    void Destroy();

    /// What has been received, from the start of the area.
    std::span<const std::uint8_t> received() const { return std::span(m_receiveArea).first(m_receivedTotal); }
    bool isOpen() const { return m_socket > 0; }

private:
    static constexpr std::size_t ShortestMessage = 6;
    static constexpr std::size_t LongestHost = 15;
    static constexpr std::size_t DropAbove = 45056;
    static constexpr int ConnectWaitMilliseconds = 1000;
    static constexpr int ReceiveWaitMilliseconds = 50;

    int m_socket = 0;
    std::array<std::uint8_t, SendBufferSize> m_sendBuffer{};
    std::array<std::uint8_t, ReceiveAreaSize> m_receiveArea{};
    std::size_t m_receivedTotal = 0;
    std::size_t m_lastReceived = 0;
    std::size_t m_readPosition = 0;
    std::size_t m_sendLength = 0;
    std::string m_host;
    int m_port = 0;
    int m_counter = 0;
    int m_unsentCounter = 0;
};
