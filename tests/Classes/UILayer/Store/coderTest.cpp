/*
 * Pins down the text and byte helpers of the coder namespace with fixed inputs: Z85, URL coding,
 * response heads and UTF-8. Failure has a different form in each group, and callers depend on it:
 * no value from Z85, unchanged text from URL decoding, an empty string from header lookups, and
 * length 0 or a status from UTF-8. The converters for whole texts also report how much was written
 * before they stopped.
 */
#include "UILayer/Store/coder.h"

#include <gmock/gmock.h>

namespace
{

using namespace coder;
using testing::ElementsAre;

// Converts each char to an unsigned byte, so \xC3 becomes 0xC3 even where char is signed.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Z85, ReproducesThePublishedVectorAndRefusesWhatIsNotZ85)
{
    // Z85 turns each 4 bytes into 5 characters, so these 8 bytes give 10. Five bytes or nine
    // characters are no whole number of groups and are refused, as is '~', which is outside the
    // alphabet.
    const std::vector<std::uint8_t> hello = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(zmq_z85_encode(hello), "HelloWorld");
    EXPECT_EQ(zmq_z85_decode("HelloWorld"), hello);
    EXPECT_EQ(zmq_z85_encode(std::span(hello).first(5)), std::nullopt);
    EXPECT_EQ(zmq_z85_decode("HelloWorl"), std::nullopt);
    EXPECT_EQ(zmq_z85_decode("Hello~orld"), std::nullopt);
    // Empty input is valid and gives an empty string, which differs from the missing value of a
    // refusal.
    EXPECT_EQ(zmq_z85_encode({}), "");

    // The largest group is 0xFFFFFFFF; anything above it is refused, not wrapped.
    EXPECT_EQ(zmq_z85_encode(std::vector<std::uint8_t>(4, 0xFF)), "%nSc0");
    EXPECT_EQ(zmq_z85_decode("%nSc0"), std::vector<std::uint8_t>(4, 0xFF));
    EXPECT_EQ(zmq_z85_decode("%nSc1"), std::nullopt);
    // '#' is the highest digit, 84, so this group is 85^5 - 1 = 4437053124, above the 32-bit limit
    // of 4294967295.
    EXPECT_EQ(zmq_z85_decode("#####"), std::nullopt);

    std::vector<std::uint8_t> all(256);
    // 7 is odd, so i * 7 modulo 256 takes every byte value once, and the round trip covers them
    // all.
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(zmq_z85_decode(*zmq_z85_encode(all)), all);
}

TEST(UrlCoding, EncodesAndDecodesWithoutReadingPastTheEnd)
{
    EXPECT_EQ(UrlEncode("a b+c~d.e-f_g"), "a+b%2Bc~d.e-f_g");
    EXPECT_EQ(UrlEncode("\xE9/"), "%E9%2F");
    EXPECT_EQ(UrlDecode("a+b%2Bc%e9%E9"), "a b+c\xE9\xE9");
    // A percent sign without two hex digits after it stays as it is, and decoding goes on with the
    // next character: in "%%41" the first sign is kept and "%41" becomes 'A'.
    const std::pair<std::string_view, std::string_view> loose[] = {{"100%", "100%"}, {"%4", "%4"},   {"%zz1", "%zz1"},
                                                                   {"%4g", "%4g"},   {"%%41", "%A"}, {"", ""}};
    for (const auto& [text, decoded] : loose)
        EXPECT_EQ(UrlDecode(text), decoded) << text;
    EXPECT_EQ(ToHex(11), 'B');
    EXPECT_EQ(FromHex('b'), 11);
    EXPECT_EQ(FromHex('g'), std::nullopt);
}

TEST(ResponseHead, SplitsLinesAndFindsValues)
{
    EXPECT_THAT(split("a\nb", "\n"), testing::IsEmpty());
    EXPECT_THAT(split("Location: x\n  padded  \nkeep  \n\n", "\n"), ElementsAre("Location: x", "padded", "keep  "));
    // An empty separator gives the whole text back as one piece.
    EXPECT_THAT(split("ab", ""), ElementsAre("ab"));

    const std::vector<std::string> lines = {"Content-Type: text/html", "Content-Type-Long: image/png", "NoColon"};
    // Names match as prefixes and the last match wins, so the longer header supplies the value
    // here, with the space after its colon kept. A matching line without a colon comes back whole.
    EXPECT_EQ(getHeaderValue(lines, "Content-Type"), " image/png");
    EXPECT_EQ(getHeaderValue(lines, "NoCo"), "NoColon");
    EXPECT_EQ(getHeaderValue(lines, "Missing"), "");
}

TEST(ResponseHead, GivesFileNamesAndExtensions)
{
    const std::pair<std::string_view, std::string_view> types[] = {
        {"text/plain", ".c"},   {"application/octet-stream", ".bin"},
        {"video/mpeg", ".mpe"}, {"  image/png  ", ".png"},
        {"image/pngx", ".png"}, {"*/*", ""},
        {"unknown/type", ""},
    };
    for (const auto& [mime, ext] : types)
        EXPECT_EQ(getMimeType(mime), ext) << mime;

    // A redirect takes the extension from the last part of its Location, without the query; the
    // 200 answer below takes it from Content-Type, cut at the semicolon.
    EXPECT_EQ(getFileExt("HTTP/1.1 302\nLocation: http://host/pic/a.jpg?v=2\n"), ".jpg");
    EXPECT_EQ(getFileExt("HTTP/1.1 302\nLocation: http://host/pic\n"), "");
    EXPECT_EQ(getFileExt("HTTP/1.1 200\nContent-Type: image/gif; charset=x\n"), ".gif");
    EXPECT_EQ(getFileName("HTTP/1.1 302\nLocation: http://host/pic/a.jpg?v=2\n"), "a.jpg");
    EXPECT_EQ(getFileName("HTTP/1.1 302\nLocation:a.jpg\n"), "a.jpg");
}

TEST(Utf8, ConvertsOneSequence)
{
    std::uint32_t cp = 1;
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xC3\xA9"), cp), 2u);
    EXPECT_EQ(cp, 0xE9u);
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xA9"), cp), 0u);
    // A failed conversion also clears the output: cp held 0xE9 from the call before.
    EXPECT_EQ(cp, 0u);
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xF0\x9F\x98\x80"), cp), 4u);
    EXPECT_EQ(cp, 0x1F600u);
    // The old six-byte form is accepted too, so values reach 31 bits, beyond the range of Unicode.
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xFD\xBF\xBF\xBF\xBF\xBF"), cp), 6u);
    EXPECT_EQ(cp, 0x7FFFFFFFu);
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xC3"), cp), 0u);
    EXPECT_EQ(enc_utf8_to_unicode_one(bytes("\xC3\x41"), cp), 0u);
    // The result matches the number of leading one bits, so an ASCII byte gives 0 and not 1.
    EXPECT_EQ(enc_get_utf8_size(0xFF), 8);
    EXPECT_EQ(enc_get_utf8_size(0x41), 0);

    std::array<std::uint8_t, 6> out;
    // From 0x7FF on, each value is the largest that fits its length; 0x80000000 needs a 32nd bit
    // and gives 0.
    const std::pair<std::uint32_t, std::size_t> lengths[] = {
        {0x41, 1}, {0x7FF, 2}, {0xFFFF, 3}, {0x1FFFFF, 4}, {0x3FFFFFF, 5}, {0x7FFFFFFF, 6}, {0x80000000, 0}};
    for (const auto& [value, length] : lengths)
    {
        ASSERT_EQ(enc_unicode_to_utf8_one(value, out), length) << value;
        if (length > 0)
        {
            std::uint32_t back = 0;
            EXPECT_EQ(enc_utf8_to_unicode_one(std::span(out).first(length), back), length);
            EXPECT_EQ(back, value);
        }
    }
}

TEST(Utf8, ConvertsTextsAndStopsWhenFullOrBroken)
{
    std::array<std::uint32_t, 8> points{};
    std::size_t count = 0;
    EXPECT_EQ(enc_utf8_to_unicode(bytes("a\xC3\xA9\xE4\xB8\xAD"), points, count), ConversionDone);
    EXPECT_THAT(std::span(points).first(count), ElementsAre(0x61u, 0xE9u, 0x4E2Du));
    EXPECT_EQ(enc_utf8_to_unicode(bytes("abc"), std::span(points).first(2), count), OutputFull);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(enc_utf8_to_unicode(bytes("a\xE4\xB8"), points, count), ConversionFailed);
    // The letter before the broken sequence still counts as written.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(enc_utf8_to_unicode_str(reinterpret_cast<const std::uint8_t*>("x\xC3\xA9"), points, count),
              ConversionDone);
    EXPECT_EQ(count, 2u);

    std::array<std::uint8_t, 16> text{};
    std::size_t size = 0;
    const std::uint32_t word[] = {0x61, 0xE9, 0x4E2D, 0};
    EXPECT_EQ(enc_unicode_to_utf8_str(word, text, size), ConversionDone);
    EXPECT_EQ(std::string(text.begin(), text.begin() + size), "a\xC3\xA9\xE4\xB8\xAD");
    // Five free bytes are not enough for the next one, however short it is.
    EXPECT_EQ(enc_unicode_to_utf8(std::vector<std::uint32_t>(3, 0x61), std::span(text).first(7), size), OutputFull);
    // With 7 and then 6 bytes free a letter is written; with 5 left the third is not, though it
    // needs only one.
    EXPECT_EQ(size, 2u);
    const std::uint32_t tooLarge[] = {0x61, 0x80000000};
    EXPECT_EQ(enc_unicode_to_utf8(tooLarge, text, size), ConversionFailed);
    EXPECT_EQ(size, 1u);
}

}
