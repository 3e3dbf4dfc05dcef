/*
 * Builds the room list from the login server's answer and takes one chosen room from connection to
 * seat. onRequestEnterRoom makes a room current and starts it, onHandlerConnected sends the logon
 * once that room's own socket is up, and onRoomLoginFinish then asks for a seat. These steps share
 * m_pCurRoom, which points into m_rooms and does not own the room. init and destroy pair the bus
 * commands, while onEnterState and onExitState pair the socket listener, so connection answers
 * arrive only between the latter two.
 */
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"

#include "Data/PacketHelper.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/MyServerList.h"

#include <stage/Clock.h>
#include <stage/Log.h>
#include <stage/NotificationCenter.h>

#include <array>
#include <chrono>

namespace
{

// All six are registered, but onServerList acts on SUB_GP_SERVER_LIST alone and drops the rest.
constexpr std::array<CMD_Command, 6> Commands{{
    {MDM_GP_SERVER_LIST, 120},
    {MDM_GP_SERVER_LIST, 121},
    {MDM_GP_SERVER_LIST, 122},
    {MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST},
    {MDM_GP_SERVER_LIST, 124},
    {MDM_GP_SERVER_LIST, 125},
}};

/// The three words that the room server expects after the device version.
constexpr std::array<std::uint32_t, 3> RoomDeviceWords{0, 0, 0};

CGameStateManager* states()
{
    return CGameStateManager::instance();
}

}

// The seed is the wall time in whole seconds, so two starts within the same second draw the same
// numbers.
CRoomPlazaManager::CRoomPlazaManager()
    : m_random(static_cast<std::uint64_t>(
          std::chrono::duration_cast<std::chrono::seconds>(stage::wallTime().time_since_epoch()).count()))
{
}

void CRoomPlazaManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
    // Hands this object over as the IGameRoom through which the table reads users, seats and the
    // current server.
    CGameManager::instance()->setRoom(this);
}

void CRoomPlazaManager::destroy()
{
    // Goes first, so that the current room is off the bus and the socket listener is gone before
    // the manager's own commands are. The rooms in m_rooms stay.
    onExitState();
    CMessageSubject::instance()->DelObserver(Commands, this);
    CManagerBase::destroy();
}

bool CRoomPlazaManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID == MDM_GP_SERVER_LIST)
        onServerList(command.wSubCmdID, payload);
    else
        stage::log("aaaaaaaaaaaaaaa");
    return true;
}

void CRoomPlazaManager::onServerList(std::uint16_t sub, Payload payload)
{
    if (sub != SUB_GP_SERVER_LIST)
        return;
    stage::log("tagGameServer : size = %d", sizeof(tagGameServer));
    // A payload that does not divide into whole records is dropped here, and the list from an
    // earlier answer stays as it was.
    const auto servers = payload.array<tagGameServer>();
    if (!servers)
        return stage::log("CRoomPlazaManager server list of %d bytes dropped", payload.size());
    // Counts the records of this answer, repeats included, so it can differ from m_rooms.size().
    // Rooms are added below but not replaced, which keeps m_pCurRoom valid when a list arrives
    // while a room is current; a changed port for a known id is not taken over.
    m_nRoomCount = static_cast<std::int32_t>(servers->size());
    // A room already listed keeps its record.
    for (const tagGameServer& server : *servers)
        m_rooms.try_emplace(std::int32_t{server.wRoomID}, std::make_unique<CRoom>(server));
}

void CRoomPlazaManager::onEnterState()
{
    // Has to come before any room is requested below, or the answer to its connection would find
    // no listener.
    CSocketManager::instance()->addEventListener(this);
    stage::log("CRoomPlazaManager::onEnterState");
    CUserManager* users = CUserManager::instance();
    if (!users->isQuickEntry())
        return notify(&IRoomPlazaEvent::onEnterRoomPlaza);
    // A quick entry with m_bOffLine set shows the room plaza and requests no room here. Otherwise
    // the room left by setRandomRoomId is entered, and with an id of 0 or less nothing but the log
    // line follows.
    if (users->m_bOffLine)
    {
        notify(&IRoomPlazaEvent::onEnterRoomPlaza);
        stage::log("1111111111111111111111111111");
    }
    else if (m_nRandomRoom > 0)
        onRequestEnterRoom(m_nRandomRoom);
    stage::log("CRoomPlazaManager::onEnterState   quickEnter:: m_nRandomRoom = %d", m_nRandomRoom);
}

