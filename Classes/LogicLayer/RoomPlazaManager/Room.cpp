/*
 * Runs the connection to a room server and spreads its packets over the table, user and game
 * managers. onUpdate picks a handler by main command, and the handler then goes by sub command.
 * The stored user record is the reference for seat changes: onUserStatus compares each status
 * message with it, corrects the chairs and raises the game's events. A seat request only sends;
 * its outcome comes back as a status message or a sit failure. onEnterRoom must run before packets
 * can arrive, and onExitRoom undoes it.
 */
#include "LogicLayer/RoomPlazaManager/Room.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "Data/PacketHelper.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "Platform/MyServerList.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Log.h>

#include <array>

namespace
{

// Being listed does not mean being handled: the plain numbers fall through to the default branches
// or past the tests of onRoomInfo. The size is written out, so a pair too many does not compile,
// while one too few leaves an empty pair at the end.
constexpr std::array<CMD_Command, 21> Commands{{
    {MDM_GR_TABLE_INFO, SUB_GR_TABLE_INFO},
    {MDM_GR_TABLE_INFO, SUB_GR_TABLE_STATUS},
    {MDM_GR_INFO, SUB_GR_SERVER_INFO},
    {MDM_GR_INFO, SUB_GR_INFO_BLOCK},
    {MDM_GR_INFO, 504},
    {MDM_GR_LOGON, SUB_GR_LOGON_FINISH},
    {MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS},
    {MDM_GR_LOGON, SUB_GR_LOGON_ERROR},
    {MDM_GR_USER, 800},
    {MDM_GR_USER, SUB_GR_USER_STATUS},
    {MDM_GR_USER, SUB_GR_USER_SCORE},
    {MDM_GR_USER, 804},
    {MDM_GR_USER, 805},
    {MDM_GR_USER, SUB_GR_SIT_FAILED},
    {MDM_GR_USER, 700},
    {MDM_GR_USER, 701},
    {MDM_GR_USER, SUB_GR_USER_LIST_CLEAR},
    {MDM_GR_USER, SUB_GR_ENTER_GAME},
    {MDM_GR_USER, 807},
    {MDM_GR_USER, 808},
    {MDM_GR_USER, 605},
}};

constexpr std::uint16_t MDM_GR_MATCH = 11;
constexpr std::uint16_t DTP_USER_FACE_CODE = 12;

#pragma pack(push, 1)

/// The fixed part of a user-come message; the name and the face code follow as descriptor blocks.
struct tagUserInfoHead
{
    std::uint16_t wFaceID;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    // The unread stretches hold the later fields at their offsets and must keep their sizes.
    std::uint8_t cbUnread1[16];
    char szName[32];
    std::uint8_t cbGender;
    std::uint8_t cbMember;
    std::uint8_t cbMaster;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
    std::int64_t lScore;
    std::uint8_t cbUnread2[16];
    std::int64_t lRestScore;
    std::uint32_t dwWinCount;
    std::uint32_t dwLostCount;
    std::uint32_t dwDrawCount;
    std::uint32_t dwFleeCount;
    std::uint32_t dwExperience;
    std::uint8_t cbUnread3[64];
};
// The descriptor blocks are read from this offset on, so a changed size would shift every one of
// them.
static_assert(sizeof(tagUserInfoHead) == 182);

#pragma pack(pop)

/// A descriptor block's text, when it fits the field with its zero.
template <std::size_t Width>
void takeText(char (&field)[Width], Payload data)
{
    // A text that is too long is skipped whole, not cut. A field of 32 takes 31 characters and the
    // zero; with 33 bytes of data it keeps what it had.
    if (!data.empty() && data.size() <= Width)
        setFieldText(field, data.text());
}

/// 8/1 and 8/2 carry the password with its zero and nothing after it.
bool sendSeatRequest(std::uint16_t sub, std::uint16_t table, std::uint16_t chair, const std::string& password)
{
    SitDownRequest request{};
    request.wTableID = table;
    request.wChairID = chair;
    setFieldText(request.szTablePass, password);
    // Measured on the field and not on the argument, so the length matches what is really sent.
    // For "abc" it is 4 and nine bytes go out: five in front of the text, three letters and the
    // zero. An empty password still sends its zero, six bytes in all.
    request.cbPassLen = static_cast<std::uint8_t>(fieldText(request.szTablePass).size() + 1);
    return CSocketManager::instance()->sendData(MDM_GR_USER, sub, Payload::of(request).first(5u + request.cbPassLen));
}

bool is(UserStatus status, std::uint8_t value)
{
    return static_cast<std::uint8_t>(status) == value;
}

}

