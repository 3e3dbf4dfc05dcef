/*
 * Compares MD5 digests with known values, both through the one-call CMD5Encrypt::EncryptData,
 * which returns hex text, and through CMD5, which takes its input in pieces and returns raw bytes.
 * The two helpers bridge these forms: one views text as bytes, the other writes a digest as
 * lower-case hex.
 */
#include "Core/MD5.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace
{

std::span<const std::uint8_t> bytes(std::string_view text)
{
    // The span only views the text, so the characters must live until the call that reads them
    // returns.
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string hex(const CMD5::Digest& digest)
{
    std::string text;
    // Two digits per byte keep the leading zero: 0x0c gives "0c", not "c".
    for (const std::uint8_t byte : digest)
        text += fmt::format("{:02x}", byte);
    return text;
}

TEST(MD5, ReproducesTheSuiteOfTheStandard)
{
    const std::pair<std::string_view, std::string_view> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(CMD5Encrypt::EncryptData(text), digest) << '"' << text << '"';
}

TEST(MD5, PadsAtTheBlockEdgesAndKeepsLeadingZeros)
{
    // 55 bytes leave room for the padding in one block; 56 and 64 need another.
    EXPECT_EQ(CMD5Encrypt::EncryptData(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding adds one marker byte and an 8-byte length: 55 + 9 fills a block of 64 exactly, while
    // 56 + 9 = 65 spills over.
    EXPECT_EQ(CMD5Encrypt::EncryptData(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(CMD5Encrypt::EncryptData(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    // Its digest begins with the byte 0x0c.
    EXPECT_THAT(CMD5Encrypt::EncryptData("a"), testing::MatchesRegex("0c[0-9a-f]{30}"));
}

TEST(MD5, PiecesMakeTheSameDigestAndFinishingStartsOver)
{
    const std::string text(200, 'x');
    CMD5 md5;
    // Steps of 7 do not divide 64, so some pieces straddle a block edge. The last piece, at 196,
    // holds only 4 bytes.
    for (std::size_t at = 0; at < text.size(); at += 7)
        md5.MD5Update(bytes(std::string_view(text).substr(at, 7)));
    EXPECT_EQ(hex(md5.MD5Final()), CMD5Encrypt::EncryptData(text));

    // The same object is used again without a reset; anything left of the 200 bytes would change
    // this digest.
    md5.MD5Update(bytes("abc"));
    EXPECT_EQ(hex(md5.MD5Final()), "900150983cd24fb0d6963f7d28e17f72");
}

}
