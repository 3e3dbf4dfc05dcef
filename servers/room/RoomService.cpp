/*
 * Runs the poker tables of one room, from a link's logon through seating and hands to the settling
 * of accounts. Members are kept by user id and links point to them, so a seat can outlast a lost
 * connection. Commands, closed links and the clock enter through onMessage, onClose and onTime;
 * whatever moves a hand on is followed by relay, which sends out the hand's events and sets the
 * clock for the next turn. A hand plays with stacks alone, and its result reaches the accounts in
 * endHand, or earlier for a player who stands up, with the table's paid sums keeping the two from
 * charging twice.
 */
#include "room/RoomService.h"

#include "dealer/ComputerPlayer.h"

#include "Data/ChatRecords.h"
#include "Data/FriendRecords.h"
#include "Data/UserServiceRecords.h"

#include <fmt/format.h>

#include <algorithm>

namespace practice
{
namespace
{

// Computer players fill a table up to this many free chairs, and endHand sends one away when the
// table is full.
constexpr std::uint16_t kChairsLeftFree = 1;
// A woman's name, then a man's, so that a name's place tells its gender.
constexpr std::array kComputerNames{"Ana",  "Bruno", "Chloe", "Dmitri", "Elif", "Farid", "Greta", "Hiro",
                                    "Ines", "Jonas", "Keiko", "Luca",   "Mara", "Nils",  "Olga",  "Paulo"};
// Ana at place 0 gives 0 and Bruno at place 1 gives 1, so a name added to the list must keep the
// alternation.
constexpr std::uint8_t genderOfName(std::size_t place)
{
    return static_cast<std::uint8_t>(place % 2);
}
// Computer players think for a moment, as people do.
constexpr Millis kThinkLeast{900};
constexpr Millis kThinkMost{2'800};

// The records carry 32-bit amounts while the logic counts in 64 bits. An amount that does not fit
// stops at the limit instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
std::int32_t narrow(std::int64_t amount)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX));
}

bool is(CMD_Command command, std::uint16_t main)
{
    return command.wMainCmdID == main;
}

}

// The tables are counted from m_config, since config has been moved from by then; m_config must
// therefore be initialised before m_tables.
RoomService::RoomService(RoomConfig config, AccountBook& accounts, Outbox& outbox, std::uint32_t seed)
    : m_config(std::move(config)), m_accounts(accounts), m_outbox(outbox), m_random(seed), m_tables(m_config.tableCount)
{
}

// Sums what players who stood up in running hands have already been charged, chips that are in no
// account until endHand. The paid sums of a finished hand stay until the next deal, so tables
// without a hand are left out.
std::int64_t RoomService::paidIntoHands() const
{
    std::int64_t paid = 0;
    for (const Table& table : m_tables)
        if (table.hand)
            for (const std::int64_t each : table.paid)
                paid += each;
    return paid;
}

// Gives nothing for a stranger, for a member without a table and for one who looks on, as none of
// them has chips in play.
std::optional<std::int64_t> RoomService::stackOf(std::uint32_t userId) const
{
    const auto found = m_members.find(userId);
    if (found == m_members.end() || found->second.table == INVALID_TABLE ||
        found->second.status == UserStatus::LookingOn)
        return std::nullopt;
    return found->second.stack;
}

void RoomService::onOpen(LinkId) {}

RoomService::Member* RoomService::memberOf(LinkId link)
{
    // A link in m_links must have its member in m_members, or the lookup throws; links are
    // therefore taken out before their member is erased.
    const auto found = m_links.find(link);
    return found == m_links.end() ? nullptr : &m_members.at(found->second);
}

// The logon is tested first, so a second one on the same link reaches onLogon and is turned down
// there. From a member, a main command that no branch knows is ignored; a command that its handler
// finds malformed closes the link.
void RoomService::onMessage(LinkId link, CMD_Command command, Payload payload)
{
    bool understood = true;
    if (command == CMD_Command{MDM_GR_LOGON, SUB_GR_LOGON_REQUEST})
        understood = onLogon(link, payload);
    else if (Member* member = memberOf(link); !member)
        // Nothing but the logon comes before the logon.
        understood = command == kKeepAlive;
    else if (is(command, MDM_GR_USER))
        understood = onUserCommand(*member, command.wSubCmdID, payload);
    else if (is(command, MDM_GF_FRAME))
        understood = onFrameCommand(*member, command.wSubCmdID, payload);
    else if (is(command, MDM_GF_GAME))
        understood = onGameCommand(*member, command.wSubCmdID, payload);
    if (!understood)
        m_outbox.close(link);
}

bool RoomService::onLogon(LinkId link, Payload payload)
{
    const auto request = payload.leading<RoomLogonRequest>();
    if (!request || m_links.contains(link))
        return false;
    // A refusal is a proper answer, hence true: the link stays open and the player may try again
    // on it.
    const auto refuse = [&](std::uint16_t code) {
        m_outbox.send(link, MDM_GR_LOGON, SUB_GR_LOGON_ERROR, CMD_GR_ErrorCode{code});
        return true;
    };
    if (!m_config.open)
        return refuse(kRoomClosed);
    if (!m_accounts.checkRoomPassword(request->dwUserID, fieldText(request->szPassWord)))
        return refuse(kBadPassword);

    // Finds the member whose seat was kept, or makes a new one, and does so after the checks so
    // that a refused logon leaves no trace.
    Member& member = m_members[request->dwUserID];
    if (member.link != 0)
    {
        // The same player from somewhere else: the older connection gives way.
        m_links.erase(member.link);
        // The old link has left m_links by now, so its onClose finds no member and cannot mark the
        // newly connected player as offline.
        m_outbox.close(member.link);
    }
    member.userId = request->dwUserID;
    member.link = link;
    m_links[link] = member.userId;
    // Offline is a status that onClose gives to seated members, so the table and chair are valid
    // here.
    if (member.status == UserStatus::Offline)
    {
        const Table& table = m_tables[member.table];
        // The hand the player dropped out of may be over, or another may have begun, so the status
        // is worked out from the deal and not remembered.
        const bool dealt = table.hand && table.dealt[member.chair] == member.userId;
        member.status = dealt ? UserStatus::Playing : UserStatus::Sitting;
        broadcastStatus(member, member.table, member.userId);
    }
    // Zero means that no buy-in has been chosen; a returning player keeps the earlier choice.
    if (member.buyIn == 0)
        member.buyIn = m_config.maxEnter;
    if (m_social)
    {
        m_social->setRoom(member.userId, m_config.roomId);
        // The way to reach the player holds this link, so each logon sets it anew. The room's
        // address names the entry, and onClose drops it by the same one.
        m_social->setReach(member.userId, this, [this, link](const CMD_GF_Message& message) {
            m_outbox.send(link, MDM_GF_FRAME, SUB_GF_MESSAGE, message);
        });
    }
    sendRoom(link);
    return true;
}

