// Small text functions that views and managers share: cutting a UTF-8 name to a width or a byte count, splitting at
// a separator, writing seconds as hours, minutes and seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The shortest prefix whose display width reaches `width`: a capital letter or any character of two or more bytes
/// counts 1, any other byte 0.75. "..." follows when it cuts and `addDots` is set.
std::string SubStringForUtf8(std::string_view text, std::int32_t width, bool addDots);

/// The longest prefix of whole characters that fits in `maxBytes` bytes.
std::string SubStringForUtf8ByByte(std::string_view text, std::int32_t maxBytes);

/// The first `n` bytes, where an `n` below 6 counts as 6; a negative `n` gives the empty text.
std::string charLengthLimit(std::string_view text, std::int32_t n);

/// The fields between separators, with `fill` for each empty one. Throws std::invalid_argument for an empty text or
/// separator.
std::vector<std::string> split(const std::string& text, const std::string& separator, const std::string& fill);

/// "h:m:s" without zero padding: 3725 gives 1:2:5.
std::string secondTransformString(std::int32_t seconds);

/// For interfaces that take a text they do not change through a pointer that is not const.
inline char* constchar2char(const char* text)
{
    return const_cast<char*>(text);
}

std::string Utf8String(const char* text);
std::string Utf8String(const std::string& text);
/// The text itself, which stays valid for as long as the string does.
const char* Utf8StringConst(const std::string& text);
const char* Utf8StringConst(const char* text);

/// An optional "-" and the decimal digits that follow it; 0 for a null text.
std::int32_t Uatoi(const char* text);
