/*
 * Sends the friend, follow, present and join requests, turns the answers into lists and listener
 * calls, and takes the player into a friend's room. Answers under the login server's main go to
 * m_pFriendEvent, those under the room server's to m_pTableEvent, except that a join result from
 * the room server is acted on here. Some requests exist on both servers, and isLoginServerCurrent
 * picks the command pair. init has to run after a logon, since it compares the user with the owner
 * of the lists. A join first tests room and chips, then leaves the table if there is one, then
 * sets the quick-enter flag and moves on.
 */
#include "LogicLayer/FriendManager/FriendManager.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "Data/LogonRecords.h"
#include "Data/RoomRecords.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/MyServerList.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Log.h>

#include <array>

namespace
{

// A pair listed here also needs its case in OnSocketFriendInfo or OnSocketFriendInfoOnTable. init
// and destroy use the same array, so what one registers the other removes.
constexpr std::array<CMD_Command, 12> Commands{{
    {MDM_GP_USER, SUB_GP_FRIEND_LIST},
    {MDM_GP_USER, SUB_GP_FRIEND_DELETE_RESULT},
    {MDM_GP_USER, SUB_GP_FOLLOW_DELETE_RESULT},
    {MDM_GP_USER, SUB_GP_GIVE_PRESENT_RESULT},
    {MDM_GP_USER, SUB_GP_RECEIVE_PRESENT_RESULT},
    {MDM_GP_USER, SUB_GP_PRESENT_LIST},
    {MDM_GP_USER, SUB_GP_JOIN_FRIEND_ROOM_RESULT},
    {MDM_GR_USER, SUB_GR_INDIVIDUAL_STATUS},
    {MDM_GR_USER, SUB_GR_FOLLOW_ADD_RESULT},
    {MDM_GR_USER, SUB_GR_UNFOLLOW_RESULT},
    {MDM_GR_USER, SUB_GR_TABLE_FRIEND_LIST},
    {MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM},
}};
// Stays on the bus after destroy, so that an answer that comes late still finds the manager.
constexpr CMD_Command KeptCommand{MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM_RESULT};

CUserManager* users()
{
    return CUserManager::instance();
}

// Read afresh for each request, so the id is that of the user logged on at that moment.
std::uint32_t me()
{
    return users()->getGlobalUserID();
}

/// Fills a list from an answer of whole records; placeholders and repeated users are left out. The count of the last
/// record is what the list's owner is told, or nothing for an empty answer.
template <class Record, class List>
std::optional<std::optional<std::int32_t>> fillList(List& list, Payload payload, const char* check)
{
    // Tested before the list is cleared: an answer that is not a whole number of records leaves
    // the old list in place.
    const auto records = payload.array<Record>();
    if (!records)
    {
        stage::log("CFriendManager::fillList %s failed", check);
        return std::nullopt;
    }
    list.clear();
    // The braces make a copy of the id, because a packed field cannot be bound to the reference
    // that emplace takes. A lone record with count 0 leaves the list empty.
    for (const Record& record : *records)
        if (record.wCount != 0)
            list.emplace(std::uint32_t{record.dwUserID}, record);
    // The result has two levels: no outer value means a broken answer, an outer value holding
    // nothing means a valid but empty one. Returning std::nullopt here would turn the second into
    // the first.
    if (records->empty())
        return std::optional<std::int32_t>{};
    // Taken from the records and not from the list, since the last record may have been left out
    // of it.
    const std::int32_t last = records->back().wCount;
    return std::optional(last);
}

/// A fixed answer's record, or a log line when the answer is short.
template <class Record>
std::optional<Record> answerOf(Payload payload, std::uint16_t sub)
{
    // Only the start has to fit: an answer longer than the record is accepted and its extra bytes
    // are ignored.
    const auto record = payload.leading<Record>();
    if (!record)
        stage::log("CFriendManager answer %d too short: %zu", sub, payload.size());
    return record;
}

}

