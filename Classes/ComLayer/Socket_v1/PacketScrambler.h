// The scrambler's arithmetic, shared by the game and the practice servers: a byte substitution with a rolling offset,
// an 8-bit check code over the plain bytes, and a 32-bit key stream that runs on across the packets of a connection.
// It keeps no state of its own: each direction of a connection holds a ScrambleState.
#pragma once

#include "config/Settings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

/// Where one direction of a connection stands.
struct ScrambleState
{
    std::uint8_t offset = 0;
    std::uint32_t key = 0;
};

class PacketScrambler
{
public:
    using Table = std::array<std::uint8_t, 256>;

    /// Version, check code and size stay plain; scrambling starts at the command pair.
    static constexpr std::size_t PlainBytes = 4;
    static constexpr std::size_t KeyBytes = 4;
    static constexpr std::size_t RandomBytes = 16;
    /// Room that a buffer needs beyond the packet for the fill bytes of the last word.
    static constexpr std::size_t SpareBytes = 3;
    static constexpr std::uint8_t OffsetStep = 3;

    // Both sides use the same pair: the receive table undoes the send table of the other side. A peer that is sent
    // to scrambles with inverse(receiveTable) and unscrambles with inverse(sendTable).
    static constexpr const Table& sendTable = settings::scrambler::sendTable;
    static constexpr const Table& receiveTable = settings::scrambler::receiveTable;

    static constexpr Table inverse(const Table& table)
    {
        Table result{};
        for (std::size_t plain = 0; plain < table.size(); ++plain)
            result[table[plain]] = static_cast<std::uint8_t>(plain);
        return result;
    }

    /// The generator step: the high half of v * multiplier + increment.
    static constexpr std::uint16_t step(std::uint16_t value)
    {
        return static_cast<std::uint16_t>((value * settings::scrambler::multiplier + settings::scrambler::increment) >>
                                          16);
    }

    /// The key that follows a scrambled word; the first key is derived from a mix the same way.
    static constexpr std::uint32_t nextKey(std::uint32_t word)
    {
        const std::uint32_t low = step(static_cast<std::uint16_t>(word));
        const std::uint32_t high = step(static_cast<std::uint16_t>(word >> 16));
        return (high << 16 | low) ^ settings::scrambler::keyMask;
    }

    /// A connection's first key from 16 random bytes.
    static constexpr std::uint32_t firstKey(std::span<const std::uint8_t, RandomBytes> random)
    {
        std::array<std::uint32_t, RandomBytes> r{};
        for (std::size_t i = 0; i < RandomBytes; ++i)
            r[i] = random[i];
        for (std::size_t i : {0, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15})
            r[i] &= 0x7F;
        const std::uint32_t bigWord = r[0] << 24 | r[1] << 16 | r[2] << 8 | r[3];
        const std::uint32_t bigHalfX = r[4] << 8 | r[5];
        const std::uint32_t bigHalfY = r[6] << 8 | r[7];
        const std::uint32_t littleWord = r[11] << 24 | r[10] << 16 | r[9] << 8 | r[8];
        return nextKey(settings::scrambler::seedMask ^ bigWord ^ bigHalfX ^ bigHalfY ^ littleWord);
    }

    /// One byte of the substitution; the offset rolls on by 3 a byte.
    static constexpr std::uint8_t mapSend(std::uint8_t plain, std::uint8_t& offset, const Table& table = sendTable)
    {
        return table[static_cast<std::uint8_t>(plain + std::exchange(offset, offset + OffsetStep))];
    }

    static constexpr std::uint8_t mapReceive(std::uint8_t sent, std::uint8_t& offset, const Table& table = receiveTable)
    {
        return static_cast<std::uint8_t>(table[sent] - std::exchange(offset, offset + OffsetStep));
    }

    static constexpr std::size_t fillBytes(std::size_t size) { return (KeyBytes - size % KeyBytes) % KeyBytes; }

    /// Scrambles the first size bytes of a packet in place and writes its check code. The buffer holds the fill bytes
    /// too, which are overwritten and not part of the packet.
    static void scramble(std::span<std::uint8_t> buffer, std::size_t size, ScrambleState& state,
                         const Table& table = sendTable)
    {
        std::uint8_t sum = 0;
        for (std::size_t i = PlainBytes; i < size; ++i)
        {
            sum += buffer[i];
            buffer[i] = mapSend(buffer[i], state.offset, table);
        }
        buffer[1] = static_cast<std::uint8_t>(-sum);

        std::memset(buffer.data() + size, 0, fillBytes(size));
        for (std::size_t i = PlainBytes; i < size; i += KeyBytes)
        {
            const std::uint32_t word = load(buffer, i) ^ state.key;
            store(buffer, i, word);
            state.key = nextKey(word);
        }
    }

    /// Undoes scramble on a received packet whose buffer has SpareBytes beyond it; false when the check code fails.
    /// The state advances over the whole packet either way, as the sender's did.
    static bool unscramble(std::span<std::uint8_t> buffer, std::size_t size, ScrambleState& state,
                           const Table& table = receiveTable)
    {
        // The sender's zero fill became the key's bytes at the same places of the last word.
        const std::size_t fill = fillBytes(size);
        for (std::size_t i = PlainBytes; i < size; i += KeyBytes)
        {
            std::uint32_t word = load(buffer, i);
            if (i + KeyBytes > size)
            {
                const std::uint32_t sent = ~0u >> (8 * fill);
                word = (word & sent) | (state.key & ~sent);
            }
            store(buffer, i, word ^ state.key);
            state.key = nextKey(word);
        }

        std::uint8_t sum = buffer[1];
        for (std::size_t i = PlainBytes; i < size; ++i)
        {
            buffer[i] = mapReceive(buffer[i], state.offset, table);
            sum += buffer[i];
        }
        return sum == 0;
    }

    /// Carries a connection's first key in plain after the head of its first packet; returns the longer size.
    static std::size_t insertKey(std::span<std::uint8_t> buffer, std::size_t size, std::uint32_t key)
    {
        constexpr std::size_t at = 8;
        std::memmove(buffer.data() + at + KeyBytes, buffer.data() + at, size - at);
        store(buffer, at, key);
        size += KeyBytes;
        const auto wireSize = static_cast<std::uint16_t>(size);
        std::memcpy(buffer.data() + 2, &wireSize, sizeof wireSize);
        return size;
    }

    /// Takes the key out of a first packet, as its receiver does; returns the shorter size.
    static std::size_t removeKey(std::span<std::uint8_t> buffer, std::size_t size, std::uint32_t& key)
    {
        constexpr std::size_t at = 8;
        key = load(buffer, at);
        std::memmove(buffer.data() + at, buffer.data() + at + KeyBytes, size - at - KeyBytes);
        size -= KeyBytes;
        const auto wireSize = static_cast<std::uint16_t>(size);
        std::memcpy(buffer.data() + 2, &wireSize, sizeof wireSize);
        return size;
    }

private:
    static std::uint32_t load(std::span<const std::uint8_t> buffer, std::size_t at)
    {
        std::uint32_t word;
        std::memcpy(&word, buffer.data() + at, sizeof word);
        return word;
    }

    static void store(std::span<std::uint8_t> buffer, std::size_t at, std::uint32_t word)
    {
        std::memcpy(buffer.data() + at, &word, sizeof word);
    }
};
