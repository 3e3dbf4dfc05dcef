// The practice login and room servers on loopback: each listens on a port of the kernel's choice, frames and
// scrambles as a game server does, and hands what arrives to the servers' logic. Everything runs on the test's thread,
// polled between the client's passes, and the test's stepped clock is the servers' clock too.
#pragma once

#include "Classes/ComLayer/LoopbackPeer.h"
#include "core/AccountBook.h"
#include "core/Outbox.h"
#include "core/RoomCatalog.h"
#include "login/LoginService.h"
#include "room/RoomService.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>

namespace practice
{

/// One server: its listening socket, its links and what each link sent, for the test to read.
class LoopbackHost : public Outbox
{
public:
    LoopbackHost()
    {
        const loopback::Listening listening = loopback::openListener(8, SOCK_NONBLOCK);
        if (listening.socket < 0)
            ADD_FAILURE() << "no loopback listener";
        m_socket = listening.socket;
        m_port = listening.port;
    }
    LoopbackHost(const LoopbackHost&) = delete;
    ~LoopbackHost() { ::close(m_socket); }

    void serve(Service* service) { m_service = service; }
    std::uint16_t port() const { return m_port; }

    /// Takes new connections and whole packets; false when nothing happened.
    bool poll()
    {
        bool busy = false;
        for (int accepted; (accepted = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; busy = true)
        {
            const LinkId link = ++s_nextLink;
            m_links.emplace(link, Link{accepted, std::make_unique<loopback::Peer>(accepted)});
            m_service->onOpen(link);
        }
        for (auto it = m_links.begin(); it != m_links.end();)
        {
            const LinkId link = it->first;
            const int socket = it->second.socket;
            loopback::Peer& peer = *it++->second.peer;
            while (peer.readable(0))
            {
                busy = true;
                // A client that closes is no fault here: it lets a connection go whenever it switches servers.
                char probe;
                if (::recv(socket, &probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
                {
                    drop(link);
                    break;
                }
                const loopback::Packet packet = peer.receive();
                if (packet.command == CMD_Command{0xFFFF, 0xFFFF})
                    continue;
                received.push_back(packet.command);
                m_service->onMessage(link, packet.command, Payload(packet.payload));
                if (!m_links.contains(link))
                    break;
            }
        }
        return busy;
    }

    /// The sockets to wait on while nothing happens.
    void addWaiting(std::vector<pollfd>& waiting) const
    {
        waiting.push_back({m_socket, POLLIN, 0});
        for (const auto& [link, open] : m_links)
            waiting.push_back({open.socket, POLLIN, 0});
    }

    /// Cuts every connection, as a network that fails would.
    void cutAll()
    {
        while (!m_links.empty())
            drop(m_links.begin()->first);
    }

    std::size_t count(std::uint16_t main, std::uint16_t sub) const
    {
        return static_cast<std::size_t>(std::ranges::count(received, CMD_Command{main, sub}));
    }

    void send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload) override
    {
        if (const auto found = m_links.find(link); found != m_links.end())
            found->second.peer->send(command, {payload.begin(), payload.end()});
    }
    void close(LinkId link) override { drop(link); }

    std::vector<CMD_Command> received;

private:
    struct Link
    {
        int socket;
        std::unique_ptr<loopback::Peer> peer;
    };

    void drop(LinkId link)
    {
        if (m_links.erase(link) != 0)
            m_service->onClose(link);
    }

    static inline LinkId s_nextLink = 0;
    int m_socket = -1;
    std::uint16_t m_port = 0;
    Service* m_service = nullptr;
    std::map<LinkId, Link> m_links;
};

}
