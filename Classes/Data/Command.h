// The pair of numbers that says what a game-server packet is.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

struct CMD_Command
{
    std::uint16_t wMainCmdID;
    std::uint16_t wSubCmdID;

    bool operator==(const CMD_Command&) const = default;
};
static_assert(sizeof(CMD_Command) == 4);

#pragma pack(pop)
