// The scrambler state of every game-server connection, keyed by the connection's tag, and the two transforms that the
// client socket applies to each packet it sends and receives. The first packet after a connect draws the connection's
// key and carries it in plain.
#pragma once

#include "ComLayer/Socket_v1/PacketScrambler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

/// The state of one connection; all zero when new or reset.
struct SKey
{
    ScrambleState send;
    std::uint32_t sendCount = 0; // 0: the next packet sent is the first
    ScrambleState receive;
    std::uint32_t receiveCount = 0;
};

class CEncrypt
{
public:
    using RandomSource = std::function<std::array<std::uint8_t, PacketScrambler::RandomBytes>()>;

    /// Random bytes come from a UUID generator over a Mersenne Twister unless another source is given.
    explicit CEncrypt(RandomSource random = {});

    /// Scrambles a packet of size bytes (head included) in a buffer of room bytes, at least size + 8; returns the
    /// number of bytes to send, 4 more than the size for a connection's first packet.
    std::uint16_t EncryptBuffer(int tag, std::span<std::uint8_t> buffer, std::uint16_t size, std::uint16_t room);
    /// Unscrambles a received packet in place, the buffer having 3 spare bytes; 0 when its check code fails.
    std::uint16_t CrevasseBuffer(int tag, std::span<std::uint8_t> buffer, std::uint16_t size);

    std::uint8_t MapSendByte(int tag, std::uint8_t byte);
    std::uint8_t MapRecvByte(int tag, std::uint8_t byte);
    std::uint16_t SeedRandMap(int tag, std::uint16_t value) const;

    void ResetFlags(int tag);
    void ResetFlags();
    bool isKeyExists(int tag) const { return m_keys.contains(tag); }
    SKey& addOrGetKey(int tag);
    void ClearKeys() { m_keys.clear(); }
    void RemoveKey(int tag) { m_keys.erase(tag); }

private:
    std::uint32_t drawFirstKey();

    RandomSource m_random;
    std::map<int, std::unique_ptr<SKey>> m_keys;
};

/// The process's scrambler, made by the client socket.
extern CEncrypt* mEncrypt;
