/*
 * Checks the room-list manager: how it builds its rooms from the server list, what entering the
 * table state does, and when a room logon leads to a seat. Records are put on the message subject
 * or the manager is called directly, and the outcome is read from the listener's notes, the
 * current room id and the log. The log matters because there is no server to receive a request, so
 * a captured line is the proof that one was tried.
 */
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "Classes/ReleaseServices.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/TableManager/TableManager.h"
#include "LogicLayer/UserManager/UserManager.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

tagGameServer roomRecord(std::uint16_t id, std::uint32_t minimum = 0)
{
    tagGameServer room{};
    room.wRoomID = id;
    room.wServerPort = 1;
    room.lMinEnterScore = minimum;
    room.wOpenFlag = 1;
    return room;
}

/// The room-list manager with a server list, no game server, and a listener that writes down what it is told.
struct RoomList : testing::Test, IRoomPlazaEvent
{
    RoomList()
    {
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        manager->init();
        manager->addEventListener(this);
        // Room 1203 comes before 1201 on purpose, so that a choice by list order can be told from
        // the manager's own.
        serverList({roomRecord(1203), roomRecord(1201, 500)});
        CUserManager::instance()->getGlobalUserData().dwUserID = Me;
    }
    ~RoomList() override
    {
        releaseServices();
        // The sink writes into this fixture's log, so it must be taken away before the fixture is
        // gone, but after the services that may still log.
        stage::setLogSink({});
    }

    void onConnectRoomFail(const std::string& code) override { told.push_back("fail " + code); }
    void onConnectRoomClosed(const std::string&) override { told.push_back("closed"); }
    void onEnterRoomPlaza() override { told.push_back("list"); }
    void onExitRoomPlaza() override { told.push_back("exit"); }
    void onUpdateRoom(std::int32_t) override {}

    // The extra bytes are zeros after the last record; they make the message length no multiple of
    // the record size.
    void serverList(const std::vector<tagGameServer>& rooms, std::size_t extra = 0)
    {
        std::vector<std::uint8_t> bytes(rooms.size() * sizeof(tagGameServer) + extra);
        std::memcpy(bytes.data(), rooms.data(), rooms.size() * sizeof(tagGameServer));
        CMessageSubject::instance()->OnMessage({MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST}, bytes);
    }

    // Compares whole lines, so a change to the wording of that log line makes every check for a
    // missing sit-down pass unnoticed.
    bool triedToSit() const { return std::ranges::count(log, "onRequestSitDown start") != 0; }

    static constexpr std::uint32_t Me = 500;
    CRoomPlazaManager* manager = CRoomPlazaManager::instance();
    std::vector<std::string> told, log;
};

TEST_F(RoomList, TheServerListAddsRoomsOnceAndDropsAWrongSize)
{
    EXPECT_EQ(manager->getRoomCount(), 2u);
    EXPECT_EQ(manager->getAdaptRoomID(), 1201);
    // Room 1201 is known already, so just 1401 is new and the count goes from 2 to 3.
    serverList({roomRecord(1201, 9), roomRecord(1401)});
    EXPECT_EQ(manager->getRoomCount(), 3u);
    EXPECT_EQ(std::uint32_t{manager->getRoom(1201)->getGameServer().lMinEnterScore}, 500u) << "the first record stays";
    // Two stray bytes void the whole message, including the complete record for 1501 at its front.
    serverList({roomRecord(1501)}, 2);
    EXPECT_EQ(manager->getRoom(1501), nullptr);
}

