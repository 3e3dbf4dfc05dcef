/*
 * Feeds one room raw room-server messages and checks the user records, the chairs and the events
 * told to the game listener. The messages go straight into the room's onUpdate; the room then
 * changes the shared user and table managers and reports through the game manager. A test needs a
 * table list first, then an entering user, then a status, since a status for an unknown user or
 * table is ignored. Events are written down in order, so their sequence is checked too.
 */
#include "LogicLayer/RoomPlazaManager/Room.h"
#include "Classes/ReleaseServices.h"
#include "Data/LogonRecords.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "support/PackedField.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

/// A room with six tables and its users, delivered packets by hand; the table's events are written down.
struct RoomUsers : testing::Test, IGameEvent
{
    RoomUsers()
    {
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        // The player's id must be set before any user enters, because the room treats its own
        // player differently from others.
        CUserManager::instance()->getGlobalUserData().dwUserID = Me;
        CGameManager::instance()->addEventListener(this);
        // Six tables give the numbers 0 to 5; a seat at table 5 is the highest that a test can
        // use.
        tableList(6);
        enter(Me);
    }
    ~RoomUsers() override
    {
        releaseServices();
        // The log is destroyed before the room, being declared after it, so the sink has to go
        // first or a line from the room's end would reach a dead list.
        stage::setLogSink({});
    }

    void actEnterGame(std::uint32_t user, std::uint16_t table, std::uint16_t chair) override
    {
        told.push_back(stage::format("enter %d %d %d", user, table, chair));
    }
    void actUserQuitGame(std::uint32_t user, std::uint16_t chair) override
    {
        told.push_back(stage::format("quit %d %d", user, chair));
    }
    void actUserSitDown(std::uint32_t user, std::uint16_t chair) override
    {
        told.push_back(stage::format("sit %d %d", user, chair));
    }
    void actUserReady(std::uint32_t user, std::uint16_t chair) override
    {
        told.push_back(stage::format("ready %d %d", user, chair));
    }
    void actUserPlayGame(std::uint32_t user, std::uint16_t chair) override
    {
        told.push_back(stage::format("play %d %d", user, chair));
    }
    void actUserOffLine(std::uint32_t user, std::uint16_t chair) override
    {
        told.push_back(stage::format("offline %d %d", user, chair));
    }
    void actUserLookOn(std::uint16_t table, std::uint16_t chair) override
    {
        told.push_back(stage::format("look on %d %d", table, chair));
    }
    void actGameOutLine() override { told.push_back("out"); }
    // The hand's own events do not come from the room.
    void actGameStart() override {}
    void actGameEnd() override {}
    void actSendCard(ChairId, CardKind, std::uint8_t) override {}
    void actUserAddScore(ChairId, std::int64_t) override {}
    void actUserFollowScore(ChairId, std::int64_t) override {}
    void actUserPass(ChairId) override {}
    void actUserShowHand(ChairId, std::int64_t) override {}
    void actUserGiveUp(ChairId) override {}
    void actUserNextRound() override {}
    void actUserGameEndScore(ChairId, std::int64_t, bool, std::uint8_t) override {}
    void setCenterScore(std::int64_t) override {}
    void setDFlag(ChairId) override {}
    void setNextChairPlay() override {}
    void actPopChatContent(std::int32_t, std::int32_t, std::string_view) override {}
    void actEliminateGameEnd(std::int32_t, std::int32_t, std::int32_t) override {}

    // Calls the room directly instead of using the message subject, so a test does not depend on
    // the room being attached there.
    template <WireRecord T>
    void deliver(std::uint16_t main, std::uint16_t sub, const T& record)
    {
        room.onUpdate({main, sub}, Payload::of(record));
    }
    void deliverBytes(std::uint16_t main, std::uint16_t sub, const Bytes& bytes) { room.onUpdate({main, sub}, bytes); }

    // The message is a two-byte count followed by two bytes for each table, all zero. Just the low
    // byte of the count is written, so it must stay below 256. The extra bytes make the length
    // disagree with the count.
    void tableList(std::uint16_t count, std::size_t extra = 0)
    {
        Bytes bytes(2 + 2 * count + extra);
        bytes[0] = static_cast<std::uint8_t>(count);
        deliverBytes(MDM_GR_TABLE_INFO, SUB_GR_TABLE_INFO, bytes);
    }
    void enter(std::uint32_t user)
    {
        CMD_GR_UserData record{};
        record.dwUserID = user;
        // A table without a chair is sent on purpose, to show that the room does not take the seat
        // from this record.
        record.wTableID = 3;
        record.wChairID = INVALID_CHAIR;
        deliver(MDM_GR_USER, SUB_GR_ENTER_GAME, record);
    }
    void status(std::uint32_t user, std::uint16_t table, std::uint16_t chair, UserStatus now)
    {
        deliver(MDM_GR_USER, SUB_GR_USER_STATUS, UserStatusMessage{user, table, chair, static_cast<std::uint8_t>(now)});
    }
    /// Puts a user on a chair without the story.
    void seat(std::uint32_t user, std::uint16_t table, std::uint16_t chair)
    {
        enter(user);
        status(user, table, chair, UserStatus::Sitting);
        // The notes are dropped after seating, so a test that seats several users must do so
        // before the events it wants to check.
        told.clear();
    }
    // The table is not checked for null, so it has to exist in the last table list.
    std::uint32_t chairOf(std::uint16_t table, std::uint16_t chair)
    {
        return CTableManager::instance()->getTable(table)->getChairInfo(chair);
    }

