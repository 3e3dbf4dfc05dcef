/*
 * Checks the free text helpers, the XOR scrambler and Base64 against tables of inputs and expected
 * results. The UTF-8 cases share three sample characters of different byte lengths and look mostly
 * at where a cut falls. The two codecs are run in both directions, with output buffers that fit
 * exactly or are one element too small, because the caller supplies the buffer and learns the
 * result from the returned size.
 */
#include "Core/TextHelpers.h"
#include "Core/VxBase64.h"
#include "Core/XOREncrypt.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

// Two, three and four bytes.
const std::string Cafe = "caf\xC3\xA9";
const std::string Wide = "\xE4\xB8\xAD";
const std::string Emoji = "\xF0\x9F\x98\x80";

TEST(TextHelpers, CutsToADisplayWidth)
{
    // Width is not a count of letters: at width 3, four small letters fit but only three capitals.
    // The dots come on top of the width, appear only when something was cut, and are left out at
    // width 0.
    const struct
    {
        std::string text;
        std::int32_t width;
        bool dots;
        std::string expected;
    } cases[] = {
        {"abcdefgh", 3, false, "abcd"},
        {"abcdefgh", 3, true, "abcd..."},
        {"ABCDEFGH", 3, true, "ABC..."},
        {Wide + Wide + Wide + Wide + Wide, 12, true, Wide + Wide + Wide + Wide + Wide},
        {Cafe, 4, true, Cafe},
        {Emoji + Emoji + "a", 2, true, Emoji + Emoji + "..."},
        {"abc", 0, true, ""},
        {"", 5, true, ""},
        // A text that ends inside a character is taken to its end and no further.
        {"A" + Emoji.substr(0, 2), 5, true, "A" + Emoji.substr(0, 2)},
    };
    for (const auto& [text, width, dots, expected] : cases)
        EXPECT_EQ(SubStringForUtf8(text, width, dots), expected) << text << " " << width;
}

TEST(TextHelpers, CutsToWholeCharactersWithinAByteCount)
{
    // Each character takes 3 bytes, so 5 bytes hold one and 6 hold both; a character is never
    // split by the limit.
    EXPECT_EQ(SubStringForUtf8ByByte(Wide + Wide, 5), Wide);
    EXPECT_EQ(SubStringForUtf8ByByte(Wide + Wide, 6), Wide + Wide);
    EXPECT_EQ(SubStringForUtf8ByByte(Emoji + "ab", 3), "");
    EXPECT_EQ(SubStringForUtf8ByByte(Emoji + "ab", 5), Emoji + "a");
    // The broken character here comes from the text itself, which ends before the limit, so it is
    // kept.
    EXPECT_EQ(SubStringForUtf8ByByte("ab" + Wide.substr(0, 1), 9), "ab" + Wide.substr(0, 1));
    EXPECT_EQ(SubStringForUtf8ByByte("abc", 0), "");

    // A limit of 2 still yields six characters, while 8 is taken as it is and a negative limit
    // yields nothing.
    EXPECT_EQ(charLengthLimit("abcdefghij", 2), "abcdef");
    EXPECT_EQ(charLengthLimit("abcdefghij", 8), "abcdefgh");
    EXPECT_EQ(charLengthLimit("abc", 8), "abc");
    EXPECT_EQ(charLengthLimit("abc", -1), "");
}

TEST(TextHelpers, SplitsFillingEmptyFields)
{
    EXPECT_THAT(split("a|b", "|", "<null>"), ElementsAre("a", "b"));
    EXPECT_THAT(split("a||b", "|", "<null>"), ElementsAre("a", "<null>", "b"));
    EXPECT_THAT(split("|a", "|", "<null>"), ElementsAre("<null>", "a"));
    // A separator at the very end opens one more, empty field, which is filled like the others.
    EXPECT_THAT(split("a|", "|", "<null>"), ElementsAre("a", "<null>"));
    // A longer separator is matched as a whole, not character by character.
    EXPECT_THAT(split("a<>b", "<>", "-"), ElementsAre("a", "b"));
    EXPECT_THROW(split("", "|", "x"), std::invalid_argument);
    EXPECT_THROW(split("a", "", "x"), std::invalid_argument);
}

