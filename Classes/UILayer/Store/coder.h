// Text encodings: Z85, URL encoding, response-head lines and their values, file extensions by MIME type, and UTF-8
// to and from 32-bit code points in the one- to six-byte forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coder
{

/// For a whole number of 4-byte groups; nothing otherwise.
std::optional<std::string> zmq_z85_encode(std::span<const std::uint8_t> data);
/// For a whole number of 5-character groups of the alphabet, each at most 32 bits; nothing otherwise.
std::optional<std::vector<std::uint8_t>> zmq_z85_decode(std::string_view text);

/// The upper-case digit of a value from 0 to 15.
char ToHex(std::uint8_t x);
/// The value of a hexadecimal digit of either case.
std::optional<std::uint8_t> FromHex(std::uint8_t c);
/// Letters, digits and "-_.~" stay, a blank becomes "+", any other byte "%" and two hexadecimal digits.
std::string UrlEncode(std::string_view s);
/// "+" becomes a blank and "%" with two hexadecimal digits their byte; anything else, a lone "%" included, stays.
std::string UrlDecode(std::string_view s);

/// The pieces between delimiters, of two characters or more; a piece that starts with a blank is trimmed.
std::vector<std::string> split(std::string text, const std::string& delimiter);
/// The value after the first ":" of the last line whose name begins with `name`.
std::string getHeaderValue(const std::vector<std::string>& lines, std::string_view name);
/// The file extension of the first MIME type that the given one begins with, or the empty text.
std::string getMimeType(std::string_view mime);
/// From the address of a redirection, else from the content type.
std::string getFileExt(const std::string& head);
/// The last part of the redirection's address.
std::string getFileName(const std::string& head);

/// The number of leading one bits of a byte.
int enc_get_utf8_size(std::uint8_t lead);
/// The bytes that one sequence takes, or 0 (with `out` set to 0) for one that is not valid.
std::size_t enc_utf8_to_unicode_one(std::span<const std::uint8_t> in, std::uint32_t& out);

/// Results of the conversions of many characters.
enum ConversionResult : int
{
    ConversionFailed = 0,
    ConversionDone = 1,
    OutputFull = 2,
};

/// Decodes sequence after sequence; `count` tells how many code points were written.
ConversionResult enc_utf8_to_unicode(std::span<const std::uint8_t> in, std::span<std::uint32_t> out,
                                     std::size_t& count);
/// The same over the bytes up to the first 0.
ConversionResult enc_utf8_to_unicode_str(const std::uint8_t* in, std::span<std::uint32_t> out, std::size_t& count);
/// The number of bytes written into `out`, which must hold at least 6, or 0 for a value above 0x7FFFFFFF.
std::size_t enc_unicode_to_utf8_one(std::uint32_t cp, std::span<std::uint8_t> out);
/// Encodes code point after code point while 6 bytes are free; `size` tells how many bytes were written. No
/// terminating zero is written.
ConversionResult enc_unicode_to_utf8(std::span<const std::uint32_t> in, std::span<std::uint8_t> out, std::size_t& size);
/// The same over the code points up to the first 0.
ConversionResult enc_unicode_to_utf8_str(const std::uint32_t* in, std::span<std::uint8_t> out, std::size_t& size);

}