// Needs the link in m_links. Everything goes out between the success and the finish of the logon,
// and a player who returns to a kept seat gets it in the same run.
void RoomService::sendRoom(LinkId link)
{
    Member& member = m_members.at(m_links.at(link));
    m_outbox.send(link, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS);
    CMD_GR_ServerInfo info{};
    info.wKindID = 1;
    info.wTableCount = m_config.tableCount;
    info.wChairCount = kChairCount;
    m_outbox.send(link, MDM_GR_INFO, SUB_GR_SERVER_INFO, info);

    std::vector<std::uint8_t> tables;
    // The count comes first, then one record for each table in order of its number.
    appendRecord(tables, CMD_GR_TableInfo{m_config.tableCount});
    for (const Table& table : m_tables)
        appendRecord(tables, tagTableStatus{0, static_cast<std::uint8_t>(table.hand ? 1 : 0)});
    m_outbox.send(link, {MDM_GR_TABLE_INFO, SUB_GR_TABLE_INFO}, tables);

    m_outbox.send(link, MDM_GR_USER, SUB_GR_ENTER_GAME, userData(member));
    if (member.table != INVALID_TABLE)
        sendSeatTo(link, member);
    m_outbox.send(link, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
}

// Expects the member to have an account, which the password check or addComputer has seen to.
CMD_GR_UserData RoomService::userData(const Member& member) const
{
    const Account account = *m_accounts.byUser(member.userId);
    CMD_GR_UserData data{};
    data.wFaceID = account.faceId;
    data.dwUserID = account.userId;
    data.dwGameID = account.gameId;
    setFieldText(data.szUserName, account.name);
    data.cbGender = account.gender;
    data.lScore = account.chips;
    // Sitting down moves no chips out of the account; the stack is a part of them. With 50,000
    // chips and a stack of 20,000, 30,000 are left off the table.
    data.lRestScore = account.chips - member.stack;
    data.dwWinCount = account.wins;
    data.dwLostCount = account.losses;
    data.wTableID = member.table;
    data.wChairID = member.chair;
    data.cbUserStatus = static_cast<std::uint8_t>(member.status);
    return data;
}

void RoomService::sendSeatTo(LinkId link, const Member& member)
{
    // The player's own seat resets the client's table, so the others at it come after.
    m_outbox.send(
        link, MDM_GR_USER, SUB_GR_USER_STATUS,
        UserStatusMessage{member.userId, member.table, member.chair, static_cast<std::uint8_t>(member.status)});
    for (const std::uint32_t other : m_tables[member.table].chairs)
        if (other != 0 && other != member.userId)
        {
            const Member& seated = m_members.at(other);
            m_outbox.send(link, MDM_GR_USER, SUB_GR_ENTER_GAME, userData(seated));
            m_outbox.send(
                link, MDM_GR_USER, SUB_GR_USER_STATUS,
                UserStatusMessage{seated.userId, seated.table, seated.chair, static_cast<std::uint8_t>(seated.status)});
        }
}

// Reaches those who look on as well, since they carry the table's number too. Computer players
// have no link and are passed over.
void RoomService::broadcast(std::uint16_t table, CMD_Command command, std::span<const std::uint8_t> payload,
                            std::uint32_t except)
{
    for (const auto& [userId, member] : m_members)
        if (member.table == table && member.link != 0 && userId != except)
            m_outbox.send(member.link, command, payload);
}

// The table is given apart from the member, because a member who has just stood up no longer
// carries it.
void RoomService::broadcastStatus(const Member& member, std::uint16_t table, std::uint32_t except)
{
    const UserStatusMessage status{member.userId, member.table, member.chair, static_cast<std::uint8_t>(member.status)};
    broadcast(table, {MDM_GR_USER, SUB_GR_USER_STATUS}, Payload::of(status).bytes(), except);
}

void RoomService::broadcastScore(const Member& member)
{
    const CMD_GR_UserData data = userData(member);
    UserScoreMessage score{};
    score.dwUserID = member.userId;
    score.UserScore.lScore = data.lScore;
    score.UserScore.lRestScore = data.lRestScore;
    score.UserScore.dwWinCount = data.dwWinCount;
    score.UserScore.dwLostCount = data.dwLostCount;
    broadcast(member.table, MDM_GR_USER, SUB_GR_USER_SCORE, score);
}

bool RoomService::onUserCommand(Member& member, std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GR_SIT_DOWN:
    case SUB_GR_LOOK_ON: {
        // The password's length byte counts its zero, and the payload ends with it.
        const auto request = payload.padded<SitDownRequest>();
        // The fixed part is 5 bytes: a password of three letters and its zero make cbPassLen 4 and
        // the payload 9 bytes, and no password leaves 5. The limit by the record's size keeps a
        // longer payload from passing cut short.
        if (payload.size() < 5 || payload.size() > sizeof request || payload.size() != 5u + request.cbPassLen)
            return false;
        if (sub == SUB_GR_SIT_DOWN)
            sitDown(member, request);
        else
            lookOn(member, request.wTableID, request.wChairID);
        return true;
    }
    case SUB_GR_USER_EXIT:
    case SUB_GR_USER_LEAVE:
        if (!payload.empty())
            return false;
        // Leaving without a table does nothing, so a repeated request does no harm.
        if (member.table != INVALID_TABLE)
            standUp(member, UserStatus::Free);
        return true;
    default: return m_social ? onFriendCommand(member, sub, payload) : true;
    }
}

