/*
 * Keeps a list of configured endpoints and a list of sockets, matched by tag, and moves both
 * forward in update(). A pass drops destroyed sockets, removes or connects endpoints by their
 * state, then checks each socket, sends its queued packets, pings, flushes and delivers what
 * arrived. Calls such as removeOthers() and SetNoCreated() only change endpoints, and a later step
 * of update() acts on that. Each socket points into the endpoint list, so a socket has to go
 * before its endpoint does.
 */
#include "ComLayer/Socket_v1/TCPSocketManager.h"

#include <stage/Log.h>

#include <cassert>
#include <thread>

TCPSocketManager::TCPSocketManager()
{
    assert(!mSingleton);
    mSingleton = this;
}

TCPSocketManager::~TCPSocketManager()
{
    m_Close = true;
    // Sockets go before the endpoints are cleared, because Destroy() writes to the endpoint that
    // the socket points to.
    removeAllSocket();
    m_endpoints.clear();
    if (mSingleton == this)
        mSingleton = nullptr;
}

void TCPSocketManager::createSocket(std::string_view host, int port, int tag, int, bool)
{
    SocketAddress& endpoint = m_endpoints.emplace_back();
    endpoint.host = host;
    endpoint.port = port;
    endpoint.tag = tag;
    endpoint.closeHandler = [this](int closed) { onCloseSocket(closed); };
}

void TCPSocketManager::update()
{
    const std::int64_t now = secondsNow();

    // A socket that a send destroyed since the last pass is reported before its endpoint reconnects, so that what the
    // listeners send on the new connection goes to the new socket.
    for (auto socket = m_sockets.begin(); socket != m_sockets.end();)
        socket = (*socket)->isDestroyed() ? dropSocket(socket) : std::next(socket);

    for (auto endpoint = m_endpoints.begin(); endpoint != m_endpoints.end();)
    {
        if (endpoint->state == endpoint::Removing)
        {
            const int tag = endpoint->tag;
            removeSocket(tag);
            if (m_removed)
                m_removed(tag);
            endpoint = m_endpoints.erase(endpoint);
            continue;
        }
        // A count of 0 connects at once. Otherwise, after an attempt at second 100, second 101 is
        // too early, as 1 is not more than 1, and 102 goes.
        if (endpoint->state == endpoint::Wanted &&
            (endpoint->attempts == 0 || now - endpoint->lastAttemptTime > RetryAfterSeconds))
        {
            endpoint->lastAttemptTime = now;
            // The connect is waited for here, so the rest of the pass is held up until its outcome
            // is known.
            connect(*endpoint);
        }
        ++endpoint;
    }

    for (auto next = m_sockets.begin(); next != m_sockets.end();)
    {
        TCPSocket& socket = **next;
        if (!socket.Check())
        {
            next = dropSocket(next);
            continue;
        }
        // With 20 packets waiting, three passes send 8, 8 and 4. If a send destroys the socket,
        // the steps after it have no effect on it and the end of the loop drops it.
        if (!socket.getAddress()->sendQueue.empty())
            socket.processQueue(std::min(socket.getAddress()->sendQueue.size(), QueuedPerPass));
        ping(socket, now);
        // Bytes that the kernel would not take at the last send go on now, not with the next one.
        if (socket.hasUnsentBytes())
            socket.Flush();
        receive(socket);
        // A peer that closed after its last packets: they have been delivered, and now the loss is told.
        next = socket.isDestroyed() ? dropSocket(next) : std::next(next);
    }
}

void TCPSocketManager::ping(TCPSocket& socket, std::int64_t now)
{
    SocketAddress& endpoint = *socket.getAddress();
    // The first call only starts the clock. With the last ping at second 100, 109 is still too
    // early and 110 sends. The time also moves on while pings are switched off.
    if (endpoint.lastPingTime != 0 && now - endpoint.lastPingTime <= PingIntervalSeconds)
        return;
    if (endpoint.lastPingTime != 0 && m_ping)
    {
        WorldPacket packet;
        SetPingPacket(packet,
                      std::chrono::duration_cast<std::chrono::seconds>(stage::wallTime().time_since_epoch()).count());
        if (socket.SendMsg(packet.bytes()))
            socket.Flush();
    }
    endpoint.lastPingTime = now;
}

