// Friends and chip presents on both game servers, and joining a friend's table: it sends every friend command, keeps
// the three lists that the answers fill and tells the friend screens in the lobby and at the table what came back.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/FriendRecords.h"

#include <cstdint>
#include <map>

/// What the lobby's friend screens hear; the friend module implements it.
class IFriendEvent
{
public:
    virtual void actFriendLoadFinish(std::int32_t count) = 0;
    virtual void actFriendPresendLoadFinish(std::int32_t count) = 0;
    virtual void actFriendGivePresent(std::uint32_t friendId, bool ok) = 0;
    virtual void actFriendDelete(bool ok) = 0;
    virtual void actFriendUnFollow(bool ok) = 0;
    /// The chips are the player's new total, already stored when the present came.
    virtual void actFriendGetPresent(std::uint32_t sender, bool ok, std::int64_t chips) = 0;
    virtual void actFriendJoinGameRly(bool ok, std::int32_t room) = 0;
    virtual void actReducePresentCount(std::int32_t count) = 0;
    /// The waiting presents changed: the top bar's badge follows.
    virtual void actPresentCountChanged() = 0;
    virtual void closeFriendLayer() = 0;

protected:
    ~IFriendEvent() = default;
};

/// What the table's friend screens hear: the player card and the table friend list; the game module implements it.
class ITableFriendEvent
{
public:
    virtual void actFriendIndividualStatus(bool friends, bool followed) = 0;
    virtual void actIndividualAddResult(bool ok) = 0;
    virtual void actIndividualAbolishResult(bool ok) = 0;
    virtual void actFriendListLoadFinish(std::int32_t count) = 0;

protected:
    ~ITableFriendEvent() = default;
};

class CFriendManager final : public Singleton<CFriendManager>, public IMessageObserverBase
{
public:
    using FriendList = std::map<std::uint32_t, CMD_GP_FriendInfo>;
    using PresentList = std::map<std::uint32_t, CMD_GP_FriendPresentInfo>;
    using TableFriendList = std::map<std::uint32_t, CMD_GR_FriendInfo>;

    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;

    /// Who hears the answers; either may be null, and then its answers only fill the lists.
    void setFriendEvent(IFriendEvent* event) { m_pFriendEvent = event; }
    void setTableFriendEvent(ITableFriendEvent* event) { m_pTableEvent = event; }

    bool onRequestFriendInfo(FriendRelation type, std::uint16_t page);
    bool onRequestFriendDel(std::uint32_t friendId);
    bool onRequestFollowDel(std::uint32_t friendId);
    bool onRequestGivePresend(std::uint32_t friendId);
    bool onRequestReceivePresend(std::uint32_t sender);
    bool onRequestReceivePresendInfo();
    bool onRequestFriendFromTable();
    bool onRequestReceiveIndividualReq(std::uint32_t target);
    bool onRequestFollowAdd(std::uint32_t target);
    bool onRequestUnFollow(std::uint32_t target);
    bool onRequestFriendAdd(std::uint32_t target);
    bool onRequestInviteFriendToGame(std::int32_t room, std::uint32_t friendId);
    bool onRequestFriendAddAcc(std::uint32_t requester);
    bool onRequestFriendAddRefuse(std::uint32_t requester);
    bool onRequestRefuseJoinGame(std::uint32_t inviter);
    bool onRequestJoinFriendRoom(std::uint32_t friendId);
    /// Asks the room server for the friend's table (8/5), once the room logon is done.
    bool onRequestJoinGameFriend(std::uint32_t friendId);

    /// A game invitation accepted: joined from the lobby or from the table, whichever is current.
    void actFriendInviteToGame(std::int32_t room, std::uint32_t inviter);
    void joinFriendGameFromPlaza(std::int32_t room, std::uint32_t friendId);
    void joinFriendGameFromTable(std::int32_t room, std::uint32_t friendId);
    /// The friend view's answer to 44/4428.
    void joinFriendRoomFromFriendView(bool ok, std::int32_t room);
    /// One present fewer, after the friend view received one.
    void actReducePresentCount();

    void setPresentCount(std::int32_t count) { m_nPresentCount = count; }
    std::int32_t getPresentCount() const { return m_nPresentCount; }

    /// The friend whose table the last join asked for.
    std::uint32_t getJoinFriendID() const { return m_dwJoinFriendID; }
    void setJoinFriendID(std::uint32_t id) { m_dwJoinFriendID = id; }

    const FriendList& get_m_mpFriendList() const { return m_mpFriendList; }
    const PresentList& get_m_mpPresentList() const { return m_mpPresentList; }
    const TableFriendList& get_m_mpFriendListFromTable() const { return m_mpFriendListFromTable; }
    /// Today's present to the friend is given: his row offers no other.
    void markPresentGiven(std::uint32_t friendId);
    void clearFriendInfo() { m_mpFriendList.clear(); }
    void clearPresentInfo() { m_mpPresentList.clear(); }
    void clearFriendInfoFromTable() { m_mpFriendListFromTable.clear(); }
    /// Forgets everything of the last player, for the next login.
    void clearAll();

    /// Whether the login server's connection is the current one, which picks the form of the commands on both.
    static bool isLoginServerCurrent();

private:
    bool OnSocketFriendInfo(std::uint16_t sub, Payload payload);
    bool OnSocketFriendInfoOnTable(std::uint16_t sub, Payload payload);
    void OnSubReceivePresent(const ReceivePresentResult& result);
    void actFriendJoinGameRlyFromTable(bool ok, std::int32_t room);

    bool sendPair(std::uint16_t main, std::uint16_t sub, std::uint32_t other);
    bool sendBody(std::uint16_t main, std::uint16_t sub, std::uint32_t first, std::uint32_t second, bool named);
    /// The table is left before the friend's room is entered; false when it cannot be.
    bool leaveTable();
    /// The room of the join, if it is listed and the player has chips enough to sit there; otherwise the loading
    /// mask goes, with the not-enough-chips notice when that is why.
    bool canJoin(std::int32_t room);

    FriendList m_mpFriendList;
    PresentList m_mpPresentList;
    TableFriendList m_mpFriendListFromTable;
    std::int32_t m_nPresentCount = 0;
    std::uint32_t m_dwJoinFriendID = 0;
    /// The player whose lists these are.
    std::uint32_t m_dwOwnerID = 0;
    IFriendEvent* m_pFriendEvent = nullptr;
    ITableFriendEvent* m_pTableEvent = nullptr;
};
