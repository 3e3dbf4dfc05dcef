#include "LogicLayer/ChatManager/ChatManager.h"

#include <stage/Log.h>

#include <array>

namespace
{

constexpr std::array<CMD_Command, 5> Commands{{{10, 100}, {161, 200}, {8, 700}, {8, 701}, {161, 201}}};

}

void CChatManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

bool CChatManager::onUpdate(CMD_Command command, Payload)
{
    // The chat window reads the lines; until it exists they pass by.
    stage::log("CChatManager::onUpdate %d %d", command.wMainCmdID, command.wSubCmdID);
    return false;
}
