/*
 * Ties the current connection tag to the transport, the scrambler and the message bus. Outgoing
 * commands get a head, are scrambled with the current tag's state and go to the transport.
 * Incoming packets arrive through callbacks registered in the constructor, are unscrambled with
 * their own tag's state and go to CMessageSubject. A tag needs a scrambler entry before anything
 * is sent on it, which ConnectSock provides, and that entry starts afresh on each successful
 * connect. Connects, failures and losses are passed on through CSocketManager.
 */
#include "ComLayer/Socket_v1/ClientSocket.h"

#include "ComLayer/SocketManager.h"
#include "Core/MessageSubject.h"

#include <stage/Log.h>

namespace
{

constexpr std::uint16_t ProcessOpcode = 16;

}

CClientSocket::CClientSocket()
{
    if (!TCPSocketManager::getSingletonPtr())
        m_ownTransport = std::make_unique<TCPSocketManager>();
    // Fetched after the possible creation, so the same pointer serves for an owned and for an
    // already existing transport.
    m_transport = TCPSocketManager::getSingletonPtr();
    if (!mEncrypt)
    {
        m_ownEncrypt = std::make_unique<CEncrypt>();
        mEncrypt = m_ownEncrypt.get();
    }

    m_transport->SetIsPing(true);
    m_transport->register_all_process(
        [this](int tag, std::uint16_t opcode, const WorldPacket& packet) { return process_all(tag, opcode, packet); });
    m_transport->register_connect([this](int tag, bool connected) { OnConnect(tag, connected); });
    m_transport->register_disconnect([this](int tag) { OnDisconnect(tag); });
    m_transport->register_process(ProcessOpcode, [this](int tag, const WorldPacket& packet) { process(tag, packet); });
}

CClientSocket::~CClientSocket()
{
    if (m_ownEncrypt)
        mEncrypt = nullptr;
    // The registered callbacks capture this object, so a transport that outlives it must let go of
    // them. An owned transport goes away with the object.
    if (!m_ownTransport)
    {
        m_transport->register_all_process({});
        m_transport->register_connect({});
        m_transport->register_disconnect({});
        m_transport->register_process(ProcessOpcode, {});
    }
}

bool CClientSocket::ConnectSock(std::string_view host, int port)
{
    m_connected = false;
    if (host.empty() || port < 0)
        return false;

    const int tag = m_transport->getTag(host, port);
    const bool configured = tag >= 0;
    if (configured)
    {
        m_currentTag = tag;
        // A known connection that is up serves at once, and its later loss and return are told as a return. One that
        // is down is told of when its next attempt gets through, as a new connection.
        if (m_transport->GetSocket(tag))
            CSocketManager::instance()->connectSuccess(tag, 0);
        else
            m_transport->setReConnectCount(tag);
    }
    else
    {
        // One above the highest tag, so no configured endpoint shares it: with a highest tag of 2
        // the new one gets 3.
        m_currentTag = m_transport->getMaxTag() + 1;
        // SendData refuses a tag without an entry, and ResetFlags on connect only resets entries
        // that exist.
        mEncrypt->addOrGetKey(m_currentTag);
        m_transport->createSocket(host, port, m_currentTag, TCPSocket::ConnectTimeoutSeconds, false);
    }
    stage::log("CClientSocket::ConnectSock %d %s %d", m_currentTag, host, port);
    // False therefore stands for a known endpoint as well as for an empty host or negative port.
    return !configured;
}

bool CClientSocket::SendData(std::uint16_t main, std::uint16_t sub, Payload payload)
{
    if (!mEncrypt->isKeyExists(m_currentTag))
    {
        stage::log("CClientSocket::SendData %d %d No Key Exists %d ", main, sub, m_currentTag);
        return false;
    }
    if (payload.size() > packet::MaxSendPayload)
    {
        stage::log("CClientSocket::SendData %d %d payload of %d bytes is too long", main, sub,
                   static_cast<int>(payload.size()));
        return false;
    }

    // The size counts the head: 10 payload bytes make 18. The zero beside the version is the place
    // of the check code, which scrambling fills in.
    const auto size = static_cast<std::uint16_t>(payload.size() + packet::HeadSize);
    const CMD_Head head{{packet::Version, 0, size}, {main, sub}};
    std::memcpy(m_sendBuffer.data(), &head, sizeof head);
    std::ranges::copy(payload.bytes(), m_sendBuffer.begin() + packet::HeadSize);
    const std::uint16_t sent =
        mEncrypt->EncryptBuffer(m_currentTag, m_sendBuffer, size, static_cast<std::uint16_t>(m_sendBuffer.size()));
    // Uses the returned length, not size: a connection's first packet has grown by the 4 key
    // bytes, from 18 to 22 in the example above.
    return m_transport->SendPacket(m_currentTag, WorldPacket(std::span(m_sendBuffer).first(sent)));
}

