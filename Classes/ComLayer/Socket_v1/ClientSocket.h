// The game's side of the transport: it keeps the current game-server connection, builds, scrambles and sends command
// packets on it, unscrambles every received packet, answers the server's keep-alive, hands each packet to the message
// bus and turns the transport's connect results into socket listener events.
#pragma once

#include "ComLayer/Socket_v1/Encrypt.h"
#include "ComLayer/Socket_v1/TCPSocketManager.h"
#include "Data/Payload.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CClientSocket
{
public:
    /// Makes the transport and the scrambler unless they exist, and owns what it made.
    CClientSocket();
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;
    ~CClientSocket();

    /// Makes (host, port) the current connection; true when a new endpoint was configured, whose connection a later
    /// pass makes. For an endpoint already configured the connected event is raised before the return.
    bool ConnectSock(std::string_view host, int port);
    bool SendData(std::uint16_t main, std::uint16_t sub) { return SendData(main, sub, {}); }
    bool SendData(std::uint16_t main, std::uint16_t sub, Payload payload);
    /// Closes nothing: the connection stays open and polled.
    void CloseSocket(bool notify);
    void onRecvData();
    bool process_all(int tag, std::uint16_t opcode, const WorldPacket& packet);
    void process(int tag, const WorldPacket& packet);
    void OnConnect(int tag, bool connected);
    void OnDisconnect(int tag);
    bool closeOthers(int tag);

    int getTag(std::string_view host, int port) const { return m_transport->getTag(host, port); }
    int getCurrentTag() const { return m_currentTag; }
    void setCurrentTag(int tag) { m_currentTag = tag; }
    bool setCurrConnection(std::string_view host, int port);

private:
    static constexpr int ConnectNoticeSeconds = 10; // failures within this of the notice time reach the listeners

    std::unique_ptr<TCPSocketManager> m_ownTransport;
    std::unique_ptr<CEncrypt> m_ownEncrypt;
    TCPSocketManager* m_transport;
    bool m_connected = false;
    int m_currentTag = 0;
    std::vector<std::uint8_t> m_sendBuffer = std::vector<std::uint8_t>(packet::BufferSize);
    std::vector<std::uint8_t> m_receiveBuffer =
        std::vector<std::uint8_t>(packet::MaxReceived + PacketScrambler::SpareBytes);
};
