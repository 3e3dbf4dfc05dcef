/*
 * Scrambles a text into hexadecimal digits and restores it. Encoding pads the text to whole key
 * lengths and writes each key byte in front of the byte it was XORed with. Decoding takes the
 * length from the first pair of digits, checks the total size against it, and XORs each pair of
 * bytes back.
 */
#include "Core/XOREncrypt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace
{

constexpr std::size_t KeySize = 5;
constexpr std::size_t HexPerByte = 4;
constexpr std::size_t LongestText = 255;

std::uint8_t randomByte()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint8_t>(generator() % 255);
}

std::optional<std::uint8_t> hexByte(std::string_view digits)
{
    // Fewer than two digits are not refused, and none give 0, so the caller has to check the size.
    std::uint8_t value = 0;
    for (const char digit : digits.substr(0, 2))
    {
        const auto nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                            : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                            : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                           : -1;
        if (nibble < 0)
            return std::nullopt;
        value = static_cast<std::uint8_t>(value << 4 | nibble);
    }
    return value;
}

std::size_t roundedLength(std::size_t length)
{
    // Rounds up to a multiple of 5: 6 gives 10, 5 stays 5 and 0 stays 0.
    return (length + KeySize - 1) / KeySize * KeySize;
}

}

std::size_t CXOREncrypt::EncryptData(std::string_view text, std::span<char> out)
{
    if (text.size() > LongestText)
        return 0;
    const std::array<std::uint8_t, KeySize> key = {static_cast<std::uint8_t>(text.size()), randomByte(), randomByte(),
                                                   randomByte(), randomByte()};
    const std::size_t length = roundedLength(text.size());
    // This size counts the terminating zero, so a result larger than out.size() tells the caller
    // that nothing was written.
    if (out.size() < HexPerByte * length + 1)
        return HexPerByte * length + 1;

    static constexpr char Digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < length; ++i)
    {
        const std::uint8_t k = key[i % KeySize];
        // Past the end of the text a random byte fills in. For the text "A" the first key byte is
        // its length 1, and 0x01 ^ 0x41 = 0x40, so the result starts with 0140 and has 20 digits.
        const std::uint8_t data = k ^ (i < text.size() ? static_cast<std::uint8_t>(text[i]) : randomByte());
        for (std::size_t digit = 0; const std::uint8_t byte : {k, data})
        {
            out[HexPerByte * i + digit++] = Digits[byte >> 4];
            out[HexPerByte * i + digit++] = Digits[byte & 0x0F];
        }
    }
    out[HexPerByte * length] = '\0';
    return HexPerByte * length;
}

std::size_t CXOREncrypt::CrevasseData(std::string_view hex, std::span<char> out)
{
    const auto length = hexByte(hex);
    // The length must be known to be present before it is read in the last test. A first byte of 6
    // asks for 4 * 10 = 40 digits.
    if (hex.size() < HexPerByte * KeySize || !length || hex.size() != HexPerByte * roundedLength(*length))
        return 0;
    if (out.size() < std::size_t(*length) + 1)
        return *length;

    // Decoded here first, so that a bad digit halfway leaves the caller's buffer untouched.
    std::array<char, LongestText> text;
    for (std::size_t i = 0; i < *length; ++i)
    {
        const auto k = hexByte(hex.substr(HexPerByte * i));
        const auto data = hexByte(hex.substr(HexPerByte * i + 2));
        if (!k || !data)
            return 0;
        text[i] = static_cast<char>(*k ^ *data);
    }
    std::copy_n(text.begin(), *length, out.begin());
    out[*length] = '\0';
    return *length;
}