void CClientSocket::CloseSocket(bool notify)
{
    stage::log("CClientSocket::CloseSocket %d", notify ? 1 : 0);
    if (notify)
        CSocketManager::instance()->connectClosed(0, 0);
}

void CClientSocket::onRecvData()
{
    m_transport->update();
}

bool CClientSocket::process_all(int tag, std::uint16_t, const WorldPacket& packet)
{
    if (packet.size() < packet::HeadSize)
    {
        stage::log("CClientSocket::process_all %d packet of %d bytes is shorter than its head", tag,
                   static_cast<int>(packet.size()));
        return true;
    }
    // Packets longer than the usual working buffer are unscrambled too: dropping one would break the key stream.
    const auto size = static_cast<std::uint16_t>(packet.size());
    std::ranges::copy(packet.bytes(), m_receiveBuffer.begin());
    // Unscrambling works on 4-byte words and may touch bytes past the packet. One of 13 bytes has
    // its last word at 12 to 15, which needs all 3 spare bytes.
    const auto buffer = std::span(m_receiveBuffer).first(size + PacketScrambler::SpareBytes);
    // A packet that fails its check is dropped, but the receive state has moved past it, so the
    // next one can still be read.
    if (mEncrypt->CrevasseBuffer(tag, buffer, size) == 0)
        return true;

    const Payload whole(buffer.first(size));
    const auto head = whole.leading<CMD_Head>();
    const CMD_Command command = head->CommandInfo;
    const Payload payload = whole.after(packet::HeadSize);
    // A keep-alive is answered with an empty command of the same pair and still goes on to the
    // message bus.
    if (command == CMD_Command{MDM_KEEP_ALIVE, SUB_KEEP_ALIVE})
        SendData(MDM_KEEP_ALIVE, SUB_KEEP_ALIVE);
    CMessageSubject::instance()->OnMessage(command, payload);
    return true;
}

void CClientSocket::process(int, const WorldPacket&) {}

void CClientSocket::OnConnect(int tag, bool connected)
{
    stage::log("CClientSocket::OnConnect %d %d", tag, connected ? 1 : 0);
    if (tag < 0)
        return;
    m_connected = connected;
    const SocketAddress* endpoint = m_transport->getAddr(tag);
    if (connected)
    {
        // Must precede connectSuccess: a listener may send at once, and that first packet has to
        // draw and carry a new key.
        mEncrypt->ResetFlags(tag);
        if (endpoint)
            CSocketManager::instance()->connectSuccess(tag, endpoint->attempts > 0 ? 1 : 0);
        else
            stage::log("CClientSocket::OnConnect ERROR ADDR is NULL");
        return;
    }
    if (!endpoint)
    {
        CSocketManager::instance()->connectFailed(tag, 0);
        return;
    }
    stage::log("CClientSocket::OnConnect reconnect %s %d count %d", endpoint->host, endpoint->port, endpoint->attempts);
    // With a notice time of 100, a failure at second 110 goes to the listeners, while one at 111
    // renews the time and shows the notice instead.
    if (secondsNow() - endpoint->reconnectNoticeTime <= ConnectNoticeSeconds)
        CSocketManager::instance()->connectFailed(tag, 0);
    else
    {
        m_transport->setReConnectTime(tag);
        CSocketManager::instance()->showNetError("");
    }
}

// A loss is told to the listeners directly, without the notice-time test that failed attempts go
// through.
void CClientSocket::OnDisconnect(int tag)
{
    stage::log("CClientSocket::OnDisconnect %d", tag);
    m_connected = false;
    CSocketManager::instance()->connectFailed(tag, 0);
}

bool CClientSocket::closeOthers(int tag)
{
    stage::log("CClientSocket::closeOthers %d", tag);
    return m_transport->removeOthers(tag);
}

// Only switches the current tag: it opens nothing, adds no scrambler entry and raises no event.
// For an unknown endpoint the current tag stays as it was.
bool CClientSocket::setCurrConnection(std::string_view host, int port)
{
    const int tag = m_transport->getTag(host, port);
    if (tag < 0)
        return false;
    m_currentTag = tag;
    return true;
}