TEST(TextHelpers, WritesSecondsAndReadsNumbers)
{
    EXPECT_EQ(secondTransformString(59), "0:0:59");
    // 3725 = 1 * 3600 + 2 * 60 + 5; the parts are not padded to two digits.
    EXPECT_EQ(secondTransformString(3725), "1:2:5");
    // Reading stops at the first character that is not a digit. Only a minus may come first, so a
    // plus or a space gives 0, and values beyond 32 bits stop at the nearest limit.
    EXPECT_EQ(Uatoi("-12x3"), -12);
    EXPECT_EQ(Uatoi("+5"), 0);
    EXPECT_EQ(Uatoi(" 5"), 0);
    EXPECT_EQ(Uatoi(nullptr), 0);
    EXPECT_EQ(Uatoi("99999999999"), INT32_MAX);
    EXPECT_EQ(Uatoi("-2147483648"), INT32_MIN);
    EXPECT_EQ(Utf8String(nullptr), "");
    const std::string kept = "kept";
    EXPECT_EQ(Utf8StringConst(kept), kept.c_str());
}

TEST(TextHelpers, TheXorScramblerRoundTripsAndReportsSizes)
{
    for (const std::string& text : std::vector<std::string>{"", "a", "hello", "hello world", std::string(255, 'z')})
    {
        // The text is rounded up to groups of 5 characters, each character takes 4 digits, and one
        // more place holds the end mark. "hello" needs 4 * 5 + 1 = 21, "hello world" 4 * 15 + 1 =
        // 61.
        std::vector<char> hex(4 * ((text.size() + 4) / 5 * 5) + 1);
        const std::size_t written = CXOREncrypt::EncryptData(text, hex);
        ASSERT_EQ(written, hex.size() - 1);
        std::vector<char> back(text.size() + 1);
        ASSERT_EQ(CXOREncrypt::CrevasseData({hex.data(), written}, back), text.size());
        EXPECT_EQ(std::string(back.data()), text);
    }
    std::vector<char> small(20);
    // One place short, the call returns the size it needs and leaves an empty string in the
    // buffer. A result larger than the buffer therefore means that nothing was encoded.
    EXPECT_EQ(CXOREncrypt::EncryptData("hello", small), 21u);
    EXPECT_EQ(small[0], '\0');
    // 255 characters are the most it takes; a longer text gives 0, whatever the buffer.
    EXPECT_EQ(CXOREncrypt::EncryptData(std::string(256, 'z'), small), 0u);

    std::vector<char> hex(21);
    CXOREncrypt::EncryptData("hello", hex);
    // Decoding needs no place for an end mark: 5 characters fit into exactly 5.
    std::vector<char> back(5);
    EXPECT_EQ(CXOREncrypt::CrevasseData({hex.data(), 20}, back), 5u);
    // A length that is not made of whole groups, or a character that is not a hex digit, gives 0.
    EXPECT_EQ(CXOREncrypt::CrevasseData({hex.data(), 19}, back), 0u);
    EXPECT_EQ(CXOREncrypt::CrevasseData("zz" + std::string(18, '0'), back), 0u);
}

TEST(TextHelpers, Base64FollowsTheStandard)
{
    // The vectors of RFC 4648.
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors)
    {
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
        std::string text;
        EXPECT_TRUE(VxBase64::encode(bytes, text));
        EXPECT_EQ(text, encoded);

        std::vector<std::uint8_t> back(8);
        std::size_t length = 0;
        ASSERT_TRUE(VxBase64::decode(encoded, back, length));
        EXPECT_EQ(std::string(back.begin(), back.begin() + length), plain);
    }

    std::vector<std::uint8_t> all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::uint8_t>(i);
    // 256 bytes make 85 full groups of three and one begun, so 86 groups of 4 characters, plus the
    // end mark, which the reported length leaves out.
    std::vector<char> text(4 * 86 + 1);
    std::size_t length = 0;
    ASSERT_TRUE(VxBase64::encode(all, text, length));
    EXPECT_EQ(length, text.size() - 1);
    EXPECT_FALSE(VxBase64::encode(all, std::span(text).first(text.size() - 1), length));
    std::vector<std::uint8_t> back(256);
    ASSERT_TRUE(VxBase64::decode({text.data(), length}, back, length));
    EXPECT_EQ(back, all);
    // The text stands for 6 bytes, and a buffer of 5 is refused.
    EXPECT_FALSE(VxBase64::decode("Zm9vYmFy", std::span(back).first(5), length));

    // Other characters are skipped, and a short last group gives nothing.
    ASSERT_TRUE(VxBase64::decode("Zm\n9v*Ym", back, length));
    // Zm9v gives the three bytes of "foo"; the Ym after it is only half a group.
    EXPECT_EQ(length, 3u);
}

}