void TCPSocketManager::receive(TCPSocket& socket)
{
    std::size_t length = 0;
    // Handlers run inside update()'s walk over the sockets and must not erase this one, which the
    // loop goes on using. removeAddr() only marks the endpoint, which leaves the removal to the
    // endpoint loop.
    while (socket.ReceiveMsg(m_scratch, length))
    {
        const WorldPacket packet(std::span(m_scratch).first(length));
        // The opcode is the first byte alone, so it lies between 0 and 255. ReceiveMsg() hands out
        // no packet shorter than four bytes, so that byte exists.
        const auto opcode = static_cast<std::uint16_t>(packet.contents()[0]);
        const int tag = socket.getTagID();
        // True from the all-packets handler means that the packet is dealt with, and the opcode's
        // own handler is passed over.
        if (!m_allPackets || !m_allPackets(tag, opcode, packet))
            if (const auto handler = m_handlers.find(opcode); handler != m_handlers.end() && handler->second)
                handler->second(tag, packet);
    }
}

TCPSocketManager::Sockets::iterator TCPSocketManager::dropSocket(Sockets::iterator socket)
{
    // A destroyed socket still knows its endpoint, so the tag can be read. The handler runs before
    // the erase and still finds the socket listed.
    const int tag = (*socket)->getTagID();
    if (m_disconnected)
        m_disconnected(tag);
    return m_sockets.erase(socket);
}

bool TCPSocketManager::connect(SocketAddress& endpoint)
{
    auto socket = std::make_unique<TCPSocket>();
    const bool made = socket->Create(endpoint, TCPSocket::ConnectTimeoutSeconds, false);
    if (made)
        addSocket(std::move(socket));
    // The handler sees the attempts made before this one.
    if (m_connected)
        m_connected(endpoint.tag, made);
    // A success leaves 1 and each failure adds one, so the count is not 0 after an attempt and
    // update() keeps its wait before the next.
    endpoint.attempts = made ? 1 : endpoint.attempts + 1;
    // A handler that switched to another server has marked this endpoint for removal, and that must stand.
    if (endpoint.state != endpoint::Removing)
        endpoint.state = made ? endpoint::Connected : endpoint::Wanted;
    return made;
}

bool TCPSocketManager::addSocket(std::unique_ptr<TCPSocket> socket)
{
    const int descriptor = socket->GetSocket();
    if (std::ranges::any_of(m_sockets, [&](const auto& listed) { return listed->GetSocket() == descriptor; }))
        return false;
    m_sockets.push_back(std::move(socket));
    return true;
}

TCPSocketManager::Sockets::iterator TCPSocketManager::findSocket(int tag)
{
    return std::ranges::find_if(m_sockets, [tag](const auto& socket) { return socket->getTagID() == tag; });
}

// Destroy() sets the endpoint to Wanted, so unless the endpoint is removed as well, update()
// connects it again.
bool TCPSocketManager::removeSocket(int tag)
{
    const auto socket = findSocket(tag);
    if (socket == m_sockets.end())
        return false;
    (*socket)->Destroy();
    m_sockets.erase(socket);
    return true;
}

// Goes past the send queue. A failed send destroys the socket but leaves it listed, and the next
// update() reports the loss.
bool TCPSocketManager::SendPacket(int tag, const WorldPacket& packet)
{
    const auto socket = findSocket(tag);
    return socket != m_sockets.end() && (*socket)->SendMsg(packet.bytes()) && (*socket)->Flush();
}

SocketAddress* TCPSocketManager::getAddr(int tag)
{
    const auto endpoint = std::ranges::find(m_endpoints, tag, &SocketAddress::tag);
    return endpoint == m_endpoints.end() ? nullptr : &*endpoint;
}

