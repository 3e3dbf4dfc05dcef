// A room server's logic: the room logon, the tables and their seats, looking on, buy-ins, the hands that the dealer
// runs there and the computer players that fill the tables. It keeps a dropped player's seat for a while, so that
// the player can log on again and go on with the hand.
#pragma once

#include "core/AccountBook.h"
#include "core/Outbox.h"
#include "core/RoomCatalog.h"
#include "core/SocialBook.h"
#include "dealer/HoldemHand.h"

#include "Data/HandRecords.h"
#include "Data/RoomRecords.h"

#include <map>
#include <optional>
#include <random>

namespace practice
{

class RoomService final : public Service
{
public:
    /// Codes of 9/901 and 8/803.
    static constexpr std::uint16_t kBadPassword = 1;
    static constexpr std::uint16_t kRoomClosed = 2;
    static constexpr std::uint16_t kTooFewChips = 3;
    static constexpr std::uint16_t kSeatTaken = 4;
    static constexpr std::uint16_t kNoSuchSeat = 5;
    static constexpr std::uint16_t kInHand = 6;

    /// What a computer player has in all, enough to buy in again forever.
    static constexpr std::int64_t kComputerChips = 1'000'000'000;
    /// A dropped player's seat waits this long.
    static constexpr Millis kSeatKept{180'000};
    /// A person's own client folds when its turn ring runs out, which starts half a second after the turn; the room
    /// waits this much longer before it acts for a client that is gone.
    static constexpr Millis kTurnGrace{3'000};
    /// From a hand's end to the next hand's start; the client says ready 5 seconds after the end.
    static constexpr Millis kBetweenHands{6'000};

    RoomService(RoomConfig config, AccountBook& accounts, Outbox& outbox, std::uint32_t seed);

    void onOpen(LinkId link) override;
    void onMessage(LinkId link, CMD_Command command, Payload payload) override;
    void onClose(LinkId link) override;
    void onTime(Millis now) override;

    /// Friends, follows, invitations and chat; without it the friend commands go unanswered.
    void setSocial(SocialBook* social) { m_social = social; }

    const RoomConfig& config() const { return m_config; }
    /// The chips that a seated member has at the table, for a client's screen to be checked against.
    std::optional<std::int64_t> stackOf(std::uint32_t userId) const;
    /// Chips that players who left a hand in play have paid into its pot, which only its end hands out.
    std::int64_t paidIntoHands() const;

private:
    struct Member
    {
        std::uint32_t userId = 0;
        LinkId link = 0;
        bool computer = false;
        std::uint16_t table = INVALID_TABLE;
        std::uint16_t chair = INVALID_CHAIR;
        UserStatus status = UserStatus::Free;
        /// Chips at the table; the rest of the account's chips stay off it.
        std::int64_t stack = 0;
        std::int64_t buyIn = 0;
        bool autoRebuy = true;
        Millis droppedAt{0};
    };

    struct Table
    {
        std::array<std::uint32_t, kChairCount> chairs{};
        std::optional<HoldemHand> hand;
        /// Who was dealt in at each chair, and what a player who left during the hand has already paid.
        std::array<std::uint32_t, kChairCount> dealt{};
        std::array<std::int64_t, kChairCount> paid{};
        ChairId button = kNoChair;
        Millis turnEnds{0};
        Millis computerMoves{0};
        Millis nextHand{0};
    };

    bool onLogon(LinkId link, Payload payload);
    bool onUserCommand(Member& member, std::uint16_t sub, Payload payload);
    bool onFrameCommand(Member& member, std::uint16_t sub, Payload payload);
    bool onGameCommand(Member& member, std::uint16_t sub, Payload payload);
    bool onFriendCommand(Member& member, std::uint16_t sub, Payload payload);
    bool onChat(Member& member, std::uint16_t sub, Payload payload);
    void joinFriendTable(Member& member, std::uint32_t friendId);
    void sendTableFriends(const Member& member);

    Member* memberOf(LinkId link);
    void sendRoom(LinkId link);
    void sendSeatTo(LinkId link, const Member& member);
    void sendScene(const Member& member);
    void broadcast(std::uint16_t table, CMD_Command command, std::span<const std::uint8_t> payload,
                   std::uint32_t except = 0);
    template <WireRecord T>
    void broadcast(std::uint16_t table, std::uint16_t main, std::uint16_t sub, const T& record)
    {
        broadcast(table, {main, sub}, Payload::of(record).bytes());
    }
    void broadcastStatus(const Member& member, std::uint16_t table, std::uint32_t except = 0);
    void broadcastScore(const Member& member);
    CMD_GR_UserData userData(const Member& member) const;

    void sitDown(Member& member, const SitDownRequest& request);
    std::optional<std::pair<std::uint16_t, ChairId>> chooseSeat(std::uint16_t avoid) const;
    void seat(Member& member, std::uint16_t table, ChairId chair);
    void standUp(Member& member, UserStatus status);
    void lookOn(Member& member, std::uint16_t table, ChairId chair);
    bool buyIn(Member& member, std::int64_t amount);
    void fillWithComputers(std::uint16_t table);
    bool hasPeople(const Table& table) const;

    void startHand(std::uint16_t tableId);
    void act(std::uint16_t tableId, ChairId chair, std::optional<std::int64_t> amount);
    void playComputer(std::uint16_t tableId);
    void relay(std::uint16_t tableId);
    void endHand(std::uint16_t tableId);
    void sendHandStart(std::uint16_t tableId);
    void sendTurn(std::uint16_t tableId, ChairId acting, std::int64_t amount, std::int64_t stack, ChairId next,
                  const TurnLimits& limits, bool turnOnly);
    Member* memberAt(const Table& table, ChairId chair);

    RoomConfig m_config;
    AccountBook& m_accounts;
    Outbox& m_outbox;
    std::mt19937 m_random;
    Millis m_now{0};
    std::map<std::uint32_t, Member> m_members;
    std::map<LinkId, std::uint32_t> m_links;
    std::vector<Table> m_tables;
    std::vector<std::uint32_t> m_idleComputers;
    SocialBook* m_social = nullptr;
};

}
