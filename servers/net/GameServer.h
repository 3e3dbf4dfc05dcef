// The game servers' side of the wire: accepts TCP connections, frames the stream into packets, unscrambles what the
// client sends and scrambles what it is sent, and hands the commands to a service's logic.
#pragma once

#include "core/Outbox.h"

#include "ComLayer/Socket_v1/PacketScrambler.h"

#include <boost/asio.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace practice
{

class GameServer final : public Outbox
{
public:
    /// Listens at once; port 0 takes a free one.
    GameServer(boost::asio::io_context& io, const std::string& host, std::uint16_t port);
    ~GameServer();

    /// The logic that hears of the connections. It must outlive the server or be detached first.
    void attach(Service* service) { m_service = service; }
    std::uint16_t port() const { return m_endpoint.port(); }

    using Outbox::send;
    void send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload) override;
    void close(LinkId link) override;

    /// Drops every connection at once, as a network that fails would.
    void cutAll();
    /// Stops listening and drops every connection, as a server that goes down; start listens again on the same port.
    void stop();
    void start();
    /// The client's commands taken so far.
    std::size_t commandsReceived() const { return m_commandsReceived; }

private:
    struct Connection
    {
        explicit Connection(boost::asio::io_context& io) : socket(io) {}

        boost::asio::ip::tcp::socket socket;
        std::array<std::uint8_t, 4096> chunk{};
        std::vector<std::uint8_t> received;
        ScrambleState in;
        ScrambleState out;
        bool keyed = false;
        std::deque<std::vector<std::uint8_t>> outgoing;
        bool closing = false;
    };

    void accept();
    void read(LinkId link, const std::shared_ptr<Connection>& connection);
    bool frame(LinkId link, Connection& connection);
    void write(LinkId link, const std::shared_ptr<Connection>& connection);
    void drop(LinkId link);

    boost::asio::io_context& m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    // Where it listens, kept to listen there again after a stop.
    boost::asio::ip::tcp::endpoint m_endpoint;
    Service* m_service = nullptr;
    std::map<LinkId, std::shared_ptr<Connection>> m_connections;
    LinkId m_nextLink = 1;
    std::size_t m_commandsReceived = 0;
};

}
