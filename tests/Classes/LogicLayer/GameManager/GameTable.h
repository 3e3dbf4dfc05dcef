// The game manager at a table of its own: a room of users that the test seats, a listener that writes every table
// event into one story, and a loopback server that hears what the manager sends.
#pragma once

#include "../../ComLayer/LoopbackPeer.h"
#include "Classes/ReleaseServices.h"
#include "Core/TimerMgr.h"
#include "LogicLayer/GameManager/GameManager.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

#include <map>

namespace table
{

constexpr std::uint32_t OwnUser = 10001;
constexpr std::uint16_t OwnTable = 3;

/// The room as the room's managers would show it: users by id, seats by chair.
struct TestRoom : IGameRoom
{
    // The user lookups return pointers into the users map, or null for an unknown id. They stay
    // valid while other users are added and end when that user is erased.
    const CMD_GR_UserData* getMeUserData() const override { return user(self); }
    const CMD_GR_UserData* getUserData(std::uint32_t id) const override { return user(id); }
    const CMD_GR_UserData* getUserDataByChairID(std::uint16_t chair) const override
    {
        // Seats are looked up at the own user's table, or at OwnTable when the own user is
        // missing. If the own user has no table, nobody is found; without the INVALID_TABLE test,
        // users without a table would match one another.
        const CMD_GR_UserData* me = getMeUserData();
        const std::uint16_t table = me ? me->wTableID : OwnTable;
        for (const auto& [id, data] : users)
            if (table != INVALID_TABLE && data.wTableID == table && data.wChairID == chair)
                return &data;
        return nullptr;
    }
    bool checkIsSelf(std::uint32_t id) const override { return id == self; }
    bool isChairTaken(std::uint16_t chair) const override { return getUserDataByChairID(chair) != nullptr; }
    // A null server is how the room shows that the player is not in it; tests switch it with
    // inRoom.
    const tagGameServer* getCurGameServer() const override { return inRoom ? &server : nullptr; }
    bool getAllInEnterFlag() const override { return allIn; }
    bool onRequestSitDown(std::uint16_t table, std::uint16_t chair, std::string_view) const override
    {
        SitDownRequest request{};
        request.wTableID = table;
        request.wChairID = chair;
        // The password argument is ignored. Length 1 counts just the closing zero, and the payload
        // is cut right after that byte: two bytes of table, two of chair, one of length and one of
        // password, six in all.
        request.cbPassLen = 1;
        return CSocketManager::instance()->sendData(
            MDM_GR_USER, SUB_GR_SIT_DOWN, Payload::of(request).first(offsetof(SitDownRequest, szTablePass) + 1));
    }

    const CMD_GR_UserData* user(std::uint32_t id) const
    {
        // Uses find() because operator[] would create a user for an unknown id and is not
        // available on a const map.
        const auto found = users.find(id);
        return found == users.end() ? nullptr : &found->second;
    }

    /// Seats a user with a stack of that many chips and as many more off the table.
    CMD_GR_UserData& seat(std::uint32_t id, ChairId chair, std::int64_t stack, UserStatus status = UserStatus::Ready)
    {
        // Creates the user or reuses the entry, so a second call for the same id changes stack,
        // chair and status in place. The status falls back to Ready unless it is given.
        CMD_GR_UserData& data = users[id];
        data.dwUserID = id;
        data.wTableID = OwnTable;
        data.wChairID = chair;
        data.lRestScore = stack;
        data.lScore = 2 * stack;
        data.cbUserStatus = static_cast<std::uint8_t>(status);
        return data;
    }

    std::uint32_t self = OwnUser;
    std::map<std::uint32_t, CMD_GR_UserData> users;
    // The turn time of 15 is what getRemainTime() reports after a hand starts.
    tagGameServer server{.wRoomID = 1201, .lCellScore = 50, .wTurnTime = 15};
    bool inRoom = true;
    bool allIn = false;
};

/// Writes each event as a short line, such as "card 2 1 0" or "raise 4 200".
struct StoryListener : IGameEvent
{
    void actEnterGame(std::uint32_t user, std::uint16_t t, ChairId chair) override
    {
        tell("enter %d %d %d", user, t, chair);
    }
    void actGameStart() override { tell("start"); }
    void actGameEnd() override { tell("end"); }
    void actUserQuitGame(std::uint32_t user, ChairId chair) override { tell("quit %d %d", user, chair); }
    void actSendCard(ChairId chair, CardKind kind, std::uint8_t card) override
    {
        // The kind is cast to int so that it prints as a number.
        tell("card %d %d %d", chair, static_cast<int>(kind), card);
    }
    void actUserSitDown(std::uint32_t user, ChairId chair) override { tell("sit %d %d", user, chair); }
    void actUserPlayGame(std::uint32_t user, ChairId chair) override { tell("play %d %d", user, chair); }
    void actUserOffLine(std::uint32_t user, ChairId chair) override { tell("offline %d %d", user, chair); }
    void actUserReady(std::uint32_t user, ChairId chair) override { tell("ready %d %d", user, chair); }
    void actUserAddScore(ChairId chair, std::int64_t amount) override { tell("raise %d %d", chair, amount); }
    void actUserFollowScore(ChairId chair, std::int64_t amount) override { tell("call %d %d", chair, amount); }
    void actUserPass(ChairId chair) override { tell("check %d", chair); }
    void actUserShowHand(ChairId chair, std::int64_t amount) override { tell("allin %d %d", chair, amount); }
    void actUserGiveUp(ChairId chair) override { tell("fold %d", chair); }
    void actUserLookOn(std::uint16_t t, ChairId chair) override { tell("lookon %d %d", t, chair); }
    void actUserNextRound() override { tell("round"); }
    void actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t type) override
    {
        tell("result %d %d %d %d", chair, result, win ? 1 : 0, type);
    }
    void setCenterScore(std::int64_t pot) override { tell("pot %d", pot); }
    void actGameOutLine() override { tell("back"); }
    void setDFlag(ChairId dealer) override { tell("dealer %d", dealer); }
    void setNextChairPlay() override { tell("next"); }
    // Chat and elimination events leave no line, so a test that compares the story does not notice
    // them.
    void actPopChatContent(std::int32_t, std::int32_t, std::string_view) override {}
    void actEliminateGameEnd(std::int32_t, std::int32_t, std::int32_t) override {}