void CRoom::onEnterRoom()
{
    // Registering and clearing come before the connection, so the room's first packets find a
    // handler and no tables of the last room.
    CMessageSubject::instance()->RegObserver(Commands, this);
    CTableManager::instance()->clearData();
    stage::log("onEnterRoom");
    CSocketManager::instance()->reConnectNew(MyServerList::instance()->getRoomServerIP(), getRoomPort());
}

void CRoom::onExitRoom()
{
    // Off the bus first, so that no late packet fills the tables again once they are cleared.
    leaveMessageBus();
    CTableManager::instance()->clearData();
    stage::log("onExitRoom");
    CSocketManager::instance()->closeSocket(false);
}

void CRoom::leaveMessageBus()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CRoom::onUpdate(CMD_Command command, Payload payload)
{
    switch (command.wMainCmdID)
    {
    case MDM_GR_TABLE_INFO: CTableManager::instance()->OnSocketTableInfo(command.wSubCmdID, payload); break;
    case MDM_GR_INFO: onRoomInfo(command.wSubCmdID, payload); break;
    case MDM_GR_USER: onUser(command.wSubCmdID, payload); break;
    case MDM_GR_LOGON: onLogon(command.wSubCmdID, payload); break;
    // Taken silently; without this case each match packet would be logged as unread.
    case MDM_GR_MATCH: break;
    default: stage::log("%d消息在Room中没有读取", command.wMainCmdID); break;
    }
    return true;
}

void CRoom::onRoomInfo(std::uint16_t sub, Payload payload)
{
    if (sub == SUB_GR_SERVER_INFO)
    {
        const auto info = payload.leading<CMD_GR_ServerInfo>();
        if (!info)
        {
            stage::log("Room::SUB_GR_SERVER_INFO %d bytes dropped", payload.size());
            return;
        }
        // The counts come from the server, so the tables have no known size until this message is
        // in.
        CTableManager::instance()->setTableInfo(info->wTableCount, info->wChairCount);
        m_dwVideoAddr = info->dwVideoAddr;
        m_wGameGenre = info->wGameGenre;
        m_cbHideUserInfo = info->cbHideUserInfo;
    }
    else if (sub == SUB_GR_INFO_BLOCK)
    {
        // Kept as raw bytes, cut to InfoBlockSize, and replaced as a whole by the next block.
        const Payload kept = payload.first(InfoBlockSize);
        m_InfoBlock.assign(kept.bytes().begin(), kept.bytes().end());
    }
}

void CRoom::onLogon(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GR_LOGON_SUCCESS: stage::log("SUB_GR_LOGON_SUCCESS"); break;
    case SUB_GR_LOGON_ERROR: {
        const auto error = payload.leading<CMD_GR_ErrorCode>();
        if (!error)
            return stage::log("Room::SUB_GR_LOGON_ERROR %d bytes dropped", payload.size());
        stage::log("%d", error->wErrorCode);
        // Only a quick entry leads back to the plaza here; otherwise the error is just logged.
        if (CUserManager::instance()->isQuickEntry())
            backToPlaza("SUB_GR_LOGON_ERROR");
        break;
    }
    case SUB_GR_LOGON_FINISH:
        // The tables are set up first, so that whatever follows the finished logon finds them
        // ready.
        CTableManager::instance()->OnSocketInitTableInfo();
        CRoomPlazaManager::instance()->onRoomLoginFinish(getRoomID());
        break;
    default: break;
    }
}

void CRoom::backToPlaza(std::string_view why)
{
    CRoomPlazaManager::instance()->backToPlaza(why);
}

void CRoom::onUser(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GR_USER_STATUS: onUserStatus(payload); break;
    case SUB_GR_USER_SCORE: onUserScore(payload); break;
    case SUB_GR_SIT_FAILED: onSitFailed(payload); break;
    case SUB_GR_ENTER_GAME: onEnterGame(payload); break;
    case SUB_GR_USER_LIST_CLEAR: CUserManager::instance()->clearData(); break;
    default: break;
    }
}

void CRoom::onEnterGame(Payload payload)
{
    // leading hands out a copy, so the seat can be changed without touching the packet.
    auto user = payload.leading<CMD_GR_UserData>();
    if (!user)
        return stage::log("Room::SUB_GR_ENTER_GAME %d bytes dropped", payload.size());
    // The seat comes with the next status message.
    user->wTableID = INVALID_TABLE;
    // With no table stored, the first status that names one counts as a move in onUserStatus,
    // which fills the chair and raises the enter event.
    stage::log("User_ENTER:id=%ld, %ld", user->dwUserID, user->wTableID);
    CUserManager::instance()->OnAddUserItem(*user);
}

