// Base64 with the standard alphabet and "=" padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class VxBase64
{
public:
    /// Writes the text and a terminating zero, and its length without the zero into `outLength`; false, writing
    /// nothing, when `out` cannot hold them.
    static bool encode(std::span<const std::uint8_t> data, std::span<char> out, std::size_t& outLength);
    static bool encode(std::span<const std::uint8_t> data, std::string& out);

    /// Skips characters outside the alphabet, and a last group of fewer than four; false, writing nothing, when the
    /// bytes do not fit in `out`.
    static bool decode(std::string_view text, std::span<std::uint8_t> out, std::size_t& outLength);
};
