/*
 * Fills the entry and exit lists of the login, lobby and table states with small functions. Each
 * looks up its singleton when the step runs, not when it is joined. The states run their lists
 * from front to back, so the position in a list is the order of calls.
 */
#include "ModuleLayer/GameState/ScreenSteps.h"

#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/MessageManager/MessageManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TaskManager/TaskManager.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "ModuleLayer/MessageModule/MessageModule.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Plaza/PlazaView.h"

namespace ScreenSteps
{

// The states must exist already, as they are dereferenced unchecked. The login list is filled
// first and not emptied here, so finding it filled means that the joining was done.
void join(CGameStateManager& machine)
{
    // Once for the machine's life: init may run again and keeps the states it made.
    if (!machine.GetLoginState()->steps.enter.empty())
        return;
    // The exit takes down the login module alone. The plaza manager stays up for the lobby, whose
    // last entry step calls onEnterPlaza on it.
    machine.GetLoginState()->steps = {
        .enter = {[] { CLoginModule::instance()->init(); }, [] { CLoginManager::instance()->init(); },
                  [] { CPlazaManager::instance()->init(); }},
        .exit = {[] { CLoginModule::instance()->destroy(); }},
    };

    // The steps keep this pointer by value. It stays valid because the lists live inside that same
    // state, which the machine does not replace once made.
    CPlazaState* lobby = machine.GetPlazaState();
    lobby->steps = {
        .enter = {[] { CTopControlModule::instance()->init(); }, [] { CPlazaModule::instance()->init(); },
                  [] { CTaskManager::instance()->init(); }, [] { CFriendManager::instance()->init(); },
                  [] { CFriendModule::instance()->init(); }, [] { CMessageManager::instance()->init(); },
                  [] { CMessageModule::instance()->init(); }, [] { CPlazaManager::instance()->onEnterPlaza(); }},
        .exit = {[lobby] {
                     // Must run before the lobby module is destroyed, while the view can still be
                     // asked. With a view that reports PlayNow, HoldemHall from onExit is
                     // overwritten, and a later step hands PlayNow to the top bar before that is
                     // destroyed.
                     if (const CPlazaView* view = CPlazaModule::instance()->get_m_pPlazaView())
                         lobby->setGameViewEnterType(view->getGameViewEnterType());
                 },
                 [] { CPlazaModule::instance()->destroy(); }, [] { CPlazaManager::instance()->destroy(); },
                 [] { CFriendManager::instance()->destroy(); },
                 [lobby] { CTopControlModule::instance()->setGameViewEnterType(lobby->getGameViewEnterType()); },
                 [] { CTopControlModule::instance()->destroy(); }},
    };

    // The friend manager is started again because the lobby's exit destroyed it. The message
    // manager and module are in neither exit list yet in both entry lists, so their init must bear
    // repeated calls. On exit removeChildGameView already destroys the game manager, whose destroy
    // then runs a second time.
    machine.GetGameState()->steps = {
        .enter = {[] { CGameModule::instance()->init(); }, [] { CRoomPlazaModule::instance()->init(); },
                  [] { CRoomPlazaManager::instance()->onEnterState(); }, [] { CGameManager::instance()->init(); },
                  [] { CFriendManager::instance()->init(); }, [] { CMessageManager::instance()->init(); },
                  [] { CMessageModule::instance()->init(); }},
        .exit = {[] { CRoomPlazaModule::instance()->destroy(); }, [] { CRoomPlazaManager::instance()->destroy(); },
                 // However the table state ends, no table stays on screen listening to a room left behind.
                 [] { CGameModule::instance()->removeChildGameView(); },
                 [] { CGameManager::instance()->RemoveEventListener(); }, [] { CGameManager::instance()->destroy(); },
                 [] { CFriendManager::instance()->destroy(); }},
    };
}

}