void CRoom::OnSUB_GR_USER_COME(Payload payload)
{
    const auto head = payload.leading<tagUserInfoHead>();
    if (!head)
        return stage::log("Room::OnSUB_GR_USER_COME %d bytes dropped", payload.size());
    // Starts out zeroed, so a missing name or face code block leaves an empty text.
    CMD_GR_UserData user{};
    user.wFaceID = head->wFaceID;
    user.dwUserID = head->dwUserID;
    user.dwGameID = head->dwGameID;
    user.cbGender = head->cbGender;
    user.lScore = head->lScore;
    user.lRestScore = head->lRestScore;
    user.dwWinCount = head->dwWinCount;
    user.dwLostCount = head->dwLostCount;
    user.dwDrawCount = head->dwDrawCount;
    user.dwFleeCount = head->dwFleeCount;
    user.dwExperience = head->dwExperience;
    // As in onEnterGame, the user gets his table from a later status message.
    user.wTableID = INVALID_TABLE;
    user.wChairID = head->wChairID;
    user.cbUserStatus = head->cbUserStatus;
    CRecvPacketHelper blocks(payload.after(sizeof(tagUserInfoHead)));
    tagDataDescribe describe{};
    // Each GetData call moves on to the next block and fills describe; a description of 0 ends the
    // walk. Blocks of other kinds are passed over.
    for (Payload data = blocks.GetData(describe); describe.wDataDescribe != 0; data = blocks.GetData(describe))
        if (describe.wDataDescribe == DTP_USER_NAME)
            takeText(user.szUserName, data);
        else if (describe.wDataDescribe == DTP_USER_FACE_CODE)
            takeText(user.szFaceCode, data);
    CUserManager::instance()->OnAddUserItem(user);
}

// The steps depend on their order: empty the old chair, remove a user who left, update the record,
// fill the new chair, then tell the game. Watching ends early, since it takes no chair.
void CRoom::onUserStatus(Payload payload)
{
    const auto message = payload.leading<UserStatusMessage>();
    if (!message)
        return stage::log("Room::SUB_GR_USER_STATUS %d bytes dropped", payload.size());
    CUserManager* users = CUserManager::instance();
    CTableManager* tables = CTableManager::instance();
    CGameManager* game = CGameManager::instance();
    const std::uint32_t userId = message->dwUserID;
    const std::uint16_t table = message->wTableID, chair = message->wChairID;
    const std::uint8_t status = message->cbUserStatus;

    CMD_GR_UserData* user = users->getUserData(userId);
    // A status does not create a user: it counts only for one added before.
    if (!user)
        return;
    stage::log("User_Status:id=%d Status=%d , chairId = %d, tableId = %d, lasttable = %d", userId, status, chair, table,
               user->wTableID);
    if (!users->getMeUserData())
        return;
    // Copied before OnUpdateUserStatus brings in the new seat, as the later tests need the old
    // one.
    const std::uint16_t lastTable = user->wTableID, lastChair = user->wChairID;
    const std::uint8_t lastStatus = user->cbUserStatus;
    const bool self = users->checkIsSelf(userId);
    // From table 3 chair 1 to table 3 chair 2 is a move; going from ready to playing in the same
    // chair is not.
    const bool moved = table != lastTable || chair != lastChair;

    if (lastTable != INVALID_TABLE && moved)
    {
        CTable* previous = tables->getTable(lastTable);
        if (!previous)
            return;
        // A looker-on does not own the chair he watched, so his leaving must not empty it under
        // the player who sits there.
        if (!is(UserStatus::LookingOn, lastStatus) && previous->getChairInfo(lastChair) != 0)
            previous->setChairInfo(lastChair, 0);
        // Only others are reported here; the own user's moves are told at the end, from his new
        // seat.
        if (!self && lastTable == users->getGlobalTable())
            game->actUserQuitGame(userId, lastChair);
    }
    // Stays behind the block above: someone going from table 3 to no table has his chair emptied
    // and his quit reported before his record goes.
    if (is(UserStatus::Left, status))
        return users->OnRemoveUserItem(userId);

    users->OnUpdateUserStatus(userId, table, chair, static_cast<UserStatus>(status));
    if (is(UserStatus::LookingOn, status))
    {
        CTable* watched = tables->getTable(table);
        // The chair is touched only when it is free or the user's own, as when a seated player
        // turns into a looker-on. Another player's chair keeps its owner.
        if (watched && (watched->getChairInfo(chair) == userId || watched->getChairInfo(chair) == 0))
        {
            watched->setChairInfo(chair, 0);
            game->actUserLookOn(table, chair);
        }
        if (self)
            m_cbNowStatus = UserStatus::LookingOn;
        return;
    }
    if (table != INVALID_TABLE && moved)
    {
        // A free user holds no chair even when the message names a table.
        if (!is(UserStatus::Free, status))
        {
            // The missing chair is caught here so that it is not used as a chair number at the
            // table.
            if (chair == INVALID_CHAIR)
                stage::log("Room::SUB_GR_USER_STATUS user %d at table %d without a chair", userId, table);
            else
                tables->setChairInfo(table, chair, userId);
        }
        if (!self && table == users->getGlobalTable())
            game->actUserEnterGame(userId, table, chair);
    }
    // Runs without a move as well, since getting ready or starting to play happens in the same
    // chair. For another user who has just arrived, the enter event above comes first and the
    // sitting event second.
    if (table != INVALID_TABLE && table == users->getGlobalTable())
        switch (static_cast<UserStatus>(status))
        {
        case UserStatus::Free: game->actUserQuitGame(userId, chair); break;
        case UserStatus::Sitting: game->actUserSitDown(userId, chair); break;
        case UserStatus::Ready: game->actUserReady(userId, chair); break;
        case UserStatus::Playing: game->actUserPlayGame(userId, chair); break;
        case UserStatus::Offline: game->actUserOffLine(userId, chair); break;
        default: break;
        }
    if (self)
    {
        m_cbNowStatus = static_cast<UserStatus>(status);
        // The own user's arrival is told only on a move, so repeated statuses in one seat do not
        // enter the game again. A status without a table raises the quit event.
        if (table != INVALID_TABLE && moved)
        {
            // The current table is set before the event, so listeners already find the new one.
            tables->setCurrTable(table);
            game->actUserEnterGame(userId, table, chair);
        }
        else if (table == INVALID_TABLE)
            game->actUserQuitGame(userId, chair);
    }
}