// Checks everything before the old seat is given up, so a player who is refused stays where they
// were.
void RoomService::sitDown(Member& member, const SitDownRequest& request)
{
    const auto fail = [&](std::uint16_t code) {
        m_outbox.send(member.link, MDM_GR_USER, SUB_GR_SIT_FAILED, CMD_GR_ErrorCode{code});
    };
    // Table 0 with chair 0 asks for any seat, and joinFriendTable relies on that when it passes an
    // empty request.
    const bool chooseForMe = request.wTableID == 0 && request.wChairID == 0;
    const bool seated = member.table != INVALID_TABLE && member.status != UserStatus::LookingOn;
    if (seated)
    {
        const Table& table = m_tables[member.table];
        // A player still in a running hand may not change seats, while one who has folded may;
        // standUp then settles the bets.
        if (table.hand && table.dealt[member.chair] == member.userId && table.hand->inHand(member.chair))
            return fail(kInHand);
    }
    if (m_accounts.byUser(member.userId)->chips < m_config.minEnter)
        return fail(kTooFewChips);

    std::optional<std::pair<std::uint16_t, ChairId>> place;
    if (chooseForMe)
        // Anywhere, from a seat, means another table.
        place = chooseSeat(seated ? member.table : INVALID_TABLE);
    else if (request.wTableID >= m_tables.size() || request.wChairID >= kChairCount)
        return fail(kNoSuchSeat);
    else if (m_tables[request.wTableID].chairs[request.wChairID] != 0)
        return fail(kSeatTaken);
    else
        place = {request.wTableID, request.wChairID};
    if (!place)
        return fail(kSeatTaken);
    // The old place goes first, because seat overwrites the table and chair by which standUp finds
    // it.
    if (member.table != INVALID_TABLE)
        standUp(member, UserStatus::Free);
    seat(member, place->first, place->second);
    fillWithComputers(place->first);
}

// Returns the first table with both a person and a free chair, or else chair 0 of the first table
// that is wholly empty. Tables with computer players alone are passed over, and nothing comes back
// when no table fits.
std::optional<std::pair<std::uint16_t, ChairId>> RoomService::chooseSeat(std::uint16_t avoid) const
{
    // A table where people sit comes first, so that two players who enter together share it.
    std::optional<std::uint16_t> empty;
    for (std::uint16_t id = 0; id < m_tables.size(); ++id)
    {
        const Table& table = m_tables[id];
        if (id == avoid)
            continue;
        const auto free = std::ranges::find(table.chairs, 0u);
        if (free == table.chairs.end())
            continue;
        const auto chair = static_cast<ChairId>(free - table.chairs.begin());
        if (hasPeople(table))
            return std::pair(id, chair);
        if (!empty && std::ranges::count(table.chairs, 0u) == kChairCount)
            empty = id;
    }
    if (!empty)
        return std::nullopt;
    return std::pair(*empty, ChairId{0});
}

// Each taken chair must have its member in m_members, or the lookup throws.
bool RoomService::hasPeople(const Table& table) const
{
    return std::ranges::any_of(table.chairs,
                               [&](std::uint32_t userId) { return userId != 0 && !m_members.at(userId).computer; });
}

// The chair must be free and the member must have left any earlier table.
void RoomService::seat(Member& member, std::uint16_t tableId, ChairId chair)
{
    Table& table = m_tables[tableId];
    member.table = tableId;
    member.chair = chair;
    member.status = UserStatus::Sitting;
    table.chairs[chair] = member.userId;
    const std::int64_t chips = m_accounts.byUser(member.userId)->chips;
    // The buy-in is held to the room's limits and then to what the player owns: with limits of
    // 1,000 and 10,000, a buy-in of 20,000 and 6,000 chips, the stack is 6,000.
    member.stack = std::min(std::clamp<std::int64_t>(member.buyIn, m_config.minEnter, m_config.maxEnter), chips);
    // Gives the newcomer at least half a pause before the next deal; a later time already set
    // stays.
    if (table.nextHand < m_now + kBetweenHands / 2)
        table.nextHand = m_now + kBetweenHands / 2;

    if (member.link != 0)
        sendSeatTo(member.link, member);
    // Taken after the stack is set, as the chips off the table are reckoned from it.
    const CMD_GR_UserData data = userData(member);
    for (const auto& [userId, other] : m_members)
        if (other.table == tableId && other.link != 0 && userId != member.userId)
        {
            m_outbox.send(other.link, MDM_GR_USER, SUB_GR_ENTER_GAME, data);
            m_outbox.send(
                other.link, MDM_GR_USER, SUB_GR_USER_STATUS,
                UserStatusMessage{member.userId, member.table, member.chair, static_cast<std::uint8_t>(member.status)});
        }
}

// The member must be at a table or looking on at one. The order matters: bets are charged while
// the chair is known, then the seat is cleared, then the others are told.
void RoomService::standUp(Member& member, UserStatus status)
{
    const std::uint16_t tableId = member.table;
    Table& table = m_tables[tableId];
    // One who looks on carries the number of a chair that belongs to somebody else, which must not
    // be emptied.
    if (member.status != UserStatus::LookingOn && table.chairs[member.chair] == member.userId)
    {
        if (table.hand && table.dealt[member.chair] == member.userId)
        {
            // What the player has bet stays in the pot and is paid now, once, whether it had folded or not; the
            // rest of the hand settles it.
            const std::int64_t owed = table.hand->handBet(member.chair) - table.paid[member.chair];
            // With 300 bet and nothing paid, 300 leave the account now. At the end a result of
            // -300 plus the 300 paid comes to 0, so the loss is not charged again.
            table.paid[member.chair] += owed;
            m_accounts.update(member.userId, [owed](Account& account) { account.chips -= owed; });
            // A player who has folded is out of the hand already and has nothing to forfeit.
            if (table.hand->inHand(member.chair))
                table.hand->forfeit(member.chair);
        }
        // The chair is free at once, but the table's dealt list keeps the player until endHand,
        // which still has to settle the hand for them.
        table.chairs[member.chair] = 0;
    }
    member.table = INVALID_TABLE;
    member.chair = INVALID_CHAIR;
    member.status = status;
    member.stack = 0;
    // The member no longer carries the table, so the broadcast below does not reach them and they
    // are told directly.
    if (member.link != 0)
        m_outbox.send(
            member.link, MDM_GR_USER, SUB_GR_USER_STATUS,
            UserStatusMessage{member.userId, INVALID_TABLE, INVALID_CHAIR, static_cast<std::uint8_t>(status)});
    broadcastStatus(member, tableId);
    // A forfeit can pass the turn on or end the hand. Its events go out now that the member has
    // left, so endHand does not write a stack back to them.
    if (table.hand)
        relay(tableId);
}

