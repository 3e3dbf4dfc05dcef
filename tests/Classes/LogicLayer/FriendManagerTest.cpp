/*
 * Tests the friend manager between its two ends: server answers are handed in through the message
 * subject, the callbacks to the screens are written into told, and its requests are read back as
 * packets from loopback peers. The login server and the room server have their own forms of the
 * friend commands, and the current connection decides which one goes out, so some tests switch
 * connections first. The managers are shared singletons that the fixture sets up and releases
 * around each test. Tests compare stored state as well as callbacks, because some answers must
 * change nothing or tell nobody.
 */
#include "Classes/ComLayer/LoopbackPeer.h"
#include "Classes/Data/RecordBytes.h"
#include "Classes/ReleaseServices.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "ScreenProbe.h"
#include "ServerParams.h"
#include "support/PackedField.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

#include <cstring>

namespace
{

using loopback::Bytes;
using testing::ElementsAre;

// The count travels inside each record, so a test can announce a number that differs from how many
// records it sends.
CMD_GP_FriendInfo friendRecord(std::uint32_t user, std::uint16_t count, const char* name = "f")
{
    CMD_GP_FriendInfo record{};
    setFieldText(record.szName, name);
    record.dwUserID = user;
    record.wCount = count;
    return record;
}

/// The friend manager on a loopback login server, with a room server to switch to; what the screens are told is
/// written down.
struct Friends : testing::Test, IFriendEvent, ITableFriendEvent, IUserEvent
{
    // The sink comes first to catch lines logged during init, and the server parameters name the
    // loopback port before the connection is made. The manager's init runs before the player's id
    // is set to Me, which matters to a test that calls init again.
    Friends()
    {
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        states->init();
        useServerParams(login.port(), "role");
        manager->init();
        manager->setFriendEvent(this);
        manager->setTableFriendEvent(this);
        CUserManager::instance()->addEventListener(this);
        GlobalUserData& self = CUserManager::instance()->getGlobalUserData();
        self.dwUserID = Me;
        setFieldText(self.szName, "Me");
        CSocketManager::instance()->connectServerNew("127.0.0.1", login.port());
        CSocketManager::instance()->onRecvData();
        loginPeer = std::make_unique<loopback::Peer>(login.accept());
    }
    ~Friends() override
    {
        // The managers were given this object as their listener, so they are released while it is
        // still whole. The sink is cleared last because it writes to log.
        releaseServices();
        stage::setLogSink({});
    }

    // Each recording callback adds one line with its arguments, so comparing told checks the order
    // and number of events as well as their content.
    void actFriendLoadFinish(std::int32_t count) override { told.push_back(stage::format("friends %d", count)); }
    void actFriendPresendLoadFinish(std::int32_t count) override
    {
        told.push_back(stage::format("presents %d", count));
    }
    void actFriendGivePresent(std::uint32_t user, bool ok) override
    {
        told.push_back(stage::format("given %d %d", user, ok));
    }
    void actFriendDelete(bool ok) override { told.push_back(stage::format("deleted %d", ok)); }
    void actFriendUnFollow(bool ok) override { told.push_back(stage::format("unfollowed %d", ok)); }
    void actFriendGetPresent(std::uint32_t sender, bool ok, std::int64_t chips) override
    {
        told.push_back(stage::format("got %d %d %lld", sender, ok, static_cast<long long>(chips)));
    }
    void actFriendJoinGameRly(bool ok, std::int32_t room) override
    {
        told.push_back(stage::format("join %d %d", ok, room));
    }
    void actReducePresentCount(std::int32_t count) override { told.push_back(stage::format("fewer %d", count)); }
    void actPresentCountChanged() override { told.push_back("badge"); }
    void closeFriendLayer() override { told.push_back("closed"); }
    void actFriendIndividualStatus(bool friends, bool followed) override
    {
        told.push_back(stage::format("status %d %d", friends, followed));
    }
    void actIndividualAddResult(bool ok) override { told.push_back(stage::format("followed %d", ok)); }
    void actIndividualAbolishResult(bool ok) override { told.push_back(stage::format("abolished %d", ok)); }
    void actFriendListLoadFinish(std::int32_t count) override
    {
        told.push_back(stage::format("table friends %d", count));
    }
    void updateUserLscore(std::int64_t chips) override
    {
        told.push_back(stage::format("chips %lld", static_cast<long long>(chips)));
    }
    // These callbacks leave no line, so changes to gender, face, name or the other money do not
    // show up in told.
    void updateUserGender(std::int32_t) override {}
    void updateUserFaceId(std::int32_t) override {}
    void updateUserName(const char*) override {}
    void updateUserTavoMoney(std::int32_t) override {}

