#include "LogicLayer/FriendManager/FriendManager.h"

#include "ComLayer/SocketManager.h"
#include "Data/RoomRecords.h"

#include <stage/Log.h>

#include <array>

namespace
{

constexpr std::uint16_t SUB_GR_JOIN_FRIEND_TABLE = 5;

constexpr std::array<CMD_Command, 12> Commands{{
    {44, 4414},
    {44, 4416},
    {44, 4418},
    {44, 4420},
    {44, 4422},
    {44, 4428},
    {44, 4431},
    {8, 607},
    {8, 609},
    {8, 611},
    {8, 613},
    {8, 616},
}};
// Stays on the bus after destroy, so that an answer that comes late still finds the manager.
constexpr CMD_Command KeptCommand{8, 618};

}

void CFriendManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
    CMessageSubject::instance()->RegObserver(KeptCommand.wMainCmdID, KeptCommand.wSubCmdID, this);
}

void CFriendManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CFriendManager::onUpdate(CMD_Command command, Payload)
{
    // The friend view reads these replies; until it exists they pass by.
    stage::log("CFriendManager::onUpdate %d %d", command.wMainCmdID, command.wSubCmdID);
    return false;
}

bool CFriendManager::onRequestJoinGameFriend(std::uint32_t friendId)
{
    return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_JOIN_FRIEND_TABLE, Payload::of(friendId));
}
