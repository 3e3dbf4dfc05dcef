// A light scrambler for short texts: each byte is XORed with a 5-byte key and written with its key byte as four
// hexadecimal digits. The key starts with the text's length and travels in the result.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

class CXOREncrypt
{
public:
    /// The number of characters written, without the terminating zero; when `out` is too small, nothing is written
    /// and the size needed is given. Texts of 256 bytes or more cannot be told by their length byte: they give 0.
    static std::size_t EncryptData(std::string_view text, std::span<char> out);

    /// The number of bytes written, followed by a zero; 0 for a text that is not a scrambled one; when `out` is too
    /// small, nothing is written and the length of the text is given.
    static std::size_t CrevasseData(std::string_view hex, std::span<char> out);
};
