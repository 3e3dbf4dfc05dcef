#include "LogicLayer/TaskManager/TaskManager.h"

#include <stage/Log.h>

#include <array>

namespace
{

constexpr std::array<CMD_Command, 6> Commands{{{55, 5501}, {55, 5502}, {55, 5503}, {55, 5504}, {55, 5506}, {55, 5507}}};

}

void CTaskManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CTaskManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CTaskManager::onUpdate(CMD_Command command, Payload)
{
    // The task view reads these replies; until it exists they pass by.
    stage::log("CTaskManager::onUpdate %d %d", command.wMainCmdID, command.wSubCmdID);
    return false;
}