    // Goes past the sockets: the payload is handed straight to the subject, so a test can check
    // the effect right after the call.
    void answer(std::uint16_t main, std::uint16_t sub, const Bytes& payload)
    {
        CMessageSubject::instance()->OnMessage({main, sub}, Payload(payload));
    }

    /// The next friend command that the peer received; the logon that the connection starts with is passed over.
    static loopback::Packet nextCommand(loopback::Peer& peer)
    {
        loopback::Packet packet = peer.receive();
        while (packet.command.wMainCmdID == MDM_GP_LOGON)
            packet = peer.receive();
        return packet;
    }

    /// Makes the room server the current connection, as entering a room does.
    void switchToRoom()
    {
        CSocketManager::instance()->reConnectNew("127.0.0.1", roomServer.port());
        CSocketManager::instance()->onRecvData();
        roomPeer = std::make_unique<loopback::Peer>(roomServer.accept());
    }

    /// A room list of the friend's room, whose minimum is 1000 chips, and the player in a room on the room server.
    void seatedInARoom()
    {
        // Both rooms share the port of the one listener and differ only in their id, so entering
        // either of them leads to roomServer.
        tagGameServer rooms[2]{};
        for (tagGameServer& listed : rooms)
        {
            listed.wServerPort = roomServer.port();
            listed.wOpenFlag = 1;
            listed.lMinEnterScore = 1000;
        }
        rooms[0].wRoomID = CurrentRoom;
        rooms[1].wRoomID = FriendRoom;
        CRoomPlazaManager::instance()->init();
        // The list has to be there before the request below, which names the room by its id alone.
        answer(MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST, bytesOf({rooms[0], rooms[1]}));
        CRoomPlazaManager::instance()->onRequestEnterRoom(CurrentRoom);
        CSocketManager::instance()->onRecvData();
        roomPeer = std::make_unique<loopback::Peer>(roomServer.accept());
        // Drops what the setup itself told, so a test sees only the effects of its own steps.
        told.clear();
    }