    template <class... Args>
    void tell(std::string_view pattern, Args... args)
    {
        // Lines are kept in the order of the calls, which lets a test check the sequence of events
        // as well as their content.
        story.push_back(stage::format(pattern, args...));
    }
    /// The story since the last call.
    std::vector<std::string> take() { return std::exchange(story, {}); }

    std::vector<std::string> story;
};

// Base fixture without any users: a test seats the ones it needs. Hand builds on it with four
// players.
struct GameTable : testing::Test
{
    GameTable()
    {
        // The room and the listener are in place before init() joins the bus, so no record can
        // arrive while either is missing.
        game->setRoom(&room);
        game->addEventListener(&events);
        game->init();
    }

    // The body of the destructor runs before the members are destroyed, so room, events and clock
    // still exist while the services are released.
    ~GameTable() override { releaseServices(); }

    // Sends the record through the bus and not straight to the manager, so a record arrives only
    // while the manager is subscribed, between init() and destroy().
    template <WireRecord T>
    void feed(std::uint16_t main, std::uint16_t sub, const T& record)
    {
        CMessageSubject::instance()->OnMessage({main, sub}, Payload::of(record));
    }
    // Takes raw bytes, for payloads of a size that no record has.
    void feed(std::uint16_t main, std::uint16_t sub, std::vector<std::uint8_t> bytes)
    {
        CMessageSubject::instance()->OnMessage({main, sub}, Payload(bytes));
    }

    /// Connects the socket manager to the loopback server and takes the first packet, which carries the key.
    void connect()
    {
        // A failed ASSERT leaves connect() but not the test that called it. The steps keep their
        // order: the server can accept and read only after the client has connected and sent.
        ASSERT_TRUE(CSocketManager::instance()->connectServerNew("127.0.0.1", listener.port()));
        CSocketManager::instance()->onRecvData();
        server = std::make_unique<loopback::Peer>(listener.accept());
        ASSERT_TRUE(CSocketManager::instance()->sendData(MDM_GF_FRAME, SUB_GF_GAME_STATUS));
        // The first packet is read here so that sent() begins with what the test itself causes.
        ASSERT_TRUE(server->receive().key);
    }

    /// What the server received since the last call, as "main/sub" and the payload's bytes.
    std::vector<std::pair<std::string, loopback::Bytes>> sent()
    {
        std::vector<std::pair<std::string, loopback::Bytes>> packets;
        // Needs connect() first, since server is null until then. Packets are read until none is
        // waiting, and they come back in the order of arrival.
        while (server->readable(50))
        {
            const loopback::Packet packet = server->receive();
            packets.emplace_back(stage::format("%d/%d", packet.command.wMainCmdID, packet.command.wSubCmdID),
                                 packet.payload);
        }
        return packets;
    }
    std::vector<std::string> sentCommands()
    {
        std::vector<std::string> commands;
        for (auto& [command, payload] : sent())
            commands.push_back(command);
        return commands;
    }

    /// A hand start with blinds of 50 and 100 at chairs 1 and 2, the button at 0 and chair 3 to act.
    static CMD_S_GameStart handStart()
    {
        // Fields not set here are zero, the hand cards among them. Chair 3 has nothing in, so its
        // amount to call is the full big blind of 100.
        CMD_S_GameStart start{};
        start.wDealerUser = 0;
        start.wSmallBlindUser = 1;
        start.wBigBlindUser = 2;
        start.wCurrentUser = 3;
        start.lCellScore = 50;
        start.lTurnMaxScore = 2000;
        start.lTurnLessScore = 100;
        start.lAddLessScore = 100;
        return start;
    }

    static CMD_S_AddScore action(ChairId acting, std::int32_t amount, ChairId next, std::int32_t highest = 0)
    {
        // lTurnLessScore and cbTurnOnly stay 0; tests that need them set them on the returned
        // record. INVALID_CHAIR as next closes the round.
        CMD_S_AddScore record{};
        record.wAddScoreUser = acting;
        record.lAddScoreCount = amount;
        record.wCurrentUser = next;
        record.lMaxTableScore = highest;
        return record;
    }

    // Declared first, so the clock exists before the manager's instance is fetched below and
    // outlives the other members.
    stage::SteppedClock clock;
    TestRoom room;
    StoryListener events;
    CGameManager* game = CGameManager::instance();
    loopback::Listener listener;
    std::unique_ptr<loopback::Peer> server;
};

}