// For the same user again, the lists are kept and only the registration is repeated.
void CFriendManager::init()
{
    // Another player logged on: nothing of the last one's lists may show. His waiting presents came with the logon.
    if (m_dwOwnerID != me())
    {
        // clearAll zeroes the count, so it is set aside and put back: 4 waiting presents are still
        // 4 when the lists are empty.
        const std::int32_t presents = m_nPresentCount;
        clearAll();
        m_nPresentCount = presents;
        m_dwOwnerID = me();
    }
    CMessageSubject::instance()->RegObserver(Commands, this);
    CMessageSubject::instance()->RegObserver(KeptCommand.wMainCmdID, KeptCommand.wSubCmdID, this);
}

// The lists and m_dwOwnerID stay, which lets a later init see whether the same user is back.
void CFriendManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

// Does not touch m_dwOwnerID; init sets that itself after the call.
void CFriendManager::clearAll()
{
    m_mpFriendList.clear();
    m_mpPresentList.clear();
    m_mpFriendListFromTable.clear();
    m_nPresentCount = 0;
    m_dwJoinFriendID = 0;
}

// Changes the local copy only and sends nothing; the next friend list replaces it. An unknown id
// is ignored, and find is used so that no entry is created for it.
void CFriendManager::markPresentGiven(std::uint32_t friendId)
{
    if (const auto found = m_mpFriendList.find(friendId); found != m_mpFriendList.end())
        found->second.dwCanGive = 0;
}

// The handlers' results are not passed on: the bus gets true even for an answer that was too
// short.
bool CFriendManager::onUpdate(CMD_Command command, Payload payload)
{
    if (command.wMainCmdID == MDM_GR_USER)
        OnSocketFriendInfoOnTable(command.wSubCmdID, payload);
    else if (command.wMainCmdID == MDM_GP_USER)
        OnSocketFriendInfo(command.wSubCmdID, payload);
    return true;
}

// Compares the socket manager's tag for the login server's address with the tag of the current
// connection. Requests that both servers know use this to choose their main and sub.
bool CFriendManager::isLoginServerCurrent()
{
    const MyServerList* servers = MyServerList::instance();
    const CSocketManager* sockets = CSocketManager::instance();
    return sockets->getTag(servers->getLoginServerIP(), servers->getLoginServerPort()) == sockets->getCurrentTag();
}

// The player's own id comes first in the record, the other user's second.
bool CFriendManager::sendPair(std::uint16_t main, std::uint16_t sub, std::uint32_t other)
{
    return CSocketManager::instance()->sendData(main, sub, Payload::of(FriendPairRequest{me(), other}));
}

// The order of the two ids is the caller's affair and differs between requests. With named false
// the name field stays all zeros.
bool CFriendManager::sendBody(std::uint16_t main, std::uint16_t sub, std::uint32_t first, std::uint32_t second,
                              bool named)
{
    FriendRequestBody body{};
    if (named)
        setFieldText(body.szName, fieldText(users()->getGlobalUserData().szName));
    body.dwFirstID = first;
    body.dwSecondID = second;
    return CSocketManager::instance()->sendData(main, sub, Payload::of(body));
}

// The answer replaces the whole friend list, so pages and relations are not gathered: a second
// page takes the place of the first.
bool CFriendManager::onRequestFriendInfo(FriendRelation type, std::uint16_t page)
{
    const FriendListRequest request{me(), static_cast<std::uint16_t>(type), page};
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_FRIEND_LIST_REQUEST, Payload::of(request));
}

bool CFriendManager::onRequestFriendDel(std::uint32_t friendId)
{
    return sendPair(MDM_GP_USER, SUB_GP_FRIEND_DELETE, friendId);
}

