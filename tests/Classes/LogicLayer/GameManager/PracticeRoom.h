// The practice room server at the far end of a real connection on loopback, on the stepped clock, with the room's
// part of the client played by the fixture.
#pragma once

#include "GameTable.h"

#include "Data/PacketHelper.h"
#include "core/AccountBook.h"
#include "core/RoomCatalog.h"
#include "room/RoomService.h"
#include "support/RoomLogonPacket.h"

#include <random>

namespace table
{

using namespace std::chrono_literals;
using practice::LinkId;
using practice::Millis;

constexpr LinkId PlayerLink = 1;
constexpr auto Step = 100ms;

/// Hands the room server's answers to the one player over the loopback connection.
struct PeerOutbox : practice::Outbox
{
    using Outbox::send;
    void send(LinkId link, CMD_Command command, std::span<const std::uint8_t> payload) override
    {
        if (link == PlayerLink && peer)
            peer->send(command, {payload.begin(), payload.end()});
    }
    void close(LinkId link) override { closed |= link == PlayerLink; }

    loopback::Peer* peer = nullptr;
    bool closed = false;
};

/// The practice room server at the far end of a real connection, with the room's part of the client played by the
/// test: it keeps the room users, tells the game manager of their status as the room does, and sits the player down
/// when the logon finishes. The player checks or calls, now and then raises or folds, by a seeded choice.
struct PracticeRoom : GameTable, IMessageObserverBase
{
    explicit PracticeRoom(std::uint16_t roomId) : service(config(roomId), accounts, outbox, 7)
    {
        const auto account = accounts.byRoleName(accounts.roleNameFor(1, "table-test"));
        room.self = account->userId;
        password = accounts.issueRoomPassword(account->userId);
        const practice::RoomConfig rules = config(roomId);
        room.server.lCellScore = rules.cellScore;
        room.server.lMinEnterScore = rules.minEnter;
        room.server.lMaxEnterScore = rules.maxEnter;
        room.server.wTurnTime = rules.turnTime;
        room.allIn = rules.allInOrFold;
        room.users.clear();
        game->addEventListener(&hand);
        for (const CMD_Command command : RoomCommands)
            CMessageSubject::instance()->RegObserver(command.wMainCmdID, command.wSubCmdID, this);
    }

    static practice::RoomConfig config(std::uint16_t roomId)
    {
        const auto rooms = practice::practiceRooms();
        return *std::ranges::find(rooms, roomId, &practice::RoomConfig::roomId);
    }

    void logOn()
    {
        ASSERT_TRUE(CSocketManager::instance()->connectServerNew("127.0.0.1", listener.port()));
        CSocketManager::instance()->onRecvData();
        server = std::make_unique<loopback::Peer>(listener.accept());
        outbox.peer = server.get();
        service.onOpen(PlayerLink);

        const auto packet = roomLogonPacket(room.self, password);
        ASSERT_TRUE(CSocketManager::instance()->sendData(MDM_GR_LOGON, SUB_GR_LOGON_REQUEST, Payload(packet)));
    }

    /// Moves both ends on by one step of game time.
    /// Game time for the client; a table on screen runs its frames.
    virtual void advance(Millis time) { clock.advance(time); }

    void step()
    {
        advance(Step);
        now += Step;
        TimerMgr::instance()->processTimer();
        deliverToServer(0);
        service.onTime(now);
        while (readableAtClient())
            CSocketManager::instance()->onRecvData();
        decide();
    }

    /// Hands the server what the client sent, waiting that long for bytes on their way.
    void deliverToServer(int milliseconds)
    {
        while (server->readable(milliseconds))
        {
            const loopback::Packet packet = server->receive();
            service.onMessage(PlayerLink, packet.command, Payload(packet.payload));
        }
    }

