#include "LogicLayer/SettingManager/SettingManager.h"

#include <stage/Log.h>

#include <array>

namespace
{

constexpr std::array<CMD_Command, 9> Commands{
    {{44, 141}, {44, 142}, {44, 143}, {44, 147}, {44, 148}, {44, 4406}, {44, 4410}, {44, 4412}, {44, 4436}}};

}

void CSettingManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CSettingManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CSettingManager::onUpdate(CMD_Command command, Payload)
{
    // The settings and profile views read these replies; until they exist the replies pass by.
    stage::log("CSettingManager::onUpdate %d %d", command.wMainCmdID, command.wSubCmdID);
    return false;
}
