/*
 * Carries scrambled packets between TCP clients and the attached service. Each accepted socket
 * gets a link number, and its bytes run from read through frame, which cuts whole packets out of
 * the stream, to the service's onMessage. Answers come back through send into a queue per
 * connection that write empties one buffer at a time. A connection leaves by drop, at once on an
 * error or after its queue has gone out when close was asked for. The handlers hold a shared
 * pointer to their connection, so one that has left the map stays alive until they have run.
 */
#include "net/GameServer.h"

#include "Data/PacketHead.h"

#include <cstring>

namespace practice
{
namespace
{

using boost::asio::ip::tcp;

// The client scrambles with the send table and unscrambles with the receive table; the server undoes each.
constexpr PacketScrambler::Table kFromClient = PacketScrambler::inverse(PacketScrambler::sendTable);
constexpr PacketScrambler::Table kToClient = PacketScrambler::inverse(PacketScrambler::receiveTable);
constexpr std::size_t kPingSize = sizeof(PingPacket);

// Reads the size with its low byte first: bytes 0x34 and 0x12 at places 2 and 3 give 0x1234. The
// span must hold at least four bytes.
std::uint16_t sizeField(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8);
}

}

GameServer::GameServer(boost::asio::io_context& io, const std::string& host, std::uint16_t port)
    : m_io(io), m_acceptor(io, tcp::endpoint(boost::asio::ip::make_address(host), port)),
      m_endpoint(m_acceptor.local_endpoint())
{
    accept();
}

GameServer::~GameServer()
{
    // Detached first, so that nothing from here on calls into logic that may already be gone.
    m_service = nullptr;
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    for (auto& [link, connection] : m_connections)
        connection->socket.close(ignored);
}

void GameServer::accept()
{
    auto connection = std::make_shared<Connection>(m_io);
    m_acceptor.async_accept(connection->socket, [this, connection](boost::system::error_code error) {
        // A closed acceptor ends here as well, and since no new accept is asked for, the loop
        // stops until start begins it again.
        if (error)
            return;
        // Packets are small and a turn waits on them, so they go out without being gathered into
        // larger segments.
        connection->socket.set_option(tcp::no_delay(true));
        const LinkId link = m_nextLink++;
        m_connections[link] = connection;
        // The service hears of the link before the first read is asked for, so onOpen comes ahead
        // of any command.
        if (m_service)
            m_service->onOpen(link);
        read(link, connection);
        accept();
    });
}

void GameServer::read(LinkId link, const std::shared_ptr<Connection>& connection)
{
    connection->socket.async_read_some(boost::asio::buffer(connection->chunk),
                                       [this, link, connection](boost::system::error_code error, std::size_t n) {
                                           // An error drops the link. A connection that is merely
                                           // closing stops reading and is left to write or to the
                                           // posted drop.
                                           if (error || connection->closing)
                                               return error ? drop(link) : void();
                                           connection->received.insert(
                                               connection->received.end(), connection->chunk.begin(),
                                               connection->chunk.begin() + static_cast<std::ptrdiff_t>(n));
                                           if (!frame(link, *connection))
                                               return close(link);
                                           if (!connection->closing)
                                               read(link, connection);
                                       });
}