    static constexpr std::uint32_t Me = 500, Other = 77;
    CRoom room{[] {
        tagGameServer server{};
        server.wRoomID = 1201;
        return server;
    }()};
    std::vector<std::string> told, log;
};

TEST_F(RoomUsers, TableListsRebuildTheTablesAndBadOnesChangeNothing)
{
    tableList(3);
    EXPECT_EQ(CTableManager::instance()->getTableCount(), 3u);
    tableList(3, 1);
    // The length of 8 bytes would suit three tables, but the count says 2. The count must match
    // the length exactly, and the tables stay as they were.
    tableList(2, 2);
    EXPECT_EQ(CTableManager::instance()->getTableCount(), 3u);

    // With three tables, number 5 is out of range: the status is logged and dropped.
    deliver(MDM_GR_TABLE_INFO, SUB_GR_TABLE_STATUS, CMD_GR_TableStatus{5, {1, 1}});
    EXPECT_THAT(log, testing::Contains("TableID超过桌子数量"));
    EXPECT_EQ(CTableManager::instance()->getTable(INVALID_TABLE), nullptr);
}

TEST_F(RoomUsers, AnEnteringUserHasNoSeatUntilTheStatusSaysSo)
{
    enter(Other);
    // The record named table 3, yet the user is stored without a table.
    EXPECT_EQ(copied(CUserManager::instance()->getUserData(Other)->wTableID), INVALID_TABLE);
    // 117 bytes are too few for the user record, so the list still holds just the player and the
    // other user.
    deliverBytes(MDM_GR_USER, SUB_GR_ENTER_GAME, Bytes(117));
    EXPECT_EQ(CUserManager::instance()->getUserDataList().size(), 2u);
}

TEST_F(RoomUsers, AnotherUserSittingAtThePlayersTableIsToldAsEnterAndSit)
{
    seat(Me, 4, 1);
    enter(Other);
    // Another user's arrival is told as enter before sit. For the player's own seat the order is
    // the reverse.
    status(Other, 4, 6, UserStatus::Sitting);
    EXPECT_EQ(chairOf(4, 6), Other);
    EXPECT_THAT(told, ElementsAre("enter 77 4 6", "sit 77 6"));

    told.clear();
    status(Other, 4, 6, UserStatus::Ready);
    status(Other, 4, 6, UserStatus::Playing);
    status(Other, 4, 6, UserStatus::Offline);
    EXPECT_THAT(told, ElementsAre("ready 77 6", "play 77 6", "offline 77 6"));
}

TEST_F(RoomUsers, StandingUpFreesTheChairAndIsToldOnce)
{
    seat(Me, 4, 1);
    seat(Other, 4, 3);
    // The message no longer names a seat, so the chair in the quit event must come from the record
    // held before it is overwritten.
    status(Other, INVALID_TABLE, INVALID_CHAIR, UserStatus::Free);
    EXPECT_EQ(chairOf(4, 3), 0u);
    EXPECT_THAT(told, ElementsAre("quit 77 3"));

    seat(Other, 4, 3);
    // A free status that still names the same seat is told as a quit, but the chair stays taken,
    // because chairs are freed on a change of seat.
    status(Other, 4, 3, UserStatus::Free);
    EXPECT_EQ(chairOf(4, 3), Other) << "same seat: no chair is freed";
    EXPECT_THAT(told, ElementsAre("quit 77 3"));
}

TEST_F(RoomUsers, ThePlayersOwnSeatStartsTheTable)
{
    seat(Other, 2, 0);
    // The player's own sitting makes table 2 the current table, although nothing else in this test
    // has selected one.
    status(Me, 2, 5, UserStatus::Sitting);
    EXPECT_EQ(CTableManager::instance()->getCurrTable(), CTableManager::instance()->getTable(2));
    EXPECT_EQ(room.getNowStatus(), UserStatus::Sitting);
    EXPECT_THAT(told, ElementsAre("sit 500 5", "enter 500 2 5"));

    told.clear();
    status(Me, INVALID_TABLE, INVALID_CHAIR, UserStatus::Free);
    // For the player's own quit the chair told is the new one, 65535 or INVALID_CHAIR, while for
    // another user it is the chair that was left.
    EXPECT_THAT(told, ElementsAre("quit 500 65535"));
}