void CRoomPlazaManager::onExitState()
{
    // The room stops listening with the table state, so that the lobby's packets reach no room.
    if (m_pCurRoom)
        m_pCurRoom->leaveMessageBus();
    // Only the choice of room is forgotten: the rooms stay in m_rooms and m_nRandomRoom keeps its
    // value, so a later entry can use both.
    m_nCurRoomID = m_nRoomCount = 0;
    m_pCurRoom = nullptr;
    stage::log("CRoomPlazaManager::onExitState");
    CSocketManager::instance()->removeEventListener(this);
}

void CRoomPlazaManager::onRequestEnterRoom(std::int32_t roomId)
{
    CRoom* room = getRoom(roomId);
    if (!room)
        return stage::log("CRoomPlazaManager::onRequestEnterRoom no room %d", roomId);
    // Two rooms must not take the same room commands at once. Entering the current room again
    // skips this step.
    if (m_pCurRoom && m_pCurRoom != room)
        m_pCurRoom->leaveMessageBus();
    // Pointer and id are set together before the room starts, because onHandlerConnected and
    // onRoomLoginFinish ignore answers that do not belong to the current room.
    m_pCurRoom = room;
    m_nCurRoomID = roomId;
    room->onEnterRoom();
}

void CRoomPlazaManager::onRequestExitRoomPlaza()
{
    // This drops the bus commands as well as the room, so another init is needed before a new
    // server list can arrive.
    destroy();
    notify(&IRoomPlazaEvent::onExitRoomPlaza);
}

// Gives null for an unknown id. The map keeps ownership, so callers must not delete the room.
CRoom* CRoomPlazaManager::getRoom(std::int32_t roomId)
{
    const auto found = m_rooms.find(roomId);
    return found == m_rooms.end() ? nullptr : found->second.get();
}

void CRoomPlazaManager::onHandlerConnected(int tag, int reconnect)
{
    stage::log("CRoomPlazaManager::onHandlerConnected : tag = %d, flag = %d", tag, reconnect);
    if (!m_pCurRoom)
        return;
    // Sockets are told apart by a tag made from address and port; the port is the current room's,
    // so a connection left over from a room on another port does not match.
    const int roomTag =
        CSocketManager::instance()->getTag(MyServerList::instance()->getRoomServerIP(), m_pCurRoom->getRoomPort());
    if (tag != roomTag)
    {
        // The login server's connection came up while a room is current: it gets its own logon
        // again, and the room's logon is not sent on it.
        if (CLoginManager::isLoginServer(tag))
            CLoginManager::instance()->sendLoginPackage();
        return;
    }
    if (sendRoomPackage())
    {
        // A seat follows the logon; the table is built over the two round trips.
        CGameModule::instance()->prepareTable();
        return;
    }
    // A failed send on a reconnect ends quietly. On a first connection it is logged, and a quick
    // entry goes back to the lobby.
    if (reconnect != 0)
        return;
    stage::log("sendRoomPackage  error");
    if (CUserManager::instance()->isQuickEntry())
    {
        backToPlaza("sendRoomPackage");
        stage::log("sendRoomPackage change plaza state");
    }
}

void CRoomPlazaManager::onHandlerFailed(int, int)
{
    // Listeners get the fixed ConnectFailCode whatever code the socket gave; the notification
    // below is for a lobby still waiting under the mask.
    notify(&IRoomPlazaEvent::onConnectRoomFail, std::string(ConnectFailCode));
    stage::NotificationCenter::instance().post(GameViewEnterFailed);
}

void CRoomPlazaManager::onCloseSocket(int, int)
{
    // The current room is kept, so a connection that comes up again still matches it in
    // onHandlerConnected.
    notify(&IRoomPlazaEvent::onConnectRoomClosed, std::string());
}

bool CRoomPlazaManager::sendRoomPackage()
{
    const GlobalUserData& user = CUserManager::instance()->getGlobalUserData();
    RoomLogonRequest request{};
    request.dwPlazaVersion = CPlazaManager::instance()->getPlazaVersion();
    request.dwUserID = user.dwUserID;
    setFieldText(request.szPassWord, fieldText(user.szPassWord));
    request.wReserved = 1;

    // Room for the logon, one block header and one device item, zeroed first. Another block needs
    // its header and data added to this size, since the whole buffer is sent.
    std::array<std::uint8_t, sizeof request + sizeof(tagDataDescribe) + sizeof(DeviceSerialItem)> buffer{};
    std::memcpy(buffer.data(), &request, sizeof request);
    // The helper starts behind the request; given the whole buffer it would write over the logon.
    CSendPacketHelper blocks(std::span(buffer).subspan(sizeof request));
    blocks.AddPacket(Payload::of(DeviceSerialItem{DEVICE_SYSTEM_VERSION,
                                                  {RoomDeviceWords[0], RoomDeviceWords[1], RoomDeviceWords[2]}}),
                     DTP_DEVICE_SERIAL);
    return CSocketManager::instance()->sendData(MDM_GR_LOGON, SUB_GR_LOGON_REQUEST,
                                                Payload(std::span<const std::uint8_t>(buffer)));
}