int TCPSocketManager::getTag(std::string_view host, int port) const
{
    // An endpoint on its way out is gone already: going back to its server makes a new one.
    for (auto endpoint = m_endpoints.rbegin(); endpoint != m_endpoints.rend(); ++endpoint)
        if (endpoint->port == port && endpoint->host == host && endpoint->state != endpoint::Removing)
            return endpoint->tag;
    return -1;
}

int TCPSocketManager::getMaxTag() const
{
    int largest = 0;
    for (const SocketAddress& endpoint : m_endpoints)
        largest = std::max(largest, endpoint.tag);
    return largest;
}

bool TCPSocketManager::setReConnectTime(int tag)
{
    SocketAddress* endpoint = getAddr(tag);
    if (endpoint)
        endpoint->reconnectNoticeTime = secondsNow();
    return endpoint;
}

bool TCPSocketManager::setReConnectCount(int tag)
{
    SocketAddress* endpoint = getAddr(tag);
    if (endpoint)
        endpoint->attempts = 0;
    return endpoint;
}

// Marking instead of erasing lets a handler call this while update() is walking the endpoints.
bool TCPSocketManager::removeOthers(int tag)
{
    bool marked = false;
    for (SocketAddress& endpoint : m_endpoints)
        if (endpoint.tag != tag)
        {
            endpoint.state = endpoint::Removing;
            marked = true;
        }
    return marked;
}

void TCPSocketManager::SetPingPacket(WorldPacket& packet, std::int64_t now)
{
    const PingPacket ping{packet::PingMarker, 0, sizeof(PingPacket), static_cast<std::int32_t>(now)};
    packet.copy(std::span(reinterpret_cast<const std::uint8_t*>(&ping), sizeof ping));
    // copy() replaces the bytes alone, so the priority is set apart from it; processQueue() knows
    // a stale ping by this value.
    packet.priority = WorldPacket::PingPriority;
}

void TCPSocketManager::onCloseSocket(int tag)
{
    stage::log("TCPSocketManager::onCloseSocket %d", tag);
    if (m_disconnected)
        m_disconnected(tag);
}

TCPSocket* TCPSocketManager::GetSocket(int tag)
{
    const auto socket = findSocket(tag);
    return socket == m_sockets.end() ? nullptr : socket->get();
}

// The queue belongs to the endpoint, so a packet added after the socket was destroyed, but before
// it is dropped, waits for the next connection.
bool TCPSocketManager::SendQueuePacket(int tag, const WorldPacket& packet)
{
    TCPSocket* socket = GetSocket(tag);
    if (socket)
        socket->addToQueue(packet);
    return socket;
}

// Listeners are told first, even if no socket has the tag. The endpoint stays in the list, and
// closing its socket sets it to Wanted.
void TCPSocketManager::disconnect(int tag)
{
    if (m_disconnected)
        m_disconnected(tag);
    removeSocket(tag);
}

// Both values matter: update() connects only a Wanted endpoint, and a count of 0 lifts the retry
// wait.
void TCPSocketManager::SetNoCreated(int tag)
{
    for (SocketAddress& endpoint : m_endpoints)
        if (endpoint.tag == tag)
            endpoint.attempts = 0, endpoint.state = endpoint::Wanted;
}

bool TCPSocketManager::removeAddr(int tag)
{
    SocketAddress* endpoint = getAddr(tag);
    if (endpoint)
        endpoint->state = endpoint::Removing;
    return endpoint;
}

bool TCPSocketManager::removeAllAddr()
{
    for (SocketAddress& endpoint : m_endpoints)
        endpoint.state = endpoint::Removing;
    return !m_endpoints.empty();
}

// Tells no listener. The endpoints stay, set to Wanted by Destroy().
void TCPSocketManager::removeAllSocket()
{
    for (const auto& socket : m_sockets)
        socket->Destroy();
    m_sockets.clear();
}

void* TCPSocketManager::socket_thread(void*)
{
    constexpr auto Interval = std::chrono::milliseconds(20);
    while (!m_Close)
    {
        std::this_thread::sleep_for(Interval);
        if (mSingleton)
            mSingleton->update();
    }
    return nullptr;
}

std::int64_t getCurrentTime()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(stage::wallTime().time_since_epoch()).count();
}

void printStack() {}