void RoomService::lookOn(Member& member, std::uint16_t tableId, ChairId chair)
{
    if (tableId >= m_tables.size())
        return;
    if (member.table != INVALID_TABLE)
        standUp(member, UserStatus::Free);
    // Looking on takes no chair: the table's chairs stay as they are, and the number says whose
    // place is watched.
    member.table = tableId;
    // A chair out of range becomes 0, whereas a table out of range makes the request do nothing.
    member.chair = chair < kChairCount ? chair : 0;
    member.status = UserStatus::LookingOn;
    broadcastStatus(member, tableId);
}

bool RoomService::onFrameCommand(Member& member, std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GF_OPTION:
        if (!payload.exactly<CMD_GF_Option>())
            return false;
        if (member.table != INVALID_TABLE)
            sendScene(member);
        return true;
    case SUB_GF_USER_READY:
        if (!payload.empty())
            return false;
        // Ready is shown to the others and no more, since startHand deals without asking for it.
        if (member.table != INVALID_TABLE && member.status == UserStatus::Sitting)
        {
            member.status = UserStatus::Ready;
            broadcastStatus(member, member.table);
        }
        return true;
    case SUB_GF_AUTO_ADD_SCORE: {
        const auto request = payload.exactly<CMD_GF_AutoAddScore>();
        if (!request)
            return false;
        // The choice of automatic rebuy is taken even when the amount lies outside the limits and
        // is ignored.
        member.autoRebuy = request->dwAutoAdd != 0;
        if (request->lScore >= m_config.minEnter && request->lScore <= m_config.maxEnter)
        {
            member.buyIn = request->lScore;
            const Table* table = member.table == INVALID_TABLE ? nullptr : &m_tables[member.table];
            // The running hand plays with the stacks it was dealt, so a chair in it keeps its
            // stack, and the new amount counts at a later buy-in.
            if (table && member.status != UserStatus::LookingOn && !(table->hand && table->dealt[member.chair]))
                buyIn(member, member.buyIn);
        }
        return true;
    }
    case SUB_GF_USER_CHAT:
    case SUB_GF_USER_MAGIC: return onChat(member, sub, payload);
    default: return true;
    }
}

// Sets the stack to the amount and does not add to it: 500 on the table, a buy-in of 2,000 and
// 1,500 chips owned give 1,500. False, with the stack untouched, when the player owns less than
// the room's least.
bool RoomService::buyIn(Member& member, std::int64_t amount)
{
    const std::int64_t chips = m_accounts.byUser(member.userId)->chips;
    if (chips < m_config.minEnter)
        return false;
    member.stack = std::min(amount, chips);
    broadcastScore(member);
    return true;
}

// The member must have a table. Without a hand a short record goes out; with one, the whole state
// of play, so that a client that comes in the middle can draw it.
void RoomService::sendScene(const Member& member)
{
    const Table& table = m_tables[member.table];
    const std::uint8_t status = table.hand ? GAME_STATUS_PLAYING : GAME_STATUS_FREE;
    m_outbox.send(member.link, MDM_GF_FRAME, SUB_GF_GAME_STATUS, CMD_GF_GameStatus{status, 1});
    if (!table.hand)
        return m_outbox.send(member.link, MDM_GF_FRAME, SUB_GF_SCENE,
                             CMD_S_StatusFree{static_cast<std::int32_t>(m_config.cellScore), 0});

    const HoldemHand& hand = *table.hand;
    const TurnLimits limits = hand.limits(hand.toAct());
    CMD_S_StatusPlay scene{};
    scene.lCellScore = narrow(hand.smallBlind());
    scene.lTurnMaxScore = narrow(limits.maxIn);
    scene.lTurnLessScore = narrow(limits.toCall);
    scene.lAddLessScore = narrow(limits.minRaise);
    for (ChairId chair = 0; chair < kChairCount; ++chair)
    {
        scene.lTableScore[chair] = narrow(hand.roundBet(chair));
        scene.lTotalScore[chair] = narrow(hand.handBet(chair));
        scene.cbPlayStatus[chair] = hand.inHand(chair) ? 1 : 0;
    }
    scene.lCenterScore = narrow(hand.closedPot());
    scene.wCurrentUser = hand.toAct();
    // The grace is kept back from the client, and part seconds are cut off: 12,600 ms before the
    // grace begins are shown as 12. During the grace the time left is 0.
    scene.wLeftTime =
        static_cast<std::uint16_t>(std::max<std::int64_t>(0, (table.turnEnds - kTurnGrace - m_now).count() / 1000));
    scene.wDealerUser = hand.button();
    scene.cbBalanceCount = static_cast<std::uint8_t>(hand.street());
    std::ranges::copy(hand.board(), scene.cbCenterCardData);
    // Hole cards go to the one they were dealt to. A player who took the chair after the deal
    // fails the comparison with dealt, and one who looks on is shut out by status.
    if (member.chair < kChairCount && table.dealt[member.chair] == member.userId &&
        member.status != UserStatus::LookingOn)
        std::ranges::copy(hand.holeCards(member.chair), scene.cbHandCardData);
    m_outbox.send(member.link, MDM_GF_FRAME, SUB_GF_SCENE, scene);
}

// Turns both commands into one move for act: an amount is a bet, no amount is a fold. A game
// command of another number is ignored.
bool RoomService::onGameCommand(Member& member, std::uint16_t sub, Payload payload)
{
    std::optional<std::int64_t> amount;
    if (sub == SUB_C_ADD_SCORE)
    {
        const auto bet = payload.exactly<CMD_C_AddScore>();
        if (!bet)
            return false;
        amount = bet->lScore;
    }
    else if (sub == SUB_C_GIVE_UP)
    {
        if (!payload.empty())
            return false;
    }
    else
        return true;
    // Only a seated player who was dealt in acts, and only in turn: the dealer sees to that.
    if (member.table == INVALID_TABLE || member.status == UserStatus::LookingOn)
        return true;
    const Table& table = m_tables[member.table];
    // Somebody who sat down after the deal has a chair but is not in the hand, so their move is
    // passed over.
    if (table.hand && table.dealt[member.chair] == member.userId)
        act(member.table, member.chair, amount);
    return true;
}

