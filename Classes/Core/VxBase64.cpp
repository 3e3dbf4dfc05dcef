/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. The encoder
 * for a caller's buffer goes through the one for strings and copies the result, and the decoder
 * collects its bytes in a vector first. Both compare sizes before they touch the caller's buffer
 * or length.
 */
#include "Core/VxBase64.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';

std::size_t encodedLength(std::size_t bytes)
{
    // Rounds up to whole groups: 4 bytes make (4 + 2) / 3 = 2 groups, so 8 characters.
    return 4 * ((bytes + 2) / 3);
}

}

bool VxBase64::encode(std::span<const std::uint8_t> data, std::span<char> out, std::size_t& outLength)
{
    if (out.size() < encodedLength(data.size()) + 1)
        return false;
    std::string text;
    encode(data, text);
    std::ranges::copy(text, out.begin());
    out[text.size()] = '\0';
    outLength = text.size();
    return true;
}

bool VxBase64::encode(std::span<const std::uint8_t> data, std::string& out)
{
    out.clear();
    out.reserve(encodedLength(data.size()));
    for (std::size_t at = 0; at < data.size(); at += 3)
    {
        const std::size_t count = std::min<std::size_t>(3, data.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? data[at + i] : 0);
        // A group of count bytes fills count + 1 characters and padding takes the rest: the single
        // byte 0x4D makes the group 0x4D0000 and the text TQ==.
        for (std::size_t i = 0; i < 4; ++i)
            out += i <= count ? Alphabet[group >> (18 - 6 * i) & 0x3F] : Padding;
    }
    return true;
}

bool VxBase64::decode(std::string_view text, std::span<std::uint8_t> out, std::size_t& outLength)
{
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 4> group{};
    std::size_t filled = 0;
    std::size_t padding = 0;
    for (const char character : text)
    {
        const std::size_t value = Alphabet.find(character);
        // Padding is tested before the failed lookup, since it is not in the alphabet either and
        // would be skipped.
        if (character == Padding)
            ++padding;
        else if (value == std::string_view::npos)
            continue;
        group[filled++] = character == Padding ? 0 : static_cast<std::uint8_t>(value);
        if (filled < group.size())
            continue;
        const std::uint32_t bits = group[0] << 18 | group[1] << 12 | group[2] << 6 | group[3];
        // Each "=" seen so far takes one byte off the group.
        for (std::size_t i = 0; i + std::min<std::size_t>(padding, 3) < 3; ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * i)));
        // A group that never reaches this point adds no bytes.
        filled = 0;
    }
    if (bytes.size() > out.size())
        return false;
    std::ranges::copy(bytes, out.begin());
    outLength = bytes.size();
    return true;
}