// This result reaches m_pFriendEvent as actFriendUnFollow, while that of onRequestUnFollow goes to
// the table listener as actIndividualAbolishResult.
bool CFriendManager::onRequestFollowDel(std::uint32_t friendId)
{
    return sendPair(MDM_GP_USER, SUB_GP_FOLLOW_DELETE, friendId);
}

bool CFriendManager::onRequestGivePresend(std::uint32_t friendId)
{
    return sendPair(MDM_GP_USER, SUB_GP_GIVE_PRESENT, friendId);
}

bool CFriendManager::onRequestReceivePresend(std::uint32_t sender)
{
    return sendPair(MDM_GP_USER, SUB_GP_RECEIVE_PRESENT, sender);
}

bool CFriendManager::onRequestReceivePresendInfo()
{
    // The payload is a view of the temporary that me returns, which lives until the end of this
    // statement. It must not be stored in a variable first and sent later.
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_PRESENT_LIST_REQUEST, Payload::of(me()));
}

bool CFriendManager::onRequestFriendFromTable()
{
    return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_TABLE_FRIEND_REQUEST, Payload::of(me()));
}

bool CFriendManager::onRequestReceiveIndividualReq(std::uint32_t target)
{
    return sendPair(MDM_GR_USER, SUB_GR_INDIVIDUAL_QUERY, target);
}

bool CFriendManager::onRequestFollowAdd(std::uint32_t target)
{
    return sendPair(MDM_GR_USER, SUB_GR_FOLLOW_ADD, target);
}

bool CFriendManager::onRequestUnFollow(std::uint32_t target)
{
    return sendPair(MDM_GR_USER, SUB_GR_UNFOLLOW, target);
}

bool CFriendManager::onRequestFriendAdd(std::uint32_t target)
{
    // The room server knows the asker's name: the request from the table carries none.
    return sendBody(MDM_GR_USER, SUB_GR_FRIEND_ADD, me(), target, false);
}

bool CFriendManager::onRequestInviteFriendToGame(std::int32_t room, std::uint32_t friendId)
{
    FriendInviteRequest invite{};
    invite.dwUserID = me();
    invite.dwFriendID = friendId;
    // The field has 16 bits, so only a room id from 0 to 65535 arrives unchanged.
    invite.wRoomID = static_cast<std::uint16_t>(room);
    setFieldText(invite.szName, fieldText(users()->getGlobalUserData().szName));
    return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_INVITE_FRIEND, Payload::of(invite));
}

// The requester goes first and the player second, on either server; onRequestFriendAddRefuse does
// the same.
bool CFriendManager::onRequestFriendAddAcc(std::uint32_t requester)
{
    const bool login = isLoginServerCurrent();
    return sendBody(login ? MDM_GP_USER : MDM_GR_USER, login ? SUB_GP_FRIEND_ADD_ACCEPT : SUB_GR_FRIEND_ADD_ACCEPT,
                    requester, me(), true);
}

bool CFriendManager::onRequestFriendAddRefuse(std::uint32_t requester)
{
    const bool login = isLoginServerCurrent();
    return sendBody(login ? MDM_GP_USER : MDM_GR_USER, login ? SUB_GP_FRIEND_ADD_REFUSE : SUB_GR_FRIEND_ADD_REFUSE,
                    requester, me(), true);
}

// Here the player's own id goes first and the inviter's second, the reverse of the answers to a
// friend request.
bool CFriendManager::onRequestRefuseJoinGame(std::uint32_t inviter)
{
    const bool login = isLoginServerCurrent();
    return sendBody(login ? MDM_GP_USER : MDM_GR_USER, login ? SUB_GP_REFUSE_JOIN_GAME : SUB_GR_REFUSE_JOIN_GAME, me(),
                    inviter, true);
}