// Needs a running hand. People's and computer players' moves both come through here; one that the
// hand does not accept is not sent to anybody.
void RoomService::act(std::uint16_t tableId, ChairId chair, std::optional<std::int64_t> amount)
{
    Table& table = m_tables[tableId];
    const Verdict verdict = amount ? table.hand->act(chair, *amount) : table.hand->fold(chair);
    if (verdict == Verdict::Accepted)
        relay(tableId);
}

void RoomService::onClose(LinkId link)
{
    // Looked up before the link is erased. A link that never logged on, or that a newer logon has
    // replaced, has no member, and there is nothing more to do.
    Member* member = memberOf(link);
    m_links.erase(link);
    if (!member)
        return;
    member->link = 0;
    if (m_social)
    {
        m_social->dropReach(member->userId, this);
        // The player may have entered another room before this link closed, and that newer entry
        // must stay.
        if (m_social->roomOf(member->userId) == m_config.roomId)
            m_social->setRoom(member->userId, 0);
    }
    // Without a seat there is nothing to keep, so the member is forgotten at once.
    if (member->table == INVALID_TABLE || member->status == UserStatus::LookingOn)
    {
        if (member->table != INVALID_TABLE)
            standUp(*member, UserStatus::Left);
        m_members.erase(member->userId);
        return;
    }
    // The seat waits for the player to come back; the turns time out meanwhile.
    member->status = UserStatus::Offline;
    // The time for which the seat is kept runs from the last tick of the clock, since m_now moves
    // in onTime alone.
    member->droppedAt = m_now;
    broadcastStatus(*member, member->table);
}

// Drives everything that no command sets off: seats given up, new hands, computer players' moves
// and turns that run out. Pauses and deadlines elsewhere are set from m_now, so it is brought up
// to date first.
void RoomService::onTime(Millis now)
{
    m_now = now;
    for (auto& [userId, member] : m_members)
        if (member.status == UserStatus::Offline && now - member.droppedAt >= kSeatKept)
        {
            standUp(member, UserStatus::Left);
            member.table = INVALID_TABLE;
        }
    // Erased after the loop, because erasing a member while standing them up would break the walk
    // over m_members.
    std::erase_if(m_members,
                  [](const auto& entry) { return entry.second.status == UserStatus::Left && entry.second.link == 0; });

    for (std::uint16_t id = 0; id < m_tables.size(); ++id)
    {
        Table& table = m_tables[id];
        if (!table.hand)
        {
            if (now >= table.nextHand)
                startHand(id);
            continue;
        }
        const Member* acting = memberAt(table, table.hand->toAct());
        // Once the acting player has left, no member is found, and the turn then ends by its
        // deadline as it does for a person.
        if (acting && acting->computer && now >= table.computerMoves)
            playComputer(id);
        else if (now >= table.turnEnds)
        {
            table.hand->timeOut();
            relay(id);
        }
    }
}

// Gives nothing when no one is to act, when the chair was not dealt in, or when the player has
// left the room or no longer has that chair.
RoomService::Member* RoomService::memberAt(const Table& table, ChairId chair)
{
    if (chair >= kChairCount || table.dealt[chair] == 0)
        return nullptr;
    const auto found = m_members.find(table.dealt[chair]);
    return found == m_members.end() || found->second.chair != chair ? nullptr : &found->second;
}

void RoomService::playComputer(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    const Decision decision = ComputerPlayer::decide(*table.hand, m_random);
    act(tableId, table.hand->toAct(), decision.fold ? std::nullopt : std::optional(decision.amount));
}

// Seats computer players until one chair is free. Idle ones are used before new accounts are made,
// so the number of accounts does not grow with every table filled.
void RoomService::fillWithComputers(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    // Two players of one name or one head at a table could not be told apart.
    const auto clashes = [&](const std::string& name, std::uint16_t faceId) {
        return std::ranges::any_of(table.chairs, [&](std::uint32_t seated) {
            const auto other = seated != 0 ? m_accounts.byUser(seated) : std::nullopt;
            return other && (other->name == name || other->faceId == faceId);
        });
    };
    while (std::ranges::count(table.chairs, 0u) > kChairsLeftFree)
    {
        auto idle = std::ranges::find_if(m_idleComputers, [&](std::uint32_t computer) {
            const auto account = m_accounts.byUser(computer);
            return !clashes(account->name, account->faceId);
        });
        if (idle == m_idleComputers.end())
        {
            std::size_t pick = m_random() % kComputerNames.size();
            // Goes through the list once from a random place and so ends even if every name is
            // taken.
            for (std::size_t tried = 0; tried < kComputerNames.size() && clashes(kComputerNames[pick], 0); ++tried)
                pick = (pick + 1) % kComputerNames.size();
            const Account made =
                m_accounts.addComputer(kComputerNames[pick], RoomService::kComputerChips, genderOfName(pick));
            std::uint16_t faceId = made.faceId;
            // Steps to the next head and from the last back to the first: with N heads, place 3
            // leads to 4 and place N to 1. The count of tries bounds the search when all heads are
            // in use.
            for (std::uint16_t tried = 0; tried < AccountBook::kComputerHeads && clashes({}, faceId); ++tried)
                faceId = static_cast<std::uint16_t>(PRESET_FACE_BASE + 1 +
                                                    (faceId - PRESET_FACE_BASE) % AccountBook::kComputerHeads);
            m_accounts.update(made.userId, [&](Account& account) { account.faceId = faceId; });
            m_idleComputers.push_back(made.userId);
            idle = std::prev(m_idleComputers.end());
        }
        // Copied first, as the erase makes the iterator invalid.
        const std::uint32_t userId = *idle;
        m_idleComputers.erase(idle);
        // A computer player that sat elsewhere still has its old record, which is replaced by a
        // fresh one.
        Member& computer = m_members[userId] = Member{};
        computer.userId = userId;
        const auto chair = static_cast<ChairId>(std::ranges::find(table.chairs, 0u) - table.chairs.begin());
        computer.computer = true;
        // Must be set before seat, which works out the stack from it.
        computer.buyIn = m_config.maxEnter;
        seat(computer, tableId, chair);
    }
}