    static constexpr std::uint32_t Me = 700;
    static constexpr std::int32_t CurrentRoom = 1201, FriendRoom = 1202;
    // Members are initialised in this order, so the stepped clock is in place before the managers
    // are first asked for.
    stage::SteppedClock clock;
    CGameStateManager* states = CGameStateManager::instance();
    CFriendManager* manager = CFriendManager::instance();
    loopback::Listener login, roomServer;
    // loginPeer is there from the constructor on; roomPeer stays null until switchToRoom or
    // seatedInARoom has accepted a connection.
    std::unique_ptr<loopback::Peer> loginPeer, roomPeer;
    std::vector<std::string> told, log;
    ScreenProbe screens;
};

TEST_F(Friends, AFriendListKeepsTheFirstOfEachUserAndReportsTheLastCount)
{
    struct Case
    {
        Bytes answer;
        std::size_t listed;
        std::vector<std::string> told;
    };
    // The cases run on one manager, and their order counts. The number told is the wCount of the
    // records, 5 for three friends, and not the size of the list. A record of user 0 is not
    // listed. The 107 bytes are no whole number of records, so they are dropped without a callback
    // and the list of the case before stays; the empty answer after that clears it.
    const Case cases[] = {
        {bytesOf({friendRecord(1, 5), friendRecord(2, 5), friendRecord(3, 5)}), 3, {"friends 5"}},
        {bytesOf({friendRecord(0, 0)}), 0, {"friends 0"}},
        {bytesOf({friendRecord(4, 2, "first"), friendRecord(4, 2, "second")}), 1, {"friends 2"}},
        {Bytes(107), 1, {}},
        {{}, 0, {"friends 0"}},
    };
    for (const Case& each : cases)
    {
        told.clear();
        answer(MDM_GP_USER, SUB_GP_FRIEND_LIST, each.answer);
        EXPECT_EQ(manager->get_m_mpFriendList().size(), each.listed) << each.answer.size();
        EXPECT_EQ(told, each.told) << each.answer.size();
        // This holds for the doubled user and for the dropped answer that follows, since both
        // leave user 4 alone on the list.
        if (each.listed == 1)
            EXPECT_EQ(fieldText(manager->get_m_mpFriendList().at(4).szName), "first");
    }
}

TEST_F(Friends, APresentListSetsTheWaitingCountAndAnEmptyOneKeepsIt)
{
    CMD_GP_FriendPresentInfo present{};
    present.dwUserID = 9;
    present.wCount = 3;
    answer(MDM_GP_USER, SUB_GP_PRESENT_LIST, bytesOf({present}));
    EXPECT_EQ(manager->getPresentCount(), 3);
    // An empty answer clears the list but carries no count, so the 3 is kept and told again.
    answer(MDM_GP_USER, SUB_GP_PRESENT_LIST, {});
    EXPECT_TRUE(manager->get_m_mpPresentList().empty());
    EXPECT_THAT(told, ElementsAre("presents 3", "badge", "presents 3", "badge"));

    told.clear();
    // Setting the count leaves no line in told. The first reduction goes from 1 to 0 and tells
    // both events; the second finds 0, so the count never drops below it here.
    manager->setPresentCount(1);
    manager->actReducePresentCount();
    manager->actReducePresentCount();
    EXPECT_THAT(told, ElementsAre("fewer 0", "badge")) << "at 0 nothing more happens";
}

TEST_F(Friends, ThePresentsChipsAreTakenOnlyWhenItCame)
{
    CUserManager::instance()->getGlobalUserData().lScore = 500;
    // The refused answer carries 9,999 chips, which must not reach the score; its callback reports
    // the old 500.
    ReceivePresentResult refused{0, 0, 9, 9'999};
    answer(MDM_GP_USER, SUB_GP_RECEIVE_PRESENT_RESULT, bytesOf({refused}));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 500);
    // The answer holds the new total and not an amount to add, so 500 becomes 2,500. The value
    // sent is 2^32 + 2500, which leaves 2500 in its low 32 bits.
    ReceivePresentResult taken{1, 0, 9, 0x1'0000'0000LL + 2'500};
    answer(MDM_GP_USER, SUB_GP_RECEIVE_PRESENT_RESULT, bytesOf({taken}));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().lScore, 2'500) << "the low 32 bits";
    answer(MDM_GP_USER, SUB_GP_RECEIVE_PRESENT_RESULT, Bytes(19));
    // The new chips are told before the present, so the score is already updated when the
    // present's screen hears of it. The 19-byte answer adds no line.
    EXPECT_THAT(told, ElementsAre("got 9 0 500", "chips 2500", "got 9 1 2500"));
}

TEST_F(Friends, FixedAnswersTellTheirScreens)
{
    answer(MDM_GP_USER, SUB_GP_FRIEND_DELETE_RESULT, {1, 0, 0, 0});
    answer(MDM_GP_USER, SUB_GP_FOLLOW_DELETE_RESULT, {0, 0, 0, 0});
    // A result of 2 counts as success for user 33; it need not be exactly 1. The 7 in the status
    // below is likewise told as 1.
    answer(MDM_GP_USER, SUB_GP_GIVE_PRESENT_RESULT, bytesOf({GivePresentResult{2, 33}}));
    answer(MDM_GP_USER, SUB_GP_JOIN_FRIEND_ROOM_RESULT, bytesOf({JoinFriendRoomResult{1, 1202}}));
    answer(MDM_GR_USER, SUB_GR_INDIVIDUAL_STATUS, bytesOf({IndividualStatus{0, 7}}));
    answer(MDM_GR_USER, SUB_GR_FOLLOW_ADD_RESULT, {1, 0, 0, 0});
    // The result spans all four bytes: 0, 1, 0, 0 is 256, which counts as true although the lowest
    // byte is 0.
    answer(MDM_GR_USER, SUB_GR_UNFOLLOW_RESULT, {0, 1, 0, 0});
    // Neither this answer nor the next adds a line to told.
    answer(MDM_GR_USER, SUB_GR_INDIVIDUAL_STATUS, Bytes(7));
    answer(MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM, Bytes(8));
    EXPECT_THAT(told, ElementsAre("deleted 1", "unfollowed 0", "given 33 1", "join 1 1202", "status 0 1", "followed 1",
                                  "abolished 1"));

    // The table friend list fills even when no screen hears it.
    manager->setTableFriendEvent(nullptr);
    CMD_GR_FriendInfo atTable{};
    atTable.dwUserID = 5;
    atTable.wCount = 1;
    answer(MDM_GR_USER, SUB_GR_TABLE_FRIEND_LIST, bytesOf({atTable}));
    EXPECT_EQ(manager->get_m_mpFriendListFromTable().size(), 1u);
}

TEST_F(Friends, TheCommandsOnBothServersTakeTheCurrentOnesForm)
{
    ASSERT_TRUE(manager->onRequestFriendAddAcc(42));
    loopback::Packet sent = nextCommand(*loginPeer);
    EXPECT_EQ(sent.command, (CMD_Command{MDM_GP_USER, SUB_GP_FRIEND_ADD_ACCEPT}));
    auto body = Payload(sent.payload).exactly<FriendRequestBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(fieldText(body->szName), "Me");
    EXPECT_EQ(copied(body->dwFirstID), 42u);
    EXPECT_EQ(copied(body->dwSecondID), Me);

    // From here on the same requests go to the room server, under MDM_GR_USER in place of
    // MDM_GP_USER.
    switchToRoom();
    // The forms differ in the order of the ids. Answering a friend request puts the other player
    // first and the own id second, while refusing a game and asking for a friend put the own id
    // first. Only the last of these sends an empty name.
    const struct
    {
        bool (CFriendManager::*request)(std::uint32_t);
        std::uint16_t sub;
        std::uint32_t first, second;
    } roomForms[] = {
        {&CFriendManager::onRequestFriendAddAcc, SUB_GR_FRIEND_ADD_ACCEPT, 42, Me},
        {&CFriendManager::onRequestFriendAddRefuse, SUB_GR_FRIEND_ADD_REFUSE, 42, Me},
        {&CFriendManager::onRequestRefuseJoinGame, SUB_GR_REFUSE_JOIN_GAME, Me, 42},
        {&CFriendManager::onRequestFriendAdd, SUB_GR_FRIEND_ADD, Me, 42},
    };
    for (const auto& form : roomForms)
    {
        ASSERT_TRUE((manager->*form.request)(42));
        sent = nextCommand(*roomPeer);
        EXPECT_EQ(sent.command, (CMD_Command{MDM_GR_USER, form.sub}));
        body = Payload(sent.payload).exactly<FriendRequestBody>();
        ASSERT_TRUE(body);
        EXPECT_EQ(copied(body->dwFirstID), form.first) << form.sub;
        EXPECT_EQ(copied(body->dwSecondID), form.second) << form.sub;
        EXPECT_EQ(fieldText(body->szName), form.sub == SUB_GR_FRIEND_ADD ? "" : "Me") << form.sub;
    }
    ASSERT_TRUE(manager->onRequestJoinFriendRoom(42));
    sent = nextCommand(*roomPeer);
    EXPECT_EQ(sent.command, (CMD_Command{MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM}));
    // The own id 700 is 0x2BC, so it goes out as BC 02 00 00 in little-endian order, followed by
    // the friend's 42.
    EXPECT_EQ(sent.payload, (Bytes{0xBC, 2, 0, 0, 42, 0, 0, 0}));
}

TEST_F(Friends, ALongNameIsCutBetweenCharactersInTheInvitation)
{
    // The name is 29 + 2 + 2 = 33 bytes long and the invitation carries 31 of them, so the second
    // é is dropped whole and not split.
    std::string name(29, 'a');
    name += "\xC3\xA9\xC3\xA9";
    setFieldText(CUserManager::instance()->getGlobalUserData().szName, name);
    // The invitation is a room command, so the room server has to be the current connection before
    // the request.
    switchToRoom();
    ASSERT_TRUE(manager->onRequestInviteFriendToGame(1202, 42));
    const loopback::Packet sent = nextCommand(*roomPeer);
    EXPECT_EQ(sent.command, (CMD_Command{MDM_GR_USER, SUB_GR_INVITE_FRIEND}));
    const auto invite = Payload(sent.payload).exactly<FriendInviteRequest>();
    ASSERT_TRUE(invite);
    EXPECT_EQ(fieldText(invite->szName), std::string(29, 'a') + "\xC3\xA9");
    EXPECT_EQ(copied(invite->wRoomID), 1202);
    EXPECT_EQ(copied(invite->dwFriendID), 42u);
}

TEST_F(Friends, AJoinFromTheTableKeepsTheSeatWhenTheChipsAreTooFew)
{
    seatedInARoom();
    // One chip below the room's minimum of 1000. The join was granted by the server, so only the
    // score can stop it.
    CUserManager::instance()->getGlobalUserData().lScore = 999;
    screens.showMask();
    answer(MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM_RESULT, bytesOf({JoinFriendRoomResult{1, FriendRoom}}));
    EXPECT_FALSE(screens.maskShown());
    EXPECT_TRUE(screens.takeDialog());
    EXPECT_TRUE(told.empty());
    // No entry has begun, so no flag may be left behind that a later entry would pick up.
    EXPECT_EQ(CUserManager::instance()->getQuickEnterFlag(), QuickEnter::None);

    screens.showMask();
    // Exactly the minimum is enough.
    CUserManager::instance()->getGlobalUserData().lScore = 1000;
    answer(MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM_RESULT, bytesOf({JoinFriendRoomResult{1, FriendRoom}}));
    EXPECT_TRUE(screens.maskShown()) << "it stays over the entry into the room";
    EXPECT_FALSE(screens.takeDialog());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(CUserManager::instance()->getQuickEnterFlag(), QuickEnter::FriendFromTable);
    // The current room changes as soon as the entry starts; no server has answered it at this
    // point.
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), FriendRoom);
    EXPECT_EQ(nextCommand(*roomPeer).command, (CMD_Command{MDM_GR_USER, SUB_GR_USER_EXIT}))
        << "the only thing sent first";
}

