// The transport: every configured game-server endpoint and every open socket, driven by one polling pass a game-loop
// tick that connects what should be connected, finds lost connections, sends the keep-alive ping and hands each whole
// received packet to the registered handlers. It runs on the main thread and knows nothing of commands.
#pragma once

#include "ComLayer/Socket_v1/SocketAddress.h"
#include "ComLayer/Socket_v1/TCPSocket.h"
#include "ComLayer/Socket_v1/WorldPacket.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class TCPSocketManager
{
public:
    using AllPacketsHandler = std::function<bool(int tag, std::uint16_t opcode, const WorldPacket& packet)>;
    using PacketHandler = std::function<void(int tag, const WorldPacket& packet)>;
    using ConnectHandler = std::function<void(int tag, bool connected)>;
    using TagHandler = std::function<void(int tag)>;

    static constexpr std::int64_t PingIntervalSeconds = 9; // a ping goes when more than this has passed
    static constexpr std::int64_t RetryAfterSeconds = 1;   // an attempt goes when more than this has passed
    static constexpr std::size_t QueuedPerPass = 8;

    /// There is one transport at a time.
    TCPSocketManager();
    TCPSocketManager(const TCPSocketManager&) = delete;
    TCPSocketManager& operator=(const TCPSocketManager&) = delete;
    ~TCPSocketManager();

    static TCPSocketManager& getSingleton() { return *mSingleton; }
    static TCPSocketManager* getSingletonPtr() { return mSingleton; }

    void createSocket(std::string_view host, int port, int tag, int timeoutSeconds, bool keepAlive);
    /// One polling pass.
    void update();
    bool connect(SocketAddress& endpoint);
    bool addSocket(std::unique_ptr<TCPSocket> socket);
    bool removeSocket(int tag);
    bool SendPacket(int tag, const WorldPacket& packet);
    SocketAddress* getAddr(int tag);
    /// The tag of the endpoint of that host and port that was added last, or -1.
    int getTag(std::string_view host, int port) const;
    int getMaxTag() const;
    bool setReConnectTime(int tag);
    bool setReConnectCount(int tag);
    /// Marks every endpoint of another tag; the next pass closes and removes them without telling anyone.
    bool removeOthers(int tag);
    static void SetPingPacket(WorldPacket& packet, std::int64_t now);
    void SetIsPing(bool on) { m_ping = on; }

    void register_all_process(AllPacketsHandler handler) { m_allPackets = std::move(handler); }
    void register_connect(ConnectHandler handler) { m_connected = std::move(handler); }
    void register_disconnect(TagHandler handler) { m_disconnected = std::move(handler); }
    void register_process(std::uint16_t opcode, PacketHandler handler) { m_handlers[opcode] = std::move(handler); }
    void onCloseSocket(int tag);

    TCPSocket* GetSocket(int tag);
    bool SendQueuePacket(int tag, const WorldPacket& packet);
    void disconnect(int tag);
    void SetNoCreated(int tag);
    bool removeAddr(int tag);
    bool removeAllAddr();
    void removeAllSocket();
    /// A thread body that polls every 20 ms until m_Close is set. The lists have no lock: nothing starts it.
    static void* socket_thread(void* argument);

    static inline std::atomic<bool> m_Close = false;

private:
    using Sockets = std::list<std::unique_ptr<TCPSocket>>;

    Sockets::iterator findSocket(int tag);
    /// Tells of a lost socket and lets it go.
    Sockets::iterator dropSocket(Sockets::iterator socket);
    void ping(TCPSocket& socket, std::int64_t now);
    void receive(TCPSocket& socket);

    static inline TCPSocketManager* mSingleton = nullptr;

    AllPacketsHandler m_allPackets;
    ConnectHandler m_connected;
    TagHandler m_removed;
    TagHandler m_disconnected;
    Sockets m_sockets;
    std::map<std::uint16_t, PacketHandler> m_handlers;
    // A list, so that a socket's pointer to its endpoint survives the others coming and going.
    std::list<SocketAddress> m_endpoints;
    bool m_ping = false;
    std::vector<std::uint8_t> m_scratch = std::vector<std::uint8_t>(packet::MaxReceived);
};

/// The wall clock in milliseconds.
std::int64_t getCurrentTime();
void printStack();
