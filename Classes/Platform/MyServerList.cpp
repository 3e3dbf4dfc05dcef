#include "Platform/MyServerList.h"

#include "Platform/DataPool.h"
#include "Platform/ServerListData.h"

#include <stage/Log.h>

void MyServerList::didGetLoginServerParam()
{
    stage::log("didGetLoginServerParam");
    const ServerListData* data = DataPool::getInstance()->get<ServerListData>();
    m_strLoginServerIP = data->getLoginServerIP();
    m_nLoginServerPort = data->getLoginServerPort();
    m_strRoomServerIP = data->getRoomServerIP();
    m_nServerState = data->getServerState();
    m_strRoleName = data->getRoleName();
    m_nServerID = data->getServerID();
    m_bParamArrived = m_bIsLPOK = true;
}