    bool readableAtClient() const
    {
        const TCPSocket* socket =
            TCPSocketManager::getSingleton().GetSocket(CSocketManager::instance()->getCurrentTag());
        pollfd waiting{socket ? socket->GetSocket() : -1, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 1;
    }

    /// Reads what has come, waiting a little for bytes on their way.
    void drainClient()
    {
        const TCPSocket* socket =
            TCPSocketManager::getSingleton().GetSocket(CSocketManager::instance()->getCurrentTag());
        for (pollfd waiting{socket ? socket->GetSocket() : -1, POLLIN, 0}; ::poll(&waiting, 1, 20) == 1;)
            CSocketManager::instance()->onRecvData();
    }

    void playUntil(std::function<bool()> done, Millis limit)
    {
        for (Millis passed{0}; passed < limit && !done(); passed += Step)
            step();
    }

    /// The player checks or calls, now and then raises or folds, by a seeded choice.
    virtual void decide()
    {
        const CMD_GR_UserData* me = room.getMeUserData();
        if (!me || !isChair(me->wChairID) || game->getCurrentChairId() != me->wChairID ||
            game->getGameStatus() != GAME_STATUS_PLAYING || hand.turns == actedOnTurn ||
            game->get_m_cbPlayStatus(me->wChairID) == 0)
            return;
        actedOnTurn = hand.turns;
        ++actions;
        const int choice = std::uniform_int_distribution(0, 9)(random);
        const std::int32_t toCall = game->getTurnLessScore();
        if (choice == 0 && toCall > 0)
            game->onRequestGiveUp();
        else if (choice <= 2)
            game->onRequestAddScore(toCall + std::max(game->getAddLessScore(), 2 * game->get_lCellScore()));
        else if (toCall > 0)
            game->onRequestFollow();
        else
            game->onRequestPass();
    }

    bool onUpdate(CMD_Command command, Payload payload) override
    {
        if (command == CMD_Command{MDM_GR_LOGON, SUB_GR_LOGON_FINISH})
        {
            SitDownRequest anywhere{};
            anywhere.cbPassLen = 1;
            return CSocketManager::instance()->sendData(MDM_GR_USER, SUB_GR_SIT_DOWN, Payload::of(anywhere).first(6));
        }
        if (command == CMD_Command{MDM_GF_GAME, SUB_S_GAME_END})
            return ++handsEnded > 0;
        if (command == CMD_Command{MDM_GF_GAME, SUB_S_ADD_SCORE})
        {
            // Heard after the game manager: the server's figure for what a player in the hand has left agrees with
            // the one that the table keeps from the bets. A fold takes the folder's bets off the table's books.
            const auto turn = payload.exactly<CMD_S_AddScore>();
            const ChairId acting = turn ? turn->wAddScoreUser : INVALID_CHAIR;
            if (turn && game->get_m_cbPlayStatus(acting) != 0)
                EXPECT_EQ(game->getLeafScore(acting), turn->lCurrentScore) << "chair " << acting;
            return turn.has_value();
        }
        if (command == CMD_Command{MDM_GR_USER, SUB_GR_ENTER_GAME})
        {
            // The seat comes with the status that follows, as a user taking a chair.
            const auto user = payload.exactly<CMD_GR_UserData>();
            if (!user)
                return false;
            CMD_GR_UserData& kept = room.users[std::uint32_t{user->dwUserID}];
            const bool known = kept.dwUserID != 0;
            const std::uint16_t table = known ? kept.wTableID : INVALID_TABLE;
            const std::uint16_t chair = known ? kept.wChairID : INVALID_CHAIR;
            kept = *user;
            kept.wTableID = table;
            kept.wChairID = chair;
            return true;
        }
        if (command == CMD_Command{MDM_GR_USER, SUB_GR_USER_SCORE})
        {
            const auto score = payload.exactly<UserScoreMessage>();
            if (const std::uint32_t id = score ? score->dwUserID : 0; room.users.contains(id))
            {
                room.users[id].lScore = score->UserScore.lScore;
                room.users[id].lRestScore = score->UserScore.lRestScore;
            }
            return score.has_value();
        }
        if (command == CMD_Command{MDM_GR_USER, SUB_GR_USER_STATUS})
        {
            const auto status = payload.exactly<UserStatusMessage>();
            if (status)
                onUserStatus(*status);
            return status.has_value();
        }
        return true;
    }

    void onUserStatus(const UserStatusMessage& status)
    {
        CMD_GR_UserData& user = room.users[std::uint32_t{status.dwUserID}];
        const std::uint16_t oldTable = user.wTableID, oldChair = user.wChairID;
        user.dwUserID = status.dwUserID;
        user.wTableID = status.wTableID;
        user.wChairID = status.wChairID;
        user.cbUserStatus = status.cbUserStatus;
        const CMD_GR_UserData* me = room.getMeUserData();
        const auto seated = static_cast<UserStatus>(status.cbUserStatus);
        if (!me || (me->wTableID != status.wTableID && oldTable != me->wTableID))
            return;
        if (status.wTableID == INVALID_TABLE)
            return game->actUserQuitGame(status.dwUserID, oldChair);
        if (oldTable != status.wTableID || oldChair != status.wChairID)
            game->actUserEnterGame(status.dwUserID, status.wTableID, status.wChairID);
        if (seated == UserStatus::Ready)
            game->actUserReady(status.dwUserID, status.wChairID);
        else if (seated == UserStatus::Playing)
            game->actUserPlayGame(status.dwUserID, status.wChairID);
    }

    /// Keeps what each hand shows: whose turn has changed, and what the end gives back against the pot.
    struct HandWatch : StoryListener
    {
        void actGameStart() override
        {
            ++starts;
            turnsAtStart = ++turns;
        }
        void actGameEnd() override
        {
            ++ends;
            const CGameManager* game = CGameManager::instance();
            std::uint64_t paid = 0;
            for (const auto& [chair, chips] : game->getWinChair())
                paid += chips;
            for (const auto& [chair, chips] : game->getReturnScoreChair())
                paid += chips;
            EXPECT_EQ(static_cast<std::int64_t>(paid), game->getCenterScore()) << "hand " << ends;
        }
        void actUserAddScore(ChairId, std::int64_t) override { ++turns; }
        void actUserFollowScore(ChairId, std::int64_t) override { ++turns; }
        void actUserPass(ChairId) override { ++turns; }
        void actUserShowHand(ChairId, std::int64_t) override
        {
            ++allIns;
            ++turns;
        }
        void actUserGiveUp(ChairId) override { ++turns; }
        void setNextChairPlay() override { ++turns; }
        void setDFlag(ChairId) override
        {
            if (onScene)
                onScene();
        }

        std::function<void()> onScene;
        void actUserNextRound() override { ++turns; }

        int starts = 0, ends = 0, allIns = 0, turns = 0, turnsAtStart = 0;
    };

    static constexpr std::array<CMD_Command, 6> RoomCommands{{{MDM_GF_GAME, SUB_S_ADD_SCORE},
                                                              {MDM_GF_GAME, SUB_S_GAME_END},
                                                              {MDM_GR_LOGON, SUB_GR_LOGON_FINISH},
                                                              {MDM_GR_USER, SUB_GR_ENTER_GAME},
                                                              {MDM_GR_USER, SUB_GR_USER_SCORE},
                                                              {MDM_GR_USER, SUB_GR_USER_STATUS}}};

    practice::AccountBook accounts{5};
    PeerOutbox outbox;
    practice::RoomService service;
    std::string password;
    Millis now{0};
    HandWatch hand;
    int actedOnTurn = -1, actions = 0;
    /// Counted on the bus, for tests that keep the table's one listener alone.
    int handsEnded = 0;
    std::mt19937 random{11};
};

}
