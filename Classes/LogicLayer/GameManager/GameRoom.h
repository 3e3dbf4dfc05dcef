// What the table reads of the room around it, the room users, the player's own record, the chairs of the current table
// and the room's settings, and the one thing it asks of the room: a seat. The room's managers answer it in the game;
// a test can answer it alone.
#pragma once

#include "Data/LogonRecords.h"
#include "Data/RoomRecords.h"

#include <cstdint>
#include <string_view>

class IGameRoom
{
public:
    /// The player's own record in the room's user list, or nothing.
    virtual const CMD_GR_UserData* getMeUserData() const = 0;
    /// That user's record in the room's user list, or nothing.
    virtual const CMD_GR_UserData* getUserData(std::uint32_t user) const = 0;
    /// The first room user, in user-id order, on that chair of the player's table, or nothing.
    virtual const CMD_GR_UserData* getUserDataByChairID(std::uint16_t chair) const = 0;
    virtual bool checkIsSelf(std::uint32_t user) const = 0;
    /// Whether a user sits on that chair of the current table.
    virtual bool isChairTaken(std::uint16_t chair) const = 0;
    /// The current room's entry of the room list, or nothing when the player is in no room.
    virtual const tagGameServer* getCurGameServer() const = 0;
    /// True in a room entered from the all-in hall.
    virtual bool getAllInEnterFlag() const = 0;
    /// Asks for that chair of that table; table 0 and chair 0 let the room server choose.
    virtual bool onRequestSitDown(std::uint16_t table, std::uint16_t chair, std::string_view password) const = 0;

protected:
    ~IGameRoom() = default;
};