// Handles each whole packet received so far and keeps the unfinished tail: with 10 bytes of a
// 12-byte packet it waits for the other two. False means the stream makes no sense, and the caller
// closes the link. The loop also ends when a command has closed the connection, so later packets
// in the same chunk are not acted on.
bool GameServer::frame(LinkId link, Connection& connection)
{
    std::vector<std::uint8_t>& stream = connection.received;
    std::size_t at = 0;
    while (stream.size() - at >= PacketScrambler::PlainBytes && !connection.closing)
    {
        const std::span<const std::uint8_t> rest(stream.data() + at, stream.size() - at);
        const std::size_t size = sizeField(rest);
        const bool ping = rest[0] == packet::PingMarker;
        // The size is judged before the rest of the packet arrives. One smaller than the head
        // would make the payload length below wrap around, and a ping has one fixed size.
        if ((ping && size != kPingSize) || (!ping && (size < packet::HeadSize || size > packet::MaxReceived)))
            return false;
        if (rest.size() < size)
            break;
        at += size;
        if (ping)
            continue;

        // Unscrambling works in place and needs spare room past the end, so the packet gets its
        // own buffer. The payload handed to the service points into it and is valid during that
        // call alone.
        std::vector<std::uint8_t> buffer(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(size));
        buffer.resize(size + PacketScrambler::SpareBytes);
        std::size_t plainSize = size;
        if (!connection.keyed)
        {
            // The client's first packet carries the key that both directions start from.
            if (size < packet::HeadSize + PacketScrambler::KeyBytes)
                return false;
            std::uint32_t key = 0;
            plainSize = PacketScrambler::removeKey(buffer, size, key);
            connection.in.key = connection.out.key = key;
            connection.keyed = true;
        }
        if (!PacketScrambler::unscramble(buffer, plainSize, connection.in, kFromClient))
            return false;
        CMD_Command command{};
        std::memcpy(&command, buffer.data() + PacketScrambler::PlainBytes, sizeof command);
        ++m_commandsReceived;
        if (m_service)
            m_service->onMessage(
                link, command,
                std::span<const std::uint8_t>(buffer).subspan(packet::HeadSize, plainSize - packet::HeadSize));
    }
    // Erased once for all packets taken, since each erase moves the whole tail to the front.
    stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void GameServer::send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload)
{
    const auto found = m_connections.find(link);
    const std::size_t size = packet::HeadSize + payload.size();
    // A link that is gone or closing, or a packet above the size limit, makes the send do nothing,
    // and the caller is not told.
    if (found == m_connections.end() || found->second->closing || size > packet::MaxReceived)
        return;
    Connection& connection = *found->second;
    std::vector<std::uint8_t> buffer(size + PacketScrambler::SpareBytes);
    const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(size)}, command};
    std::memcpy(buffer.data(), &head, sizeof head);
    std::ranges::copy(payload, buffer.begin() + packet::HeadSize);
    PacketScrambler::scramble(buffer, size, connection.out, kToClient);
    // The spare bytes served the scrambling and are not sent.
    buffer.resize(size);
    connection.outgoing.push_back(std::move(buffer));
    // One buffer in the queue means that no write is running. Otherwise the running write takes
    // this one in its turn; two writes at once could mix their bytes.
    if (connection.outgoing.size() == 1)
        write(link, found->second);
}

void GameServer::write(LinkId link, const std::shared_ptr<Connection>& connection)
{
    // The front buffer stays in the queue until the handler pops it, because the write reads from
    // it until then.
    boost::asio::async_write(connection->socket, boost::asio::buffer(connection->outgoing.front()),
                             [this, link, connection](boost::system::error_code error, std::size_t) {
                                 if (error)
                                     return drop(link);
                                 connection->outgoing.pop_front();
                                 if (!connection->outgoing.empty())
                                     write(link, connection);
                                 else if (connection->closing)
                                     drop(link);
                             });
}

void GameServer::close(LinkId link)
{
    const auto found = m_connections.find(link);
    if (found == m_connections.end() || found->second->closing)
        return;
    found->second->closing = true;
    // What was sent before the close still goes out; the logic hears of the close after the current command.
    if (found->second->outgoing.empty())
        boost::asio::post(m_io, [this, link] { drop(link); });
}

// May be called twice for one link, as when a read and a write both fail: the second call finds
// nothing. The link leaves the map before onClose, so a send from there has no effect.
void GameServer::drop(LinkId link)
{
    const auto found = m_connections.find(link);
    if (found == m_connections.end())
        return;
    boost::system::error_code ignored;
    found->second->socket.shutdown(tcp::socket::shutdown_both, ignored);
    found->second->socket.close(ignored);
    m_connections.erase(found);
    if (m_service)
        m_service->onClose(link);
}

void GameServer::cutAll()
{
    // Takes the first entry anew each time, since drop erases from the map.
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
}

void GameServer::stop()
{
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    cutAll();
}

void GameServer::start()
{
    // Starting while already listening does nothing.
    if (m_acceptor.is_open())
        return;
    m_acceptor.open(m_endpoint.protocol());
    // Connections from before the stop may linger in the system and would otherwise keep the port
    // from being bound again.
    m_acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_acceptor.bind(m_endpoint);
    m_acceptor.listen();
    accept();
}

}