// The server chosen also decides who handles the result: from the login server it goes to the
// friend listener, from the room server to actFriendJoinGameRlyFromTable.
bool CFriendManager::onRequestJoinFriendRoom(std::uint32_t friendId)
{
    const bool login = isLoginServerCurrent();
    return sendPair(login ? MDM_GP_USER : MDM_GR_USER, login ? SUB_GP_JOIN_FRIEND_ROOM : SUB_GR_JOIN_FRIEND_ROOM,
                    friendId);
}

bool CFriendManager::onRequestJoinGameFriend(std::uint32_t friendId)
{
    // The body is the friend's id alone, without the player's own.
    return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_JOIN_FRIEND_TABLE, Payload::of(friendId));
}

bool CFriendManager::OnSocketFriendInfo(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GP_FRIEND_LIST: {
        const auto count =
            fillList<CMD_GP_FriendInfo>(m_mpFriendList, payload, "wDataSize%sizeof(CMD_GP_FriendInfo)==0");
        if (!count)
            return false;
        // An empty answer is told as 0.
        if (m_pFriendEvent)
            m_pFriendEvent->actFriendLoadFinish(count->value_or(0));
        return true;
    }
    case SUB_GP_PRESENT_LIST: {
        stage::log("CMD_GP_FriendPresentInfo.size = %d", static_cast<int>(sizeof(CMD_GP_FriendPresentInfo)));
        const auto count = fillList<CMD_GP_FriendPresentInfo>(m_mpPresentList, payload,
                                                              "wDataSize%sizeof(CMD_GP_FriendPresentInfo)==0");
        if (!count)
            return false;
        // Unlike the friend list, an empty answer keeps the count known so far. It is stored
        // before the listener is called, so both calls find the new value.
        m_nPresentCount = count->value_or(m_nPresentCount);
        if (m_pFriendEvent)
        {
            m_pFriendEvent->actFriendPresendLoadFinish(m_nPresentCount);
            m_pFriendEvent->actPresentCountChanged();
        }
        return true;
    }
    case SUB_GP_FRIEND_DELETE_RESULT:
    case SUB_GP_FOLLOW_DELETE_RESULT: {
        const auto result = answerOf<FriendResult>(payload, sub);
        if (!result)
            return false;
        // Both subs carry the same record, so the sub alone decides which call is made.
        if (m_pFriendEvent && sub == SUB_GP_FRIEND_DELETE_RESULT)
            m_pFriendEvent->actFriendDelete(result->dwResult != 0);
        else if (m_pFriendEvent)
            m_pFriendEvent->actFriendUnFollow(result->dwResult != 0);
        return true;
    }
    case SUB_GP_GIVE_PRESENT_RESULT: {
        const auto result = answerOf<GivePresentResult>(payload, sub);
        if (result && m_pFriendEvent)
            m_pFriendEvent->actFriendGivePresent(result->dwFriendID, result->dwResult != 0);
        // Says whether the answer could be read, not whether the present was given, and does not
        // depend on a listener being there.
        return result.has_value();
    }
    case SUB_GP_RECEIVE_PRESENT_RESULT: {
        const auto result = answerOf<ReceivePresentResult>(payload, sub);
        if (result)
            OnSubReceivePresent(*result);
        return result.has_value();
    }
    case SUB_GP_JOIN_FRIEND_ROOM_RESULT: {
        const auto result = answerOf<JoinFriendRoomResult>(payload, sub);
        // Nothing is joined here: the listener gets the result and the room, the same two values
        // that joinFriendRoomFromFriendView takes.
        if (result && m_pFriendEvent)
            m_pFriendEvent->actFriendJoinGameRly(result->dwResult != 0, result->wRoomID);
        return result.has_value();
    }
    default: return false;
    }
}

