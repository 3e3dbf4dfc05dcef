/*
 * Registers the manager for its pairs and sorts what arrives by main command alone; the four known
 * mains report it as handled, any other as not, and no payload is read.
 */
#include "LogicLayer/FlowerManager/FlowerManager.h"

#include "Data/HandRecords.h"

bool CFlowerManager::onUpdate(CMD_Command command, Payload payload)
{
    switch (command.wMainCmdID)
    {
    case MDM_GF_GAME: return OnGameMessage(payload);
    case MDM_GF_FRAME: return OnFrameMessage(payload);
    case MDM_GF_PRESENT: return OnPresentMessage(payload);
    case MDM_GF_VIDEO: return OnVideoMessage(payload);
    default: return false;
    }
}

void CFlowerManager::init()
{
    CMessageSubject::instance()->RegObserver(tableFramePairs(SUB_GF_FLOWER_ATTRIB, SUB_GF_FLOWER), this);
}