void CRoomPlazaManager::backToPlaza(std::string_view why)
{
    stage::log("CRoomPlazaManager::backToPlaza %s", why);
    // Cleared first, so that the next room logon is not taken for a quick entry.
    CUserManager::instance()->setQuickEnterFlag(QuickEnter::None);
    // A lobby that waits under the mask after play now takes itself back and returns to the lobby state.
    stage::NotificationCenter::instance().post(GameViewEnterFailed);
    CUIModule::instance()->HideLoading(0);
    // Tested after the post, because a listener may already have changed to the lobby state, which
    // must not be entered twice.
    if (states()->GetCurrentState() != states()->GetPlazaState())
        states()->changeState(states()->GetPlazaState());
}

bool CRoomPlazaManager::isSeated()
{
    // The player's own record can be missing, which counts as not seated. A seat needs both a
    // table and a chair.
    const CMD_GR_UserData* me = CUserManager::instance()->getMeUserData();
    return me && me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR;
}

void CRoomPlazaManager::onUpdateRoom()
{
    // A player whom the room still holds on a seat keeps it; anyone else asks for table 0, chair
    // 0, which leaves the choice to the server.
    if (!isSeated() && m_pCurRoom)
        m_pCurRoom->onRequestSitDown(0, 0, "");
}

void CRoomPlazaManager::onRoomLoginFinish(std::int32_t roomId)
{
    stage::log("onRoomLoginFinish start");
    // A logon answer from a room that has since been left must not seat the player in the current
    // one.
    if (roomId != m_nCurRoomID || !m_pCurRoom)
        return;
    CUserManager* users = CUserManager::instance();
    const QuickEnter flag = users->getQuickEnterFlag();
    CChatManager::instance()->clearUserChatList();
    // An ordinary entry seats the player only if no seat is held. A quick entry with m_bOffLine
    // set does the same, whatever its flag: with PlayNow and a seat still held, no second request
    // goes out. Without m_bOffLine, PlayNow asks for a seat at once and any other flag joins the
    // friend's game. m_bOffLine is cleared on use, so it counts for one logon.
    if (flag == QuickEnter::None)
    {
        users->m_bOffLine = false;
        onUpdateRoom();
    }
    else if (users->m_bOffLine)
    {
        users->m_bOffLine = false;
        return onUpdateRoom();
    }
    else if (flag == QuickEnter::PlayNow)
        m_pCurRoom->onRequestSitDown(0, 0, "");
    else
        CFriendManager::instance()->onRequestJoinGameFriend(CFriendManager::instance()->getJoinFriendID());
    stage::log("onRoomLoginFinish end");
}

const CMD_GR_UserData* CRoomPlazaManager::getMeUserData() const
{
    return CUserManager::instance()->getMeUserData();
}

const CMD_GR_UserData* CRoomPlazaManager::getUserData(std::uint32_t user) const
{
    return CUserManager::instance()->getUserData(user);
}

const CMD_GR_UserData* CRoomPlazaManager::getUserDataByChairID(std::uint16_t chair) const
{
    return CUserManager::instance()->getUserDataByChairID(chair);
}

bool CRoomPlazaManager::checkIsSelf(std::uint32_t user) const
{
    return CUserManager::instance()->checkIsSelf(user);
}

bool CRoomPlazaManager::isChairTaken(std::uint16_t chair) const
{
    // Reads the chair flag of the current table, not its user, and answers false when there is no
    // current table.
    const CTable* table = CTableManager::instance()->getCurrTable();
    return table && table->isChairTaken(chair);
}

const tagGameServer* CRoomPlazaManager::getCurGameServer() const
{
    // Points into the current room's own record, so ask again after a change of room instead of
    // keeping it.
    return m_pCurRoom ? &m_pCurRoom->getGameServer() : nullptr;
}

bool CRoomPlazaManager::getAllInEnterFlag() const
{
    return CUserManager::instance()->getAllInEnterFlag();
}

bool CRoomPlazaManager::onRequestSitDown(std::uint16_t table, std::uint16_t chair, std::string_view password) const
{
    // Answers false without sending anything when no room is current.
    return m_pCurRoom && m_pCurRoom->onRequestSitDown(table, chair, std::string(password));
}