bool CFriendManager::OnSocketFriendInfoOnTable(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GR_TABLE_FRIEND_LIST: {
        const auto count =
            fillList<CMD_GR_FriendInfo>(m_mpFriendListFromTable, payload, "wDataSize%sizeof(CMD_GR_FriendInfo)==0");
        if (!count)
            return false;
        stage::log("CMD_GR_FriendInfo.size = %d", static_cast<int>(sizeof(CMD_GR_FriendInfo)));
        if (m_pTableEvent)
            m_pTableEvent->actFriendListLoadFinish(count->value_or(0));
        return true;
    }
    case SUB_GR_INDIVIDUAL_STATUS: {
        const auto status = answerOf<IndividualStatus>(payload, sub);
        if (status && m_pTableEvent)
            m_pTableEvent->actFriendIndividualStatus(status->dwIsFriend != 0, status->dwIsFollowed != 0);
        return status.has_value();
    }
    case SUB_GR_FOLLOW_ADD_RESULT:
    case SUB_GR_UNFOLLOW_RESULT: {
        const auto result = answerOf<FriendResult>(payload, sub);
        if (!result)
            return false;
        // As with the deletions, one record serves two subs. Without a listener the result is
        // dropped, yet the answer counts as handled.
        if (m_pTableEvent && sub == SUB_GR_FOLLOW_ADD_RESULT)
            m_pTableEvent->actIndividualAddResult(result->dwResult != 0);
        else if (m_pTableEvent)
            m_pTableEvent->actIndividualAbolishResult(result->dwResult != 0);
        return true;
    }
    case SUB_GR_JOIN_FRIEND_ROOM_RESULT: {
        const auto result = answerOf<JoinFriendRoomResult>(payload, sub);
        // Goes straight to the join and needs no listener.
        if (result)
            actFriendJoinGameRlyFromTable(result->dwResult != 0, result->wRoomID);
        return result.has_value();
    }
    default:
        // 8/613 comes back as the room server's echo and means nothing here.
        return false;
    }
}

void CFriendManager::OnSubReceivePresent(const ReceivePresentResult& result)
{
    const bool ok = result.dwResult != 0;
    // A refused present leaves the chips alone: the total that comes with it is not the player's.
    if (ok)
        users()->updateUserLscore(static_cast<std::int32_t>(result.lScore));
    // Told after the update, so the total passed is the new one for a present received and the
    // unchanged one for a refusal.
    if (m_pFriendEvent)
        m_pFriendEvent->actFriendGetPresent(result.dwSenderID, ok, users()->getGlobalUserData().lScore);
}

// The count never drops below zero here. From 1 it goes to 0 and the listener is told; a further
// call does nothing and tells nobody.
void CFriendManager::actReducePresentCount()
{
    if (m_nPresentCount <= 0)
        return;
    --m_nPresentCount;
    if (m_pFriendEvent)
    {
        m_pFriendEvent->actReducePresentCount(m_nPresentCount);
        m_pFriendEvent->actPresentCountChanged();
    }
}

// Takes the loading display down itself on both failures, so callers simply return. Only a lack of
// chips is explained to the player by a dialog.
bool CFriendManager::canJoin(std::int32_t room)
{
    const CRoom* target = CRoomPlazaManager::instance()->getRoom(room);
    if (!target)
    {
        CUIModule::instance()->HideLoading(0);
        return false;
    }
    const auto chips = static_cast<std::int32_t>(users()->getGlobalUserData().lScore);
    // The minimum itself is enough: for a minimum of 1000, a player with 1000 chips may enter and
    // one with 999 may not.
    if (chips < static_cast<std::int32_t>(target->getGameServer().lMinEnterScore))
    {
        CUIModule::instance()->HideLoading(0);
        UIDialog::show("", CLanguageTemplate::instance()->getValue("msgbox_7"));
        return false;
    }
    return true;
}

// A player in a running hand asks to leave, any other asks to exit, also when there is no current
// room. Both callers give up the join when this returns false.
bool CFriendManager::leaveTable()
{
    const CRoom* current = CRoomPlazaManager::instance()->getCurRoom();
    if (current && current->getNowStatus() == UserStatus::Playing)
        return CGameManager::instance()->onRequestLeave();
    return CGameManager::instance()->onRequestExit();
}

