/*
 * Reads records from raw bytes and text from fixed-width fields, pinning what happens when sizes
 * do not match.
 */
#include "Data/Payload.h"
#include "Data/Command.h"

#include <gmock/gmock.h>

namespace
{

TEST(Payload, GivesARecordOnlyWhenItsBytesAreThere)
{
    // One and a half commands: leading takes the first four bytes, padded fills up the half with
    // zeros, and array refuses the remainder.
    const std::vector<std::uint8_t> bytes{8, 0, 1, 2, 9, 0};
    const Payload payload(bytes);

    EXPECT_FALSE(payload.exactly<CMD_Command>());
    EXPECT_EQ(payload.leading<CMD_Command>(), (CMD_Command{8, 0x201}));
    EXPECT_FALSE(payload.after(4).leading<CMD_Command>());
    EXPECT_EQ(payload.after(4).padded<CMD_Command>(), (CMD_Command{9, 0}));
    EXPECT_FALSE(payload.array<CMD_Command>());
    EXPECT_THAT(payload.array<std::uint16_t>(), testing::Optional(testing::ElementsAre(8, 0x201, 9)));
    EXPECT_TRUE(payload.after(7).empty());
}

TEST(Payload, TextFieldsStayWithinTheirWidthAndKeepCharactersWhole)
{
    char field[5] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(fieldText(field), "abcde");

    // One byte is kept for the terminating zero, so the two-byte é no longer fits after "abc".
    setFieldText(field, "abcéz");
    EXPECT_EQ(fieldText(field), "abc");
}

}
