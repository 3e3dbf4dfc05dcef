// What the game manager reads of the room around its table: the room users, the player's own record, the chairs of
// the current table and the room's settings. The room's managers answer it in the game; a test can answer it alone.
#pragma once

#include "Data/LogonRecords.h"
#include "Data/RoomRecords.h"

#include <cstdint>

class IGameRoom
{
public:
    /// The player's own record in the room's user list, or nothing.
    virtual const CMD_GR_UserData* getMeUserData() const = 0;
    /// The first room user, in user-id order, on that chair of the player's table, or nothing.
    virtual const CMD_GR_UserData* getUserDataByChairID(std::uint16_t chair) const = 0;
    virtual bool checkIsSelf(std::uint32_t user) const = 0;
    /// Whether a user sits on that chair of the current table.
    virtual bool isChairTaken(std::uint16_t chair) const = 0;
    /// The current room's entry of the room list, or nothing when the player is in no room.
    virtual const tagGameServer* getCurGameServer() const = 0;
    /// True in a room entered from the all-in hall.
    virtual bool getAllInEnterFlag() const = 0;

protected:
    ~IGameRoom() = default;
};
