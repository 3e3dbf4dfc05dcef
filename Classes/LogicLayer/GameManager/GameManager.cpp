#include "LogicLayer/GameManager/GameManager.h"

#include "Data/HandRecords.h"
#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

#include <array>

namespace
{

constexpr std::uint16_t SUB_GF_SYSTEM_MESSAGE = 3;
constexpr std::uint16_t SUB_GF_USER_CHAT = 200;

constexpr std::array<CMD_Command, 11> Commands{{
    {MDM_GF_GAME, SUB_S_GAME_START},
    {MDM_GF_GAME, SUB_S_ADD_SCORE},
    {MDM_GF_GAME, SUB_S_GIVE_UP},
    {MDM_GF_GAME, SUB_S_SEND_CARD},
    {MDM_GF_GAME, SUB_S_GAME_END},
    {MDM_GF_GAME, 155},
    {MDM_GF_GAME, SUB_S_OPEN_CARD},
    {MDM_GF_FRAME, SUB_GF_GAME_STATUS},
    {MDM_GF_FRAME, SUB_GF_SCENE},
    {MDM_GF_FRAME, SUB_GF_USER_CHAT},
    {MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE},
}};

/// Statuses in which the player is not asked to be ready: free, looking on, or in a hand already.
bool waitsForReady(std::uint8_t status)
{
    return status != static_cast<std::uint8_t>(UserStatus::Free) &&
           status != static_cast<std::uint8_t>(UserStatus::LookingOn) &&
           status != static_cast<std::uint8_t>(UserStatus::Playing);
}

}

void CGameManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CGameManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CGameManager::onUpdate(CMD_Command command, Payload)
{
    // The hand's commands are the table's: until it is on screen they pass by.
    stage::log("CGameManager::onUpdate %d %d", command.wMainCmdID, command.wSubCmdID);
    return false;
}

void CGameManager::actUserEnterGame(std::uint32_t user, std::uint16_t table, std::uint16_t chair)
{
    CUserManager* users = CUserManager::instance();
    const bool self = users->checkIsSelf(user);
    if (self)
    {
        CSocketManager::instance()->addEventListener(this);
        init();
        onRequestOption();
        m_wMeChairID = chair;
    }
    notify(&IGameEvent::actEnterGame, user, table, chair);
    if (const CMD_GR_UserData* me = users->getMeUserData(); self && me && waitsForReady(me->cbUserStatus))
        onRequestReady();
}

void CGameManager::actUserQuitGame(std::uint32_t user, std::uint16_t chair)
{
    if (CUserManager::instance()->checkIsSelf(user))
        CSocketManager::instance()->removeEventListener(this);
    notify(&IGameEvent::actUserQuitGame, user, chair);
}

void CGameManager::actUserSitDown(std::uint32_t user, std::uint16_t chair)
{
    notify(&IGameEvent::actUserSitDown, user, chair);
}

void CGameManager::actUserReady(std::uint32_t user, std::uint16_t chair)
{
    notify(&IGameEvent::actUserReady, user, chair);
}

void CGameManager::actUserPlayGame(std::uint32_t user, std::uint16_t chair)
{
    notify(&IGameEvent::actUserPlayGame, user, chair);
}

void CGameManager::actUserOffLine(std::uint32_t user, std::uint16_t chair)
{
    notify(&IGameEvent::actUserOffLine, user, chair);
}

void CGameManager::actUserLookOn(std::uint16_t table, std::uint16_t chair)
{
    notify(&IGameEvent::actUserLookOn, table, chair);
}

bool CGameManager::onRequestOption()
{
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_OPTION, Payload::of(CMD_GF_Option{1}));
}

bool CGameManager::onRequestReady()
{
    return CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_USER_READY);
}

void CGameManager::onHandlerConnected(int, int reconnect)
{
    if (reconnect != 1)
        return;
    stage::log("CGameManager::reConnected");
    notify(&IGameEvent::actGameOutLine);
}
