// The owned bytes of one packet on their way between the transport and the client socket, with what orders them in
// a send queue.
#pragma once

#include <stage/Clock.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// The seconds clock of the connection: keep-alive, retries and notices count whole seconds.
inline std::int64_t secondsNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(stage::now()).count();
}

class WorldPacket
{
public:
    static constexpr int DefaultPriority = 5;
    static constexpr int PingPriority = 0;

    WorldPacket() = default;
    explicit WorldPacket(std::span<const std::uint8_t> bytes) : m_data(bytes.begin(), bytes.end()) {}
    /// A copy is a new packet: it takes the bytes, not the priority or the age.
    WorldPacket(const WorldPacket& other) : m_data(other.m_data) {}
    WorldPacket& operator=(const WorldPacket&) = delete;

    const std::uint8_t* contents() const { return m_data.data(); }
    std::span<const std::uint8_t> bytes() const { return m_data; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_data.size()); }

    /// The same packet, priority and age included, for a send queue.
    std::unique_ptr<WorldPacket> clone() const
    {
        auto packet = std::make_unique<WorldPacket>(*this);
        packet->creationTime = creationTime;
        packet->priority = priority;
        return packet;
    }
    void copy(std::span<const std::uint8_t> bytes) { m_data.assign(bytes.begin(), bytes.end()); }

    std::int64_t creationTime = secondsNow();
    int priority = DefaultPriority;

private:
    std::vector<std::uint8_t> m_data;
};

/// Send-queue order: higher priority first, then the older packet.
struct WorldPacketCmp
{
    bool operator()(const std::shared_ptr<WorldPacket>& a, const std::shared_ptr<WorldPacket>& b) const
    {
        return a->priority != b->priority ? a->priority < b->priority : a->creationTime > b->creationTime;
    }
};