void CFriendManager::joinFriendRoomFromFriendView(bool ok, std::int32_t room)
{
    if (!ok)
    {
        CUIModule::instance()->HideLoading(0);
        return;
    }
    if (!canJoin(room))
        return;
    // The flag and the room id are set before the state changes, so they are already in place when
    // the new state starts. Unlike the two invitation paths, this one does not set
    // m_dwJoinFriendID.
    users()->setQuickEnterFlag(QuickEnter::FriendFromFriendView);
    CRoomPlazaManager::instance()->setRandomRoomId(room);
    if (m_pFriendEvent)
        m_pFriendEvent->closeFriendLayer();
    CGameStateManager* states = CGameStateManager::instance();
    states->changeState(states->GetGameState());
}

void CFriendManager::actFriendJoinGameRlyFromTable(bool ok, std::int32_t room)
{
    if (!ok)
    {
        CUIModule::instance()->HideLoading(0);
        return;
    }
    // Without a current room there is no table to leave, so the join ends before anything is
    // changed.
    if (!CRoomPlazaManager::instance()->getCurRoom())
    {
        CUIModule::instance()->HideLoading(0);
        stage::log("CChangeview::onClickReturnToRoom is NULL");
        return;
    }
    // The room and the chips are tested first: a join that cannot happen must not cost the player his seat.
    if (!canJoin(room) || !leaveTable())
        return;
    // Set only once the leave request has gone through, so a failed attempt does not mark the
    // player as following a friend.
    users()->setQuickEnterFlag(QuickEnter::FriendFromTable);
    CRoomPlazaManager::instance()->onRequestEnterRoom(room);
}

// The connection in use tells where the player is: with the login server he is taken to the game
// state, otherwise he has to give up his table first.
void CFriendManager::actFriendInviteToGame(std::int32_t room, std::uint32_t inviter)
{
    if (isLoginServerCurrent())
        joinFriendGameFromPlaza(room, inviter);
    else
        joinFriendGameFromTable(room, inviter);
}

void CFriendManager::joinFriendGameFromPlaza(std::int32_t room, std::uint32_t friendId)
{
    if (!canJoin(room))
        return;
    // Stored after the test, so an invitation that cannot be followed leaves the previous id
    // untouched.
    m_dwJoinFriendID = friendId;
    users()->setQuickEnterFlag(QuickEnter::FriendFromLobby);
    CRoomPlazaManager::instance()->setRandomRoomId(room);
    if (m_pFriendEvent)
        m_pFriendEvent->closeFriendLayer();
    CGameStateManager* states = CGameStateManager::instance();
    states->changeState(states->GetGameState());
}

void CFriendManager::joinFriendGameFromTable(std::int32_t room, std::uint32_t friendId)
{
    if (!CRoomPlazaManager::instance()->getCurRoom())
    {
        stage::log("CChangeview::onClickReturnToRoom is NULL");
        CUIModule::instance()->HideLoading(0);
        return;
    }
    // The inviter may already sit in one of the chairs 0 to 7 of this table. Without this test the
    // player would leave the very table that he shares with him. With no current table the search
    // is skipped.
    if (const CTable* table = CTableManager::instance()->getCurrTable())
        for (std::uint16_t chair = 0; chair < MAX_CHAIR; ++chair)
            if (table->getChairInfo(chair) == friendId)
            {
                CUIModule::instance()->HideLoading(0);
                return;
            }
    // The order matters: leaveTable runs only if canJoin has passed.
    if (!canJoin(room) || !leaveTable())
        return;
    // The friend's id and the flag are recorded before the request to enter goes out, so they are
    // there when its answer arrives.
    m_dwJoinFriendID = friendId;
    users()->setQuickEnterFlag(QuickEnter::FriendFromTable);
    CRoomPlazaManager::instance()->onRequestEnterRoom(room);
}