TEST_F(RoomUsers, LookingOnKeepsThePlayerOffTheChairs)
{
    seat(Other, 1, 2);
    // The listener is told to look on at chair 4, but the chair itself stays 0, so a watcher never
    // appears as seated.
    status(Me, 1, 4, UserStatus::LookingOn);
    EXPECT_EQ(chairOf(1, 4), 0u);
    EXPECT_EQ(room.getNowStatus(), UserStatus::LookingOn);
    EXPECT_THAT(told, ElementsAre("look on 1 4"));
    // Watching from a chair that someone holds must not clear it: a chair is given up only by the
    // user recorded on it.
    status(Me, 1, 2, UserStatus::LookingOn);
    EXPECT_EQ(chairOf(1, 2), Other) << "another user's chair stays";
}

TEST_F(RoomUsers, AStatusFromATableThatIsGoneChangesNothing)
{
    seat(Other, 5, 5);
    // The new list has tables 0 to 2, while the other user's record still says table 5. The old
    // seat can no longer be found, so the later status is refused as a whole, even though table 1
    // exists.
    tableList(3);
    status(Other, 1, 1, UserStatus::Sitting);
    EXPECT_EQ(copied(CUserManager::instance()->getUserData(Other)->wTableID), 5);
    EXPECT_TRUE(told.empty());
}

TEST_F(RoomUsers, LeavingTheRoomRemovesTheUserWhereverTheUserSat)
{
    seat(Me, 1, 1);
    seat(Other, 5, 5);
    // Leaving frees the chair and removes the record at any table, but events are told just for
    // the table where the player sits, here table 1.
    status(Other, INVALID_TABLE, INVALID_CHAIR, UserStatus::Left);
    EXPECT_EQ(CUserManager::instance()->getUserData(Other), nullptr);
    EXPECT_EQ(chairOf(5, 5), 0u);
    EXPECT_TRUE(told.empty()) << "not the player's table";
}

TEST_F(RoomUsers, UnknownUsersAndShortMessagesAreIgnored)
{
    // This user never entered, so the status has no record to change and must not create one.
    status(Other, 1, 1, UserStatus::Sitting);
    // User, table and chair alone fill eight bytes, so the status itself is missing.
    deliverBytes(MDM_GR_USER, SUB_GR_USER_STATUS, Bytes(8));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(CUserManager::instance()->getUserDataList().size(), 1u);
}

TEST_F(RoomUsers, ASitDownThatCannotBeSentChangesNothing)
{
    seat(Me, 1, 1);
    CTableManager::instance()->setCurrTable(1);
    CGameManager::instance()->init();
    // Without a connection the request cannot be sent. The player must keep chair 1 at table 1,
    // since giving it up before a successful send would leave the client without a seat that the
    // server still holds.
    EXPECT_FALSE(room.onRequestSitDown(0, 0, ""));
    EXPECT_EQ(chairOf(1, 1), Me);
    EXPECT_THAT(log, testing::Contains("Room::onRequestSitDown:table=0,chairID=0"));
}

}

namespace
{

TEST_F(RoomUsers, AUserWhoComesTheOlderWayIsAddedWithTheNameThatFits)
{
    // The older message has a fixed head of 182 bytes followed by optional fields. The user id
    // starts at byte 2; its other bytes are zero, so writing 77 into the lowest one is enough.
    Bytes bytes(182);
    bytes[2] = Other;
    bytes[61] = 4; // table, which waits for the status message
    const std::string name = "Ann";
    auto append = [&](std::uint16_t kind, const std::string& text) {
        // Each field is a two-byte size, a two-byte kind, both low byte first, then the text with
        // its closing zero. "Ann" therefore has size 4.
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(text.size() + 1), 0, static_cast<std::uint8_t>(kind),
                                   static_cast<std::uint8_t>(kind >> 8)});
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    };
    // The face code that is too long stands before the name, so finding "Ann" proves that the
    // reader skips it by its size and carries on.
    append(12, std::string(40, 'f'));
    append(DTP_USER_NAME, name);
    room.OnSUB_GR_USER_COME(Payload(bytes));
    const CMD_GR_UserData* user = CUserManager::instance()->getUserData(Other);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(fieldText(user->szUserName), "Ann");
    EXPECT_EQ(fieldText(user->szFaceCode), "") << "a face code too long for its field is left out";
    EXPECT_EQ(copied(user->wTableID), INVALID_TABLE);
    // One byte less than the fixed head, so nothing is read and the user list stays at two.
    room.OnSUB_GR_USER_COME(Payload(Bytes(181)));
    EXPECT_EQ(CUserManager::instance()->getUserDataList().size(), 2u);
}

}
