/*
 * Refuses every packet, whatever its command, by returning false.
 */
#include "LogicLayer/RegisterManager/RegisterManager.h"

bool CRegisterManager::onUpdate(CMD_Command, Payload)
{
    return false;
}