void CRoom::onUserScore(Payload payload)
{
    const auto message = payload.leading<UserScoreMessage>();
    if (!message)
        return stage::log("Room::SUB_GR_USER_SCORE %d bytes dropped", payload.size());
    CUserManager::instance()->OnUpdateUserScore(message->dwUserID, message->dwReserved, message->UserScore);
}

void CRoom::onSitFailed(Payload payload)
{
    const auto failure = payload.leading<CMD_GR_ErrorCode>();
    if (!failure)
        return stage::log("Room::SUB_GR_SIT_FAILED %d bytes dropped", payload.size());
    stage::log("Room::SUB_GR_SIT_FAILED: %d", failure->wErrorCode);
    // Quick entry goes back to the plaza without a dialog; a player who chose the seat himself
    // gets the dialog and stays in the room.
    if (CUserManager::instance()->isQuickEntry())
    {
        backToPlaza("SUB_GR_SIT_FAILED");
        stage::log("CRoomPlazaModule onConnectRoomFail");
    }
    else
        UIDialog::show("", CLanguageTemplate::instance()->getValue("SitDownError"));
}

bool CRoom::onRequestSitDown(std::uint16_t table, std::uint16_t chair, const std::string& password)
{
    stage::log("onRequestSitDown start");
    stage::log("Room::onRequestSitDown:table=%d,chairID=%d", table, chair);
    const bool sent = sendSeatRequest(SUB_GR_SIT_DOWN, table, chair, password);
    // Nothing is reset unless the request went out, so after a failed send the current table and
    // the game stay as they were.
    if (sent)
    {
        // There may be no current table yet, as before the first seat.
        if (CTable* current = CTableManager::instance()->getCurrTable())
            current->clearTableInfo();
        // The next own seat registers the table's commands again.
        CGameManager::instance()->destroy();
        // The answer takes a round trip, which the table's building need not wait for.
        CGameModule::instance()->prepareTable();
    }
    stage::log("onRequestSitDown end");
    return sent;
}

// Unlike a request to sit, this leaves the current table and the game manager untouched.
bool CRoom::onRequestLookOn(std::uint16_t table, std::uint16_t chair, const std::string& password)
{
    stage::log("Room::onRequestLookOn:table=%d,chairID=%d", table, chair);
    return sendSeatRequest(SUB_GR_LOOK_ON, table, chair, password);
}
