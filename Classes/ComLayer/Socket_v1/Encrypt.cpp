/*
 * Holds a send and a receive state per tag and runs PacketScrambler over packets with them. The
 * first packet sent under a tag seeds both directions with one random key and carries that key.
 * Each later packet moves its direction's state on, so packets must pass through in wire order
 * with none left out.
 */
#include "ComLayer/Socket_v1/Encrypt.h"

#include "Data/PacketHead.h"

#include <stage/Log.h>

#include <boost/uuid/random_generator.hpp>

#include <cassert>

CEncrypt* mEncrypt = nullptr;

namespace
{

CEncrypt::RandomSource uuidSource()
{
    // std::function needs a copyable callable; the shared pointer allows that, and copies draw
    // from one generator rather than repeating its sequence.
    return [generator = std::make_shared<boost::uuids::random_generator_mt19937>()] {
        const boost::uuids::uuid uuid = (*generator)();
        std::array<std::uint8_t, PacketScrambler::RandomBytes> bytes;
        std::copy(uuid.begin(), uuid.end(), bytes.begin());
        return bytes;
    };
}

}

CEncrypt::CEncrypt(RandomSource random) : m_random(random ? std::move(random) : uuidSource())
{
    ResetFlags();
}

std::uint16_t CEncrypt::EncryptBuffer(int tag, std::span<std::uint8_t> buffer, std::uint16_t size,
                                      [[maybe_unused]] std::uint16_t room)
{
    assert(size >= sizeof(CMD_Head) && "wDataSize>=sizeof(CMD_Head)");
    assert(room >= size + sizeof(CMD_Head) && room <= buffer.size() && "wBufferSize>=(wDataSize+sizeof(CMD_Head))");

    SKey& key = addOrGetKey(tag);
    const bool first = key.sendCount == 0;
    if (first)
        key.send.key = key.receive.key = drawFirstKey();
    // Kept aside because scramble moves key.send on, while the packet must carry the starting key.
    const std::uint32_t firstKey = key.send.key;

    PacketScrambler::scramble(buffer, size, key.send);
    ++key.sendCount;
    return static_cast<std::uint16_t>(first ? PacketScrambler::insertKey(buffer, size, firstKey) : size);
}

std::uint16_t CEncrypt::CrevasseBuffer(int tag, std::span<std::uint8_t> buffer, std::uint16_t size)
{
    if (!PacketScrambler::unscramble(buffer, size, addOrGetKey(tag).receive))
    {
        stage::log("CHECKCODE IS NOT ZERO");
        return 0;
    }
    return size;
}

std::uint8_t CEncrypt::MapSendByte(int tag, std::uint8_t byte)
{
    return PacketScrambler::mapSend(byte, addOrGetKey(tag).send.offset);
}

std::uint8_t CEncrypt::MapRecvByte(int tag, std::uint8_t byte)
{
    return PacketScrambler::mapReceive(byte, addOrGetKey(tag).receive.offset);
}

std::uint16_t CEncrypt::SeedRandMap(int, std::uint16_t value) const
{
    return PacketScrambler::step(value);
}

void CEncrypt::ResetFlags(int tag)
{
    // An existing entry is zeroed, not removed, so isKeyExists stays true; unknown and negative
    // tags are ignored.
    if (const auto key = m_keys.find(tag); tag >= 0 && key != m_keys.end())
    {
        *key->second = {};
        stage::log("CEncrypt::ResetFlags %d", tag);
    }
}

void CEncrypt::ResetFlags()
{
    for (const auto& [tag, key] : m_keys)
        ResetFlags(tag);
}

SKey& CEncrypt::addOrGetKey(int tag)
{
    // A new slot holds a null pointer until filled below. The state lives on the heap, so the
    // reference lasts until its entry is removed.
    auto& key = m_keys[tag];
    if (!key)
        key = std::make_unique<SKey>();
    return *key;
}

std::uint32_t CEncrypt::drawFirstKey()
{
    const auto random = m_random();
    return PacketScrambler::firstKey(random);
}