TEST_F(RoomList, TheTableStateShowsTheListOrEntersTheQuickRoom)
{
    struct Case
    {
        QuickEnter flag;
        std::int32_t randomRoom;
        bool offline;
        std::vector<std::string> told;
        // The current room id expected afterwards; 0 means that no room was entered.
        std::int32_t entered;
    };
    // Play-now and a friend's invitation from the lobby enter the random room without showing the
    // list. A random room of 0 leads to neither, and being offline brings the list even with the
    // play-now flag.
    const Case cases[] = {
        {QuickEnter::None, 1203, false, {"list"}, 0},         {QuickEnter::FriendFromTable, 1203, false, {"list"}, 0},
        {QuickEnter::PlayNow, 1203, false, {}, 1203},         {QuickEnter::PlayNow, 0, false, {}, 0},
        {QuickEnter::FriendFromLobby, 1201, false, {}, 1201}, {QuickEnter::PlayNow, 1203, true, {"list"}, 0},
    };
    for (const Case& test : cases)
    {
        told.clear();
        CUserManager::instance()->setQuickEnterFlag(test.flag);
        CUserManager::instance()->m_bOffLine = test.offline;
        manager->setRandomRoomId(test.randomRoom);
        manager->onEnterState();
        EXPECT_EQ(told, test.told) << static_cast<int>(test.flag) << " " << test.randomRoom;
        EXPECT_EQ(manager->getCurRoomID(), test.entered) << static_cast<int>(test.flag) << " " << test.randomRoom;
        // Leaving resets the state between cases: the fourth case expects room 0 right after the
        // third entered 1203. Whatever the exit tells is cleared at the top of the loop.
        manager->onExitState();
    }
}

TEST_F(RoomList, AFinishedRoomLogonSeatsThePlayerUnlessSeatedOrNotCurrent)
{
    manager->onRequestEnterRoom(1201);
    CChatManager::instance()->init();
    // Room 1203 exists but 1201 was entered last, so the logon must stop early, before its closing
    // log line.
    manager->onRoomLoginFinish(1203);
    EXPECT_FALSE(triedToSit()) << "not the current room";
    EXPECT_THAT(log, Not(Contains("onRoomLoginFinish end")));

    CMD_GR_UserData me{};
    me.dwUserID = Me;
    me.wTableID = 5;
    me.wChairID = 2;
    CUserManager::instance()->OnAddUserItem(me);
    // The offline mark has to be cleared by the logon even when no sit-down follows.
    CUserManager::instance()->m_bOffLine = true;
    manager->onRoomLoginFinish(1201);
    EXPECT_FALSE(triedToSit()) << "already seated";
    EXPECT_FALSE(CUserManager::instance()->m_bOffLine);

    // The table stays 5, so it is the chair that decides whether the player counts as seated.
    me.wChairID = INVALID_CHAIR;
    CUserManager::instance()->OnAddUserItem(me);
    manager->onRoomLoginFinish(1201);
    EXPECT_TRUE(triedToSit());
}

TEST_F(RoomList, ARoomLeavesTheBusWhenAnotherIsEnteredOrTheTableStateEnds)
{
    // The returned count covers the whole log so far, not just this message; an unchanged number
    // means that no room heard it.
    const auto enterGame = [&] {
        CMD_GR_UserData user{};
        user.dwUserID = 77;
        CMessageSubject::instance()->OnMessage({MDM_GR_USER, SUB_GR_ENTER_GAME}, Payload::of(user));
        return std::ranges::count_if(log, [](const std::string& line) { return line.starts_with("User_ENTER"); });
    };
    manager->onRequestEnterRoom(1201);
    manager->onRequestEnterRoom(1203);
    // If 1201 were still listening, the one message would have been logged twice.
    EXPECT_EQ(enterGame(), 1) << "only the current room hears the room server";
    manager->onExitState();
    EXPECT_EQ(enterGame(), 1) << "and none after the table state";
}

TEST_F(RoomList, AFailedConnectionIsToldAndPosted)
{
    manager->onHandlerFailed(3, 0);
    manager->onCloseSocket(3, 0);
    EXPECT_THAT(told, ElementsAre("fail 10001", "closed"));
}

TEST_F(RoomList, TheShownCountsComeFromA48BitGenerator)
{
    std::set<std::uint32_t> drawn;
    for (int i = 0; i < 100; ++i)
    {
        const std::uint32_t number = manager->drawRandom();
        // The numbers keep to 31 bits, so they stay positive when held in a signed 32-bit value.
        EXPECT_LT(number, 1u << 31);
        drawn.insert(number);
    }
    // Among 100 even draws from 2^31 values a repeat is very unlikely; the bound of 95 is wide and
    // still catches a generator stuck in a short cycle.
    EXPECT_GT(drawn.size(), 95u);
}

}
