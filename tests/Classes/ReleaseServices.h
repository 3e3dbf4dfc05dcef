// Lets every process-wide service of the game go, as when the program ends, so that the next test in the process
// starts from nothing that this one loaded, sent or was sent. The next use of each makes it anew.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ImageTemplate.h"
#include "Core/LanguageManager.h"
#include "Core/LanguageTemplate.h"
#include "Core/LoadManager.h"
#include "Core/MessageSubject.h"
#include "Core/MessageTemplate.h"
#include "Core/SoundManager.h"
#include "Core/SoundTemplate.h"
#include "Core/TimerMgr.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FlowerManager/FlowerManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/MessageManager/MessageManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/PropertyManager/PropertyManager.h"
#include "LogicLayer/RegisterManager/RegisterManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "LogicLayer/SpeakerManager/SpeakerManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/ChatModule/ChatModule.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "ModuleLayer/MessageModule/MessageModule.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/RegisterModule/RegisterModule.h"
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/StoreProxy.h"
#include "Platform/UpgradeProxy.h"
#include "UILayer/Common/MessageTop.h"
#include "VxLib/VxHttpClient.h"

#include <stage/TextureCache.h>

template <class... Services>
void releaseEach()
{
    (Singleton<Services>::release(), ...);
}

inline void releaseServices()
{
    // Pictures still being decoded go now to the views of this test that asked for them. A test that plays no frames
    // of the director would leave them to the next one, where a load whose pixels a windowless test had taken, and
    // could not make into a texture, is reported as a missing picture. Those that nothing holds then go, as with the
    // program: the next test starts with none of this one's pictures in the cache.
    stage::TextureCache::instance().waitForLoads();
    stage::TextureCache::instance().deliverLoaded();
    stage::TextureCache::instance().removeUnused();
    // The web requests still on their way are dropped with the client, before the services that asked for them go.
    VxHttpClient::releaseInstance();
    CGameStateManager::release();
    // The modules hold the layers of a scene that may be gone; the UI module, which made the layers, goes last.
    releaseEach<CLoginModule, CRegisterModule, CPlazaModule, CRoomPlazaModule, CTopControlModule, CGameModule,
                CFriendModule, CDialogModule, CMessageModule, CMiniGameModule, CChatModule, CUIModule>();
    // The banners' answers went to the message module.
    CMessageTop::setEventTarget(nullptr);
    // The connections first: closing one tells its listeners, which are managers.
    releaseEach<CSocketManager, CMessageSubject>();
    releaseEach<CLoginManager, CPlazaManager, CUserManager, CRoomPlazaManager, CTableManager, CGameManager,
                CChatManager, CFriendManager, CFlowerManager, CPropertyManager, CSettingManager, CSpeakerManager,
                CTaskManager, CMiniGameManager, CMessageManager, CRegisterManager, CLoadManager, CLanguageManager>();
    releaseEach<CLanguageTemplate, CImageTemplate, CSoundTemplate, CMessageTemplate>();
    releaseEach<CDeviceProxy, CFacebookProxy, CLogAnalysisProxy, CStoreProxy, CUpgradeProxy, MyServerList>();
    releaseEach<TimerMgr, CSoundManager>();
    // The web records and the picture manager last for the run: a later test's practice servers give their user ids
    // to other players, whose faces the records of this run's players would stand for.
    DataPool::getInstance()->clear();
    // Going, the services may have asked for pictures too: none may be read on the loader's thread while the next
    // test sets its asset folders.
    stage::TextureCache::instance().waitForLoads();
}
