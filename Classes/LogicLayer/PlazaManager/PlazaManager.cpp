/*
 * Ties the lobby to the login server through socket events. onEnterPlaza starts listening and
 * reconnects when another connection is current; the logon itself is sent from onHandlerConnected
 * once the connection is up. destroy ends only the listening, so the managers started by init stay
 * as they are.
 */
#include "LogicLayer/PlazaManager/PlazaManager.h"

#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FlowerManager/FlowerManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PropertyManager/PropertyManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "LogicLayer/SpeakerManager/SpeakerManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/MyServerList.h"

#include <stage/Log.h>

void CPlazaManager::init()
{
    CUserManager::instance()->init();
    CRoomPlazaManager::instance()->init();
    CChatManager::instance()->init();
    CFlowerManager::instance()->init();
    CPropertyManager::instance()->init();
    CSettingManager::instance()->init();
    CSpeakerManager::instance()->init();
    CGameManager::instance()->init();
    CTaskManager::instance()->init();
}

void CPlazaManager::onEnterPlaza()
{
    CSocketManager* sockets = CSocketManager::instance();
    // Listening comes before the reconnect, so its connect event cannot be missed.
    sockets->addEventListener(this);
    const MyServerList* servers = MyServerList::instance();
    // When the login server is current already, nothing reconnects and no new logon goes out from
    // here.
    if (sockets->getTag(servers->getLoginServerIP(), servers->getLoginServerPort()) != sockets->getCurrentTag())
        sockets->reConnectNew(servers->getLoginServerIP(), servers->getLoginServerPort());
}

void CPlazaManager::destroy()
{
    CSocketManager::instance()->removeEventListener(this);
}

void CPlazaManager::onHandlerConnected(int tag, int)
{
    stage::log("CPlazaManager connect success!");
    // The tag is checked because a connection to another server must not receive the login
    // package.
    if (CLoginManager::isLoginServer(tag))
        CLoginManager::instance()->sendLoginPackage();
}
