/*
 * Checks the static text functions of CUIUnity with tables of amounts and the exact strings
 * expected. The functions cover shortened amounts with K and M, full amounts with separators, a
 * choice between the two by a limit, and a test for blank text.
 */
#include "Core/UIUnity.h"

#include <gmock/gmock.h>

namespace
{

TEST(Amounts, ShortenWithUnits)
{
    // The unit is chosen before rounding, so 999999 becomes 1000.0K and not 1M. Decimals are left
    // out when the tenths digit is 0 before rounding: 1099 gives 1K, but 9999 rounds up to 10.0K.
    // M is the largest unit.
    const std::pair<std::int64_t, std::string_view> oneDecimal[] = {
        {-5, "0"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1K"},
        {1099, "1K"},
        {1234, "1.2K"},
        {9999, "10.0K"},
        {12345, "12.3K"},
        {999999, "1000.0K"},
        {1000000, "1M"},
        {12345678, "12.3M"},
        {2147483647, "2147.5M"},
        {5000000000, "5000M"},
        {123456789012, "123456.8M"},
    };
    for (const auto& [value, text] : oneDecimal)
        EXPECT_EQ(CUIUnity::longToUnitString(value), text) << value;

    EXPECT_EQ(CUIUnity::longToUnitString(1234, 0), "1K");
    EXPECT_EQ(CUIUnity::longToUnitString(12345678, 0), "12M");
    EXPECT_EQ(CUIUnity::longToUnitString(1234, 2), "1.23K");
    // The same rule holds with two decimals: the tenths digit is 0, so the 5 behind it is lost as
    // well.
    EXPECT_EQ(CUIUnity::longToUnitString(1050, 2), "1K");
    // A negative number of decimals counts as none, and 9 is cut to three.
    EXPECT_EQ(CUIUnity::longToUnitString(1234, -4), "1K");
    EXPECT_EQ(CUIUnity::longToUnitString(1234567, 9), "1.235M");
}

TEST(Amounts, WriteAllDigitsWithSeparators)
{
    // Separators are put only into positive amounts; a negative one is written plain.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {2147483647, "2,147,483,647"},
        {-1234567, "-1234567"},
        {9000000000000000000, "9,000,000,000,000,000,000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CUIUnity::longToStringValue(value), text) << value;

    EXPECT_EQ(CUIUnity::longToUnitStringLimit(99999, 100000), "99,999");
    // The limit itself is already shortened; only amounts below it are written in full.
    EXPECT_EQ(CUIUnity::longToUnitStringLimit(100000, 100000), "100K");
    EXPECT_EQ(CUIUnity::longToUnitStringLimit(123456, 100000), "123.5K");
}

TEST(Amounts, BlankMeansOnlySpaces)
{
    EXPECT_TRUE(CUIUnity::isEmptyString(""));
    EXPECT_TRUE(CUIUnity::isEmptyString("   "));
    // Only the space counts as blank, so a tab is content.
    EXPECT_FALSE(CUIUnity::isEmptyString("\t"));
    EXPECT_FALSE(CUIUnity::isEmptyString(" a "));
}

}
