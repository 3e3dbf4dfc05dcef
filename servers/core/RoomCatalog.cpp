/*
 * Holds the fixed list of rooms and turns each entry into the record that the login server sends
 * to clients. `PracticeServers` makes one server and one record per entry, taking the port offset
 * and the seed from the entry's position. Moving or inserting a room therefore changes the ports
 * and seeds of those after it.
 */
#include "core/RoomCatalog.h"

#include "Data/Payload.h"

namespace practice
{

std::vector<RoomConfig> practiceRooms()
{
    // Members that an entry leaves out keep the defaults of `RoomConfig`, such as a turn time of
    // 20 and an open room.
    std::vector<RoomConfig> rooms;
    // The first five rooms admit from 40 to 400 times their `cellScore`: here 50 gives 2'000 and
    // 20'000.
    rooms.push_back({.roomId = 1201, .name = "Rookie", .cellScore = 50, .minEnter = 2'000, .maxEnter = 20'000});
    rooms.push_back({.roomId = 1202,
                     .name = "Rookie Fast",
                     .cellScore = 100,
                     .minEnter = 4'000,
                     .maxEnter = 40'000,
                     .turnTime = 12});
    rooms.push_back({.roomId = 1301, .name = "Club", .cellScore = 500, .minEnter = 20'000, .maxEnter = 200'000});
    rooms.push_back({.roomId = 1302,
                     .name = "Club Fast",
                     .cellScore = 1'000,
                     .minEnter = 40'000,
                     .maxEnter = 400'000,
                     .turnTime = 12});
    rooms.push_back(
        {.roomId = 1401, .name = "High Rollers", .cellScore = 5'000, .minEnter = 200'000, .maxEnter = 2'000'000});
    // Closed, and out of play now's reach, which picks among the hold'em rooms without asking whether they are open.
    rooms.push_back({.roomId = 1402,
                     .name = "High Rollers 2",
                     .cellScore = 50'000,
                     .minEnter = 5'000'000,
                     .maxEnter = 50'000'000,
                     .open = false});
    // Lowest and highest entry are the same, 40 times the `cellScore` of 100.
    rooms.push_back({.roomId = 2101,
                     .name = "All-in",
                     .cellScore = 100,
                     .minEnter = 4'000,
                     .maxEnter = 4'000,
                     .turnTime = 15,
                     .allInOrFold = true});
    rooms.push_back({.roomId = 3101,
                     .name = "Knockout 1,000",
                     .cellScore = 20,
                     .minEnter = 1'000,
                     .maxEnter = 1'000,
                     .prizes = {5'000, 2'500, 1'000},
                     .entryFee = 1'000});
    // Each amount is ten times that of the room before: the `cellScore` goes from 20 to 200, the
    // first prize from 5'000 to 50'000.
    rooms.push_back({.roomId = 3102,
                     .name = "Knockout 10,000",
                     .cellScore = 200,
                     .minEnter = 10'000,
                     .maxEnter = 10'000,
                     .prizes = {50'000, 25'000, 10'000},
                     .entryFee = 10'000});
    return rooms;
}

tagGameServer roomRecord(const RoomConfig& room, std::uint16_t port, std::uint32_t online)
{
    // Zeroed first, so that members not set below go out as 0 and not as leftover memory.
    tagGameServer record{};
    record.wKindID = 1;
    record.wRoomID = room.roomId;
    record.wServerPort = port;
    record.dwOnLineCount = online;
    setFieldText(record.szServerName, room.name);
    record.lCellScore = room.cellScore;
    record.lMinEnterScore = room.minEnter;
    record.lMaxEnterScore = room.maxEnter;
    record.wTurnTime = room.turnTime;
    // A closed room still gets a server and a place in the list; in the record only this flag
    // tells it apart.
    record.wOpenFlag = room.open ? 1 : 0;
    for (std::size_t i = 0; i < room.prizes.size(); ++i)
        record.lPrize[i] = room.prizes[i];
    record.lEntryFee = room.entryFee;
    return record;
}

}
