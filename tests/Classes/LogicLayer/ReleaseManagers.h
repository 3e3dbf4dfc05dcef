// Lets the managers go with their connections and the message bus, as when the program ends, so that the next test
// in the process starts from nothing that this one's servers sent.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/MessageSubject.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/MyServerList.h"

inline void releaseManagers()
{
    CSocketManager::release();
    CMessageSubject::release();
    CLoginManager::release();
    CPlazaManager::release();
    CUserManager::release();
    CRoomPlazaManager::release();
    CTableManager::release();
    CGameManager::release();
    CChatManager::release();
    CFriendManager::release();
    MyServerList::release();
}
