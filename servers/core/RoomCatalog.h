// The rooms of the practice servers, as the login server lists them and the room servers run them.
#pragma once

#include "Data/LogonRecords.h"

#include <array>
#include <string>
#include <vector>

namespace practice
{

struct RoomConfig
{
    std::uint16_t roomId = 0;
    std::string name;
    std::uint32_t cellScore = 0;
    std::uint32_t minEnter = 0;
    std::uint32_t maxEnter = 0;
    std::uint16_t turnTime = 20;
    bool open = true;
    /// The all-in hall: all in or fold.
    bool allInOrFold = false;
    std::array<std::int32_t, 3> prizes{};
    std::int32_t entryFee = 0;
    std::uint16_t tableCount = 20;
};

/// Three hold'em levels, a closed room, the all-in hall and two knockout rooms.
std::vector<RoomConfig> practiceRooms();

tagGameServer roomRecord(const RoomConfig& room, std::uint16_t port, std::uint32_t online);

}
