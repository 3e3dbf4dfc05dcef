// Reading a number from the start of a text the way the configuration files and web answers expect: blanks first
// are skipped, and whatever follows the number is ignored.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace scan
{

inline std::string_view skipBlanks(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t\n\v\f\r");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

/// The integer that the text begins with, in the given base; a number too large for T gives its limit.
template <class T>
    requires std::is_integral_v<T>
std::optional<T> integer(std::string_view text, int base = 10)
{
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (base == 16 && text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (end == text.data())
        return std::nullopt;
    constexpr auto highest = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (error == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<std::uint64_t>::max();
    if (!negative)
        return static_cast<T>(std::min(magnitude, highest));
    if constexpr (std::is_unsigned_v<T>)
        return T(0);
    else
        return magnitude > highest ? std::numeric_limits<T>::min()
                                   : static_cast<T>(-static_cast<std::int64_t>(magnitude));
}

/// The floating-point number that the text begins with.
template <class T>
    requires std::is_floating_point_v<T>
std::optional<T> real(std::string_view text)
{
    const std::string copy(text);
    char* end = nullptr;
    T value;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), &end);
    else
        value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str())
        return std::nullopt;
    return value;
}

}