// Clears out players who cannot go on, moves the button, deals and tells the table. It may also
// end without a hand, when no people or fewer than two stacks are left.
void RoomService::startHand(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    // Set before anything can return, so a table that cannot start waits a full pause instead of
    // trying again at each tick.
    table.nextHand = m_now + kBetweenHands;
    if (!hasPeople(table))
    {
        // Computer players do not play among themselves: they leave a table that people have left.
        for (const std::uint32_t userId : table.chairs)
            if (userId != 0)
            {
                standUp(m_members.at(userId), UserStatus::Free);
                m_idleComputers.push_back(userId);
            }
        return;
    }
    for (const std::uint32_t userId : table.chairs)
    {
        if (userId == 0)
            continue;
        Member& member = m_members.at(userId);
        // A stack must cover twice the cell score, which is the small blind: with 50, a stack of
        // 99 is too small. It is then filled up if the player wants that or is a computer player;
        // otherwise, or if the chips do not suffice, the player stands up.
        if (member.stack < 2 * static_cast<std::int64_t>(m_config.cellScore) &&
            !((member.autoRebuy || member.computer) && buyIn(member, member.buyIn)))
            standUp(member, UserStatus::Free);
    }
    HoldemHand::Setup setup;
    for (ChairId chair = 0; chair < kChairCount; ++chair)
        if (table.chairs[chair] != 0)
            setup.stacks[chair] = m_members.at(table.chairs[chair]).stack;
    if (std::ranges::count_if(setup.stacks, [](std::int64_t stack) { return stack > 0; }) < 2)
        return;
    // Passes over chairs without a stack. The loop ends because at least two stacks are above zero
    // by now.
    do
        table.button = static_cast<ChairId>((table.button + 1) % kChairCount);
    while (setup.stacks[table.button] == 0);
    setup.button = table.button;
    setup.smallBlind = m_config.cellScore;
    setup.allInOrFold = m_config.allInOrFold;
    table.hand.emplace(setup, Deck(m_random));
    // The chairs can change hands while the hand runs; this copy records who was dealt in, and
    // bets, cards and results are matched against it.
    table.dealt = table.chairs;
    // Clears what was charged to players who left the previous hand, which would otherwise be
    // added to this hand's results.
    table.paid.fill(0);

    for (const std::uint32_t userId : table.chairs)
        if (userId != 0)
        {
            Member& member = m_members.at(userId);
            // A player who is offline is dealt in and stays marked so, since onTime looks for that
            // status when it gives up seats.
            if (member.status != UserStatus::Offline)
                member.status = UserStatus::Playing;
            broadcastStatus(member, tableId);
        }
    // The start must reach the clients ahead of the events that relay sends about the same hand.
    sendHandStart(tableId);
    relay(tableId);
}

void RoomService::sendHandStart(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    const HoldemHand& hand = *table.hand;
    const ChairId first = hand.toAct();
    const TurnLimits limits = hand.limits(first);
    CMD_S_GameStart start{};
    start.wCurrentUser = first;
    start.wSmallBlindUser = hand.smallBlindChair();
    start.wBigBlindUser = hand.bigBlindChair();
    start.wDealerUser = hand.button();
    start.lCellScore = narrow(hand.smallBlind());
    start.lTurnMaxScore = narrow(limits.maxIn);
    start.lTurnLessScore = narrow(limits.toCall);
    start.lAddLessScore = narrow(limits.minRaise);
    for (const auto& [userId, member] : m_members)
    {
        if (member.table != tableId || member.link == 0)
            continue;
        // Nobody sees another's cards before the showdown.
        CMD_S_GameStart own = start;
        if (member.status != UserStatus::LookingOn && member.chair < kChairCount && table.dealt[member.chair] == userId)
            std::ranges::copy(hand.holeCards(member.chair), own.cbHandCardData[member.chair]);
        m_outbox.send(member.link, MDM_GF_GAME, SUB_S_GAME_START, own);
    }
}

// Tells the table who acted, with what, and what the next player may do. With turnOnly set, the
// record passes on the turn and reports no bet.
void RoomService::sendTurn(std::uint16_t tableId, ChairId acting, std::int64_t amount, std::int64_t stack, ChairId next,
                           const TurnLimits& limits, bool turnOnly)
{
    CMD_S_AddScore turn{};
    turn.wCurrentUser = next;
    turn.wAddScoreUser = acting;
    turn.lAddScoreCount = narrow(amount);
    turn.lCurrentScore = narrow(stack);
    turn.lTurnLessScore = narrow(limits.toCall);
    turn.lTurnMaxScore = narrow(limits.maxIn);
    turn.lAddLessScore = narrow(limits.minRaise);
    turn.lMaxTableScore = narrow(limits.highestBet);
    turn.cbTurnOnly = turnOnly ? 1 : 0;
    broadcast(tableId, MDM_GF_GAME, SUB_S_ADD_SCORE, turn);
}

// Needs a hand at the table, which may be gone afterwards. The events go out in the order they are
// taken, and one that is neither a move nor a board ends the hand; the return is needed there
// because endHand destroys the hand that this method still refers to.
void RoomService::relay(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    HoldemHand& hand = *table.hand;
    for (const auto& event : hand.takeEvents())
    {
        if (const auto* acted = std::get_if<HoldemHand::Acted>(&event))
        {
            const bool fold = acted->move == Move::Fold;
            if (fold)
                broadcast(tableId, MDM_GF_GAME, SUB_S_GIVE_UP, CMD_S_GiveUp{acted->chair, 0});
            // A fold carries no amounts: a turn-only record hands the turn on.
            sendTurn(tableId, acted->chair, acted->amount, acted->stack, acted->next, acted->limits, fold);
        }
        else if (const auto* board = std::get_if<HoldemHand::BoardDealt>(&event))
        {
            CMD_S_SendCard cards{};
            cards.cbSendKind = board->runOut;
            cards.wCurrentUser = board->next;
            cards.cbCardCount = board->count;
            // The cards from the first to the count are sent, so the client gets the whole board
            // up to that point and not just the new cards.
            std::ranges::copy(std::span(hand.board()).first(board->count), cards.cbCenterCardData);
            broadcast(tableId, MDM_GF_GAME, SUB_S_SEND_CARD, cards);
            const ChairId next = board->next;
            // A chair out of range means that nobody is to act, as when the board is run out, and
            // there is no stack to look up.
            sendTurn(tableId, next, 0, next < kChairCount ? hand.stack(next) : 0, next, board->limits, true);
        }
        else
            return endHand(tableId);
    }
    // The turn time is in seconds: 15 makes 15,000 ms plus the grace, which leaves room for a move
    // sent at the last moment.
    table.turnEnds = m_now + Millis(1000 * m_config.turnTime) + kTurnGrace;
    // Drawn for each turn, whoever is to act; onTime looks at it when that is a computer player.
    table.computerMoves =
        m_now + Millis(std::uniform_int_distribution<std::int64_t>(kThinkLeast.count(), kThinkMost.count())(m_random));
}

