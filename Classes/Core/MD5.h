// The MD5 digest of RFC 1321, with which web requests and pages are signed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CMD5
{
public:
    using Digest = std::array<std::uint8_t, 16>;

    CMD5() { MD5Init(); }

    void MD5Init();
    void MD5Update(std::span<const std::uint8_t> input);
    /// Writes the digest and starts over, so that the same object can take the next message at once.
    Digest MD5Final();

private:
    using Block = std::span<const std::uint8_t, 64>;

    static void MD5Transform1(std::array<std::uint32_t, 4>& state, Block block);
    static void Encode(std::span<std::uint8_t> output, std::span<const std::uint32_t> input);
    static void Decode(std::span<std::uint32_t> output, std::span<const std::uint8_t> input);
    static void MD5_memcpy(std::span<std::uint8_t> output, std::span<const std::uint8_t> input);
    template <class Words>
    static void MD5_memset(Words& output);

    std::array<std::uint32_t, 4> state;
    /// The number of bits taken so far, low word first.
    std::array<std::uint32_t, 2> count;
    std::array<std::uint8_t, 64> buffer;
    std::array<std::uint8_t, 64> PADDING;
};

class CMD5Encrypt
{
public:
    /// The digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string EncryptData(std::string_view text);
};