TEST_F(Friends, AnInvitationAtTheTableOfTheInviterKeepsThePlayerSeated)
{
    seatedInARoom();
    // Far above the minimum, so a lack of chips cannot be what keeps the player in his seat.
    CUserManager::instance()->getGlobalUserData().lScore = 1'000'000;
    CTableManager* tables = CTableManager::instance();
    tables->setTableInfo(1, MAX_CHAIR);
    ASSERT_TRUE(tables->OnSocketTableInfo(SUB_GR_TABLE_INFO, Bytes{1, 0, 0, 0}));
    // The inviter, 42, is put at table 0, which then becomes the current table, so his invitation
    // leads to where the player already sits.
    tables->setChairInfo(0, 7, 42);
    tables->setCurrTable(0);
    screens.showMask();
    // The invitation names another room than the current one, yet the inviter's place at the table
    // decides: the mask goes away and the room stays 1201.
    manager->actFriendInviteToGame(FriendRoom, 42);
    EXPECT_FALSE(screens.maskShown());
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), CurrentRoom);

    screens.showMask();
    // User 43 is not at this table, so the same invitation is followed: his id is kept for the
    // join, the room becomes 1202 and the mask stays up.
    manager->actFriendInviteToGame(FriendRoom, 43);
    EXPECT_TRUE(screens.maskShown());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(manager->getJoinFriendID(), 43u);
    EXPECT_EQ(CRoomPlazaManager::instance()->getCurRoomID(), FriendRoom);
}