// Sends the result, settles the accounts, removes the hand and then shows the new stacks. The
// order is fixed by the hand itself: its outcome and stacks must be read before it is reset.
void RoomService::endHand(std::uint16_t tableId)
{
    Table& table = m_tables[tableId];
    const HoldemHand& hand = *table.hand;
    const HoldemHand::Outcome& outcome = hand.outcome();
    CMD_S_GameEnd end{};
    end.cbShowdown = outcome.showdown ? 1 : 0;
    for (ChairId chair = 0; chair < kChairCount; ++chair)
    {
        end.lGameScore[chair] = narrow(outcome.results[chair]);
        // Cards are shown for the chairs to which the outcome gives a hand; the others' fields
        // stay zero.
        if (const auto& best = outcome.hands[chair])
        {
            std::ranges::copy(hand.holeCards(chair), end.cbHandCardData[chair]);
            std::ranges::copy(best->cards, end.cbEndCardData[chair]);
            end.cbCardType[chair] = static_cast<std::uint8_t>(best->rank.type());
        }
    }
    broadcast(tableId, MDM_GF_GAME, SUB_S_GAME_END, end);

    // Adds up the gains alone: results of 400, -250 and -150 make a pot of 400, so a winner's own
    // bet is not counted in it.
    std::int64_t pot = 0;
    for (const std::int64_t result : outcome.results)
        pot += std::max<std::int64_t>(result, 0);
    for (ChairId chair = 0; chair < kChairCount; ++chair)
    {
        const std::uint32_t userId = table.dealt[chair];
        if (userId == 0)
            continue;
        // A player who left during the hand has paid its bets already.
        const std::int64_t change = outcome.results[chair] + table.paid[chair];
        const bool won = outcome.results[chair] > 0;
        // For a player who stayed, paid is 0 and the result is booked as it is: 400 adds 400. The
        // account is settled even when its player has left the room.
        m_accounts.update(userId, [&](Account& account) {
            account.chips += change;
            (won ? account.wins : account.losses) += 1;
            account.highestChips = std::max(account.highestChips, account.chips);
            if (won)
                account.biggestPot = std::max(account.biggestPot, pot);
        });
        const auto found = m_members.find(userId);
        // Whoever has left or sits elsewhere must not get this hand's stack; their account has
        // been settled above all the same.
        if (found == m_members.end() || found->second.table != tableId || found->second.chair != chair)
            continue;
        Member& member = found->second;
        member.stack = hand.stack(chair);
    }
    // From here on the references to the hand and its outcome are dead.
    table.hand.reset();
    table.dealt.fill(0);
    table.nextHand = m_now + kBetweenHands;

    // Stacks reach the clients through the user records, after the hand and never during it.
    for (const std::uint32_t userId : table.chairs)
        if (userId != 0)
            broadcastScore(m_members.at(userId));
    for (const std::uint32_t userId : table.chairs)
        if (userId != 0)
        {
            Member& member = m_members.at(userId);
            // A player who is offline keeps that status, so the time for which the seat is kept
            // goes on.
            if (member.status == UserStatus::Playing || member.status == UserStatus::Ready)
                member.status = UserStatus::Sitting;
            broadcastStatus(member, tableId);
        }
    // A full table lets one computer player go, so that a seat stays free for a person.
    if (std::ranges::count(table.chairs, 0u) < kChairsLeftFree)
        for (const std::uint32_t userId : table.chairs)
            if (m_members.at(userId).computer)
            {
                // Every chair is taken here, so each id has a member. The player goes back among
                // the idle ones, ready for another table.
                standUp(m_members.at(userId), UserStatus::Free);
                m_idleComputers.push_back(userId);
                break;
            }
}

bool RoomService::onChat(Member& member, std::uint16_t sub, Payload payload)
{
    const auto chat = payload.padded<CMD_GF_UserChat>();
    // The text must fit its field and fill the payload exactly: a length of 12 needs 12 bytes
    // after the head. Without this, a length could claim text that was not sent.
    if (payload.size() < ChatHeadSize || chat.wChatLength == 0 || chat.wChatLength > sizeof chat.szChatMessage ||
        payload.size() != ChatHeadSize + chat.wChatLength)
        return false;
    // A message speaks for its sender, a prop for its thrower: no one speaks for another player.
    const std::uint32_t speaker = sub == SUB_GF_USER_CHAT ? chat.dwSendUserID : chat.dwTargetUserID;
    if (speaker != member.userId || member.table == INVALID_TABLE)
        return true;
    if (sub == SUB_GF_USER_MAGIC)
    {
        // A prop costs one cell score, from the chips that are not on the table.
        bool paid = false;
        // The check and the payment are made in one update. With 10,000 chips, 9,980 of them on
        // the table, and a cell score of 50, just 20 are free and the prop is not paid.
        m_accounts.update(member.userId, [&](Account& account) {
            if (account.chips - member.stack < m_config.cellScore)
                return;
            account.chips -= m_config.cellScore;
            paid = true;
        });
        // An unpaid prop is dropped without a word, and nobody at the table sees it.
        if (!paid)
            return true;
        broadcastScore(member);
    }
    broadcast(member.table, {MDM_GF_FRAME, sub}, payload.bytes());
    return true;
}

