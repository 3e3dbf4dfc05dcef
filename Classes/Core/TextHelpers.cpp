/*
 * Cuts, splits and converts short texts, leaving the input unchanged. Both UTF-8 cutters advance
 * by characterAt, which judges a character by its first byte alone, while charLengthLimit counts
 * plain bytes.
 */
#include "Core/TextHelpers.h"

#include <stage/Log.h>

#include <stdexcept>

namespace
{

constexpr float WideWidth = 1;
constexpr float NarrowWidth = 0.75f;
constexpr std::int32_t ShortestLimit = 6;

struct Character
{
    std::size_t bytes;
    float width;
};

// The character that starts at `at`, cut short where the text ends inside it.
Character characterAt(std::string_view text, std::size_t at)
{
    // Unsigned, because a plain char may be negative and would then miss the tests for longer
    // characters.
    const auto lead = static_cast<std::uint8_t>(text[at]);
    Character character = {1, NarrowWidth};
    if (lead >= 0xF0)
        character = {4, WideWidth};
    else if (lead >= 0xE0)
        character = {3, WideWidth};
    else if (lead >= 0xC0)
        character = {2, WideWidth};
    else if (lead >= 'A' && lead <= 'Z')
        character.width = WideWidth;
    // Keeps the callers' position from passing the end of the text; `at` itself must lie inside
    // it.
    character.bytes = std::min(character.bytes, text.size() - at);
    return character;
}

}

std::string SubStringForUtf8(std::string_view text, std::int32_t width, bool addDots)
{
    if (text.empty() || width < 1)
        return {};
    std::size_t at = 0;
    // The last character may overshoot the width: for "abcd" and width 2, two letters make 1.5 and
    // a third 2.25, which gives "abc...". The dots are not counted.
    for (float taken = 0; at < text.size() && taken < static_cast<float>(width);)
    {
        const Character character = characterAt(text, at);
        at += character.bytes;
        taken += character.width;
    }
    std::string prefix(text.substr(0, at));
    if (at < text.size() && addDots)
        prefix += "...";
    return prefix;
}

std::string SubStringForUtf8ByByte(std::string_view text, std::int32_t maxBytes)
{
    if (text.empty() || maxBytes < 1)
        return {};
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t next = at + characterAt(text, at).bytes;
        // Two 3-byte characters with a limit of 4 give only the first, 3 bytes long.
        if (next > static_cast<std::size_t>(maxBytes))
            break;
        at = next;
    }
    return std::string(text.substr(0, at));
}

std::string charLengthLimit(std::string_view text, std::int32_t n)
{
    // Comes before the minimum is applied, which would raise a negative n to 6.
    if (n < 0)
        return {};
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(n, ShortestLimit))));
}

std::vector<std::string> split(const std::string& text, const std::string& separator, const std::string& fill)
{
    // An empty separator would be found at every position without moving on, and the loop would
    // never end.
    if (text.empty() || separator.empty())
        throw std::invalid_argument("split:empty string/0");
    std::vector<std::string> fields;
    std::size_t at = 0;
    // There is one field more than there are separators: "a,,b," with the fill "0" gives a, 0, b,
    // 0.
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, at))
    {
        fields.push_back(found == at ? fill : text.substr(at, found - at));
        at = found + separator.size();
    }
    fields.push_back(at < text.size() ? text.substr(at) : fill);
    return fields;
}

std::string secondTransformString(std::int32_t seconds)
{
    // Hours do not roll over into days: 90000 gives 25:0:0.
    return stage::format("%d:%d:%d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string Utf8String(const char* text)
{
    return text ? text : "";
}

std::string Utf8String(const std::string& text)
{
    return text;
}

const char* Utf8StringConst(const std::string& text)
{
    return text.c_str();
}

const char* Utf8StringConst(const char* text)
{
    return text ? text : "";
}

std::int32_t Uatoi(const char* text)
{
    if (!text)
        return 0;
    // Neither blanks nor a "+" are skipped, so a text that starts with one gives 0.
    const bool negative = *text == '-';
    std::int64_t value = 0;
    // Saturated, so that a long run of digits cannot overflow.
    for (const char* digit = text + (negative ? 1 : 0); *digit >= '0' && *digit <= '9'; ++digit)
        value = std::min<std::int64_t>(value * 10 + (*digit - '0'), std::int64_t(INT32_MAX) + 1);
    // The loop's cap is one above INT32_MAX so that "-2147483648" stays exact, while "2147483648"
    // comes down to 2147483647.
    value = negative ? -value : std::min<std::int64_t>(value, INT32_MAX);
    return static_cast<std::int32_t>(value);
}