TEST_F(Friends, AnInvitationInTheLobbyForAnUnlistedRoomOnlyHidesTheMask)
{
    // With this many chips the score cannot be the reason. No room list was answered in this test,
    // so room 4242 cannot be found.
    CUserManager::instance()->getGlobalUserData().lScore = 1'000'000;
    screens.showMask();
    manager->actFriendInviteToGame(4242, 42);
    EXPECT_FALSE(screens.maskShown());
    EXPECT_FALSE(screens.takeDialog());
    EXPECT_TRUE(told.empty());
    // Neither the friend's id nor the flag may be kept, or a join that never started would still
    // look pending.
    EXPECT_EQ(manager->getJoinFriendID(), 0u);
    EXPECT_EQ(CUserManager::instance()->getQuickEnterFlag(), QuickEnter::None);
}

TEST_F(Friends, AnotherPlayersLogonShowsNothingOfTheLastOnesLists)
{
    // The lobby comes up after the logon, with the player's id known.
    manager->init();
    // The fixture's own init ran before the id was set, so the call above is the one that ties the
    // lists to user 700.
    answer(MDM_GP_USER, SUB_GP_FRIEND_LIST, bytesOf({friendRecord(1, 1)}));
    manager->setJoinFriendID(1);
    manager->init();
    EXPECT_EQ(manager->get_m_mpFriendList().size(), 1u) << "the same player keeps his lists";

    // The user id is what marks another player: going from 700 to 701 makes the next init drop the
    // lists and the pending join.
    CUserManager::instance()->getGlobalUserData().dwUserID = Me + 1;
    // Set between the change of id and init, the order in which a logon brings it, so init must
    // leave the count alone while it clears the rest.
    manager->setPresentCount(2);
    manager->init();
    EXPECT_TRUE(manager->get_m_mpFriendList().empty());
    EXPECT_EQ(manager->getJoinFriendID(), 0u);
    EXPECT_EQ(manager->getPresentCount(), 2) << "the new player's count came with his logon";
}

}
