/*
 * Sorts packets by main command alone: four groups go to handlers that accept them without effect,
 * and any other group is answered with false.
 */
#include "LogicLayer/PropertyManager/PropertyManager.h"

#include "Data/HandRecords.h"

bool CPropertyManager::onUpdate(CMD_Command command, Payload payload)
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

void CPropertyManager::init()
{
    CMessageSubject::instance()->RegObserver(tableFramePairs(SUB_GF_PROPERTY, SUB_GF_PROPERTY_RESULT), this);
}
