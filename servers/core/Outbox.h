// The line between the servers' logic and their sockets: the logic hears of links opening, closing and carrying
// commands, and answers through an outbox, so that the tests can drive it without a socket.
#pragma once

#include "Data/Command.h"
#include "Data/Payload.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace practice
{

/// Sent by the client on coming back to the foreground; it needs no answer.
inline constexpr CMD_Command kKeepAlive{0, 1};

/// One client connection, unique for the life of the servers.
using LinkId = std::uint32_t;
using Millis = std::chrono::milliseconds;

class Outbox
{
public:
    virtual void send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload) = 0;
    /// Ends the link; the logic is told through its own `onClose`.
    virtual void close(LinkId link) = 0;

    void send(LinkId link, std::uint16_t main, std::uint16_t sub) { send(link, {main, sub}, {}); }

    template <WireRecord T>
    void send(LinkId link, std::uint16_t main, std::uint16_t sub, const T& record)
    {
        send(link, {main, sub}, Payload::of(record).bytes());
    }

protected:
    ~Outbox() = default;
};

/// A game server's logic, fed by its transport.
class Service
{
public:
    virtual void onOpen(LinkId link) = 0;
    virtual void onMessage(LinkId link, CMD_Command command, Payload payload) = 0;
    virtual void onClose(LinkId link) = 0;
    /// Runs what is due by now: turns, time-outs, computer players.
    virtual void onTime(Millis now) = 0;

protected:
    ~Service() = default;
};

template <WireRecord T>
void appendRecord(std::vector<std::uint8_t>& packet, const T& record)
{
    const auto bytes = Payload::of(record).bytes();
    packet.insert(packet.end(), bytes.begin(), bytes.end());
}

}