// Called when m_social is set, and relies on it. A request that names someone other than its
// sender as the one who asks, or has the wrong size, returns false and costs the link.
bool RoomService::onFriendCommand(Member& member, std::uint16_t sub, Payload payload)
{
    const std::uint32_t me = member.userId;
    // Both readings are tried ahead of the switch; one that does not match the payload's size is
    // empty, and the cases test the one they need.
    const auto pair = payload.exactly<FriendPairRequest>();
    const auto body = payload.exactly<FriendRequestBody>();
    const auto result = [&](std::uint16_t answer, bool ok) {
        m_outbox.send(member.link, MDM_GR_USER, answer, FriendResult{ok ? 1u : 0u});
    };
    const std::string name = m_accounts.byUser(me)->name;
    switch (sub)
    {
    case SUB_GR_JOIN_FRIEND_TABLE: {
        const auto friendId = payload.exactly<std::uint32_t>();
        if (!friendId)
            return false;
        joinFriendTable(member, *friendId);
        return true;
    }
    case SUB_GR_FRIEND_ADD:
        if (!body || body->dwFirstID != me)
            return false;
        // The other player is told when the request was taken, so one that is turned down causes
        // no message.
        if (m_social->requestFriend(me, body->dwSecondID))
            m_social->deliver(body->dwSecondID, SMT_FRIEND_REQUEST, fmt::format("{}|{}", name, me));
        return true;
    case SUB_GR_FRIEND_ADD_ACCEPT:
    case SUB_GR_FRIEND_ADD_REFUSE:
        // The first id is the one who asked and the second the one asked, so here the sender must
        // be the second.
        if (!body || body->dwSecondID != me)
            return false;
        m_social->answerRequest(body->dwFirstID, me, sub == SUB_GR_FRIEND_ADD_ACCEPT);
        return true;
    // Checked for form and sender and otherwise left without effect.
    case SUB_GR_REFUSE_JOIN_GAME: return body && body->dwFirstID == me;
    case SUB_GR_FOLLOW_ADD:
        if (!pair || pair->dwUserID != me)
            return false;
        result(SUB_GR_FOLLOW_ADD_RESULT, m_social->follow(me, pair->dwOtherID));
        return true;
    case SUB_GR_UNFOLLOW:
        if (!pair || pair->dwUserID != me)
            return false;
        result(SUB_GR_UNFOLLOW_RESULT, m_social->unfollow(me, pair->dwOtherID));
        return true;
    case SUB_GR_INDIVIDUAL_QUERY:
        if (!pair || pair->dwUserID != me)
            return false;
        m_outbox.send(member.link, MDM_GR_USER, SUB_GR_INDIVIDUAL_STATUS,
                      IndividualStatus{m_social->areFriends(me, pair->dwOtherID) ? 1u : 0u,
                                       m_social->follows(me, pair->dwOtherID) ? 1u : 0u});
        return true;
    case SUB_GR_TABLE_FRIEND_REQUEST: {
        const auto asker = payload.exactly<std::uint32_t>();
        if (!asker || *asker != me)
            return false;
        sendTableFriends(member);
        return true;
    }
    case SUB_GR_JOIN_FRIEND_ROOM: {
        if (!pair || pair->dwUserID != me)
            return false;
        // Room 0 answers both for a friend who is in no room and for somebody who is not a friend,
        // so the asker cannot tell the two apart.
        const std::uint16_t room = m_social->areFriends(me, pair->dwOtherID) ? m_social->roomOf(pair->dwOtherID) : 0;
        m_outbox.send(member.link, MDM_GR_USER, SUB_GR_JOIN_FRIEND_ROOM_RESULT, JoinFriendRoomResult{room != 0, room});
        return true;
    }
    case SUB_GR_INVITE_FRIEND: {
        const auto invite = payload.exactly<FriendInviteRequest>();
        if (!invite || invite->dwUserID != me)
            return false;
        // An invitation to somebody who is not a friend is passed over in silence, and the link
        // stays open.
        if (m_social->areFriends(me, invite->dwFriendID))
            m_social->deliver(invite->dwFriendID, SMT_GAME_INVITATION,
                              fmt::format("{}|{}|{}", name, me, m_config.roomId));
        return true;
    }
    default: return true;
    }
}

// Fills in a seat when the friend is at a table of this room with a free chair; otherwise the
// request stays at zero, which sitDown reads as any seat. A friend who is looking on counts too,
// since they also carry a table.
void RoomService::joinFriendTable(Member& member, std::uint32_t friendId)
{
    SitDownRequest request{};
    const auto found = m_members.find(friendId);
    if (found != m_members.end() && found->second.table != INVALID_TABLE &&
        m_social->areFriends(member.userId, friendId))
    {
        const Table& table = m_tables[found->second.table];
        const auto free = std::ranges::find(table.chairs, 0u);
        if (free != table.chairs.end())
        {
            request.wTableID = found->second.table;
            request.wChairID = static_cast<std::uint16_t>(free - table.chairs.begin());
        }
    }
    // A friend who has gone, or a full table: any seat in the room will do.
    sitDown(member, request);
}

void RoomService::sendTableFriends(const Member& member)
{
    const std::vector<std::uint32_t> friends = m_social->friendsOf(member.userId);
    std::vector<std::uint8_t> list;
    for (const std::uint32_t friendId : friends)
    {
        const auto other = m_accounts.byUser(friendId);
        if (!other)
            continue;
        CMD_GR_FriendInfo info{};
        setFieldText(info.szName, other->name);
        info.dwUserID = friendId;
        info.dwFaceID = other->faceId;
        // Joinable means being in some room, whichever it is, and says nothing of a free chair.
        info.wPlayStatus = m_social->roomOf(friendId) != 0 ? PLAY_STATUS_JOINABLE : 0;
        info.cbGender = other->gender;
        info.wCount = static_cast<std::uint16_t>(friends.size());
        appendRecord(list, info);
    }
    // With nobody to list, one blank record goes out, so that the client still gets an answer of
    // the usual form.
    if (list.empty())
        appendRecord(list, CMD_GR_FriendInfo{});
    m_outbox.send(member.link, {MDM_GR_USER, SUB_GR_TABLE_FRIEND_LIST}, list);
}

}
