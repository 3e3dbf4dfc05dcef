/*
 * Serves the lobby: a successful logon ties a link to a user, and later requests are carried out
 * for that user alone. onMessage picks a handler by command. A handler returns false for a request
 * it cannot read or one that names the wrong player, and the link is then closed; a refusal under
 * the rules of the lobby is answered and returns true. Balances, names and faces are read from and
 * written to the shared account book, while friends and presents come from an optional social
 * book. Replies go out through the outbox as single records or as lists built record by record.
 */
#include "login/LoginService.h"

#include "Data/FriendRecords.h"
#include "Data/PacketHead.h"
#include "Data/PacketHelper.h"
#include "Data/UserServiceRecords.h"

#include <algorithm>
#include <cstring>

namespace practice
{
namespace
{

constexpr std::size_t kLargestPayload = packet::MaxSendPayload;

}

// The reward service works on the same account book and outbox, so chips it pays show in the next
// ranking or logon answered here. Both are held by reference and must outlive this service.
LoginService::LoginService(AccountBook& accounts, Outbox& outbox, std::vector<tagGameServer> rooms, std::uint32_t seed)
    : m_accounts(accounts), m_outbox(outbox), m_rooms(std::move(rooms)), m_rewards(accounts, outbox, seed)
{
}

// A new link has no user yet; its entry in m_users is made by onLogon.
void LoginService::onOpen(LinkId) {}

void LoginService::onClose(LinkId link)
{
    // The reach set at logon holds a callback that captures this service and the link, so it is
    // dropped along with the link. The user must be looked up before the erase below, which
    // forgets who was logged on. A link that never logged on has nothing to drop.
    if (const auto user = m_users.find(link); user != m_users.end() && m_social)
        m_social->dropReach(user->second, this);
    m_users.erase(link);
}

// The order of the tests matters. The reward service claims one command of the MDM_GP_USER group,
// the daily login receive, so it is asked before the general user commands. Before a logon, a
// guide step or a reward command closes the link, while the remaining user commands fall through
// to the last branch and are ignored.
void LoginService::onMessage(LinkId link, CMD_Command command, Payload payload)
{
    bool understood = false;
    if (command == CMD_Command{MDM_GP_LOGON, SUB_GP_LOGON_REQUEST})
        understood = onLogon(link, payload);
    else if (command == CMD_Command{MDM_GP_USER, SUB_GP_GUIDE_STEP})
        understood = onGuideStep(link, payload);
    else if (RewardService::handles(command))
    {
        const auto user = m_users.find(link);
        understood = user != m_users.end() && m_rewards.onMessage(link, user->second, command, payload);
    }
    else if (const auto user = m_users.find(link); command.wMainCmdID == MDM_GP_USER && user != m_users.end())
        understood = onUserService(link, user->second, command.wSubCmdID, payload);
    else if (command == kKeepAlive)
        understood = true;
    else
        // Commands of other services come here too; a practice peer lets them pass unanswered.
        understood = command.wMainCmdID != MDM_GP_LOGON;
    if (!understood)
        m_outbox.close(link);
}

bool LoginService::onLogon(LinkId link, Payload payload)
{
    const auto request = payload.leading<RegisterAccounts>();
    if (!request)
        return false;
    const auto account = m_accounts.byRoleName(fieldText(request->szAccounts));
    // An unknown name and the account of a computer player get the same refusal. The result is
    // still true, so the link stays open and another logon can follow on it.
    if (!account || account->computer)
    {
        m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_ERROR, CMD_GP_LogonError{kUnknownAccount});
        return true;
    }
    const std::string nickName = fieldText(request->szNickName);
    // The name sent replaces the stored one only while that begins with "Player ": "Player 7"
    // gives way to "Ace", but "Ace" then stays whatever the next logon sends. The face is taken
    // from a Facebook logon alone; other logon types leave the stored one.
    m_accounts.update(account->userId, [&](Account& stored) {
        if (!nickName.empty() && stored.name.starts_with("Player "))
            stored.name = nickName;
        if (request->wLoginType == LOGIN_TYPE_FACEBOOK)
            stored.faceId = request->wFaceID;
    });
    m_accounts.issueRoomPassword(account->userId);
    // From here on the link speaks for this user, and the other handlers compare the ids in their
    // requests with this entry. Another logon over the same link overwrites it.
    m_users[link] = account->userId;
    if (m_social)
    {
        m_social->welcome(account->userId);
        // Room 0 stands for no room: a player who is back in the lobby cannot be joined by
        // friends.
        m_social->setRoom(account->userId, 0);
        m_social->setReach(account->userId, this, [this, link](const CMD_GF_Message& message) {
            m_outbox.send(link, MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE, message);
        });
    }

    // Read again after the update and the new room password, because the success message must
    // carry the password and name as they now stand.
    const Account current = *m_accounts.byUser(account->userId);
    sendLogonSuccess(link, current);
    std::vector<std::uint8_t> list;
    for (const tagGameServer& room : m_rooms)
        appendRecord(list, room);
    m_outbox.send(link, {MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST}, list);
    m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    // After the finish, which puts the lobby on the screen: the guide and the daily reward it opens stand over the
    // lobby and take the touches before it.
    sendLogonOption(link, current);
    return true;
}

// Builds a packet of two parts: the fixed record first, then tagged text blocks written straight
// behind it. The fixed part is copied in as bytes, and the helper is given just the space that
// remains.
void LoginService::sendLogonSuccess(LinkId link, const Account& account)
{
    LogonSuccessMessage success{};
    success.wFaceID = account.faceId;
    success.cbGender = account.gender;
    success.dwUserID = account.userId;
    success.dwGameID = account.gameId;
    success.dwWinCount = account.wins;
    success.dwLostCount = account.losses;
    success.lScore = account.chips;
    success.fTavoCoin = static_cast<float>(account.tavo);
    success.lBiggestPot = account.biggestPot;
    success.lHighestScore = account.highestChips;
    if (m_social)
        success.wPresentCount = static_cast<std::uint16_t>(m_social->presentsFor(account.userId).size());

    std::array<std::uint8_t, kLargestPayload> packet{};
    std::memcpy(packet.data(), &success, sizeof success);
    CSendPacketHelper blocks(std::span(packet).subspan(sizeof success));
    // The length passed is one more than the string's, so the closing zero travels with the text:
    // a name of 5 characters makes a block of 6 bytes.
    const auto text = [&](std::uint16_t kind, const std::string& value) {
        blocks.AddPacket(std::span(reinterpret_cast<const std::uint8_t*>(value.c_str()), value.size() + 1), kind);
    };
    text(DTP_USER_ACCOUNTS, account.roleName);
    text(DTP_USER_PASS, account.roomPassword);
    // Cut to 31 bytes, which with the closing zero makes at most 32.
    text(DTP_USER_NAME, account.name.substr(0, 31));
    // Only the filled part of the buffer is sent: the record plus what the helper reports as
    // written.
    m_outbox.send(link, {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS},
                  std::span(packet).first(sizeof success + blocks.GetDataSize()));
}

void LoginService::sendLogonOption(LinkId link, const Account& account)
{
    // The client logs on twice on its way back to the lobby: only the first logon of a run offers anything.
    CMD_GP_LogonOption option{};
    option.dwGuideFlag = 1;
    option.dwNoviceStep = account.guideSteps;
    // The account passed in is a copy made before this call, so setting the stored flag below does
    // not change what is read here. On a first logon with no guide steps the flag goes out as 0
    // and the login days as 1; on the next logon they are 1 and 0, and the rewards stay zero.
    if (!account.offered)
    {
        option.wLoginDays = 1;
        // The field is packed: no typed pointer into it.
        std::memcpy(option.lDayReward, kDailyRewards, sizeof kDailyRewards);
        option.dwGuideFlag = account.guideSteps == 0 ? 0 : 1;
        m_accounts.update(account.userId, [](Account& stored) { stored.offered = true; });
    }
    m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_OPTION, option);
}

// Sends nothing for an unknown user or one who is not logged on. The map is keyed by link, so it
// is walked in full and a user logged on over several links is told on each.
void LoginService::pushUserInfo(std::uint32_t userId)
{
    const auto account = m_accounts.byUser(userId);
    if (!account)
        return;
    const UserInfoPush push{0, 0, static_cast<float>(account->tavo), account->chips};
    for (const auto& [link, user] : m_users)
        if (user == userId)
            m_outbox.send(link, MDM_GP_USER_PUSH, SUB_GP_USER_INFO, push);
}

bool LoginService::onGuideStep(LinkId link, Payload payload)
{
    const auto step = payload.exactly<GuideStepReport>();
    const auto user = m_users.find(link);
    // Only the player logged on over this link reports its own steps.
    if (!step || user == m_users.end() || step->dwUserID != user->second)
        return false;
    // Steps are bits that add up: reporting 1 and then 4 leaves 5, and reporting 4 again changes
    // nothing. No answer is sent.
    const std::uint32_t bit = step->dwStep;
    m_accounts.update(user->second, [bit](Account& stored) { stored.guideSteps |= bit; });
    return true;
}

// Each request handled here carries a user id that has to match the one logged on over the link; a
// mismatch returns false and closes the link.
bool LoginService::onUserService(LinkId link, std::uint32_t user, std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GP_MODIFY_INDIVIDUAL: {
        const auto change = payload.exactly<CMD_GP_ModifyIndividual>();
        if (!change || change->dwUserID != user)
            return false;
        const std::string name = fieldText(change->szNickName);
        // A name is the player's own: one that another player has is refused, as is a blank one.
        const std::vector<Account> everyone = m_accounts.all();
        // The player's own account is left out of the comparison, so he can change his gender and
        // keep his name.
        const bool taken = std::ranges::any_of(
            everyone, [&](const Account& other) { return other.userId != user && other.name == name; });
        // An empty name fails the same test as one made of spaces, as neither holds any other
        // character. Name and gender are accepted or refused together.
        const bool valid = name.find_first_not_of(' ') != std::string::npos && !taken && change->wGender <= 1;
        m_accounts.update(user, [&](Account& account) {
            if (!valid)
                return;
            account.name = name;
            account.gender = static_cast<std::uint8_t>(change->wGender);
        });
        // Read after the update, so that a refused change answers with the name and gender still
        // in force and the client can put them back.
        const Account account = *m_accounts.byUser(user);
        CMD_GP_ModifyIndividualResult result{};
        setFieldText(result.szNickName, account.name);
        result.wGender = account.gender;
        result.wFaceID = account.faceId;
        result.cbSuccess = valid ? 1 : 0;
        m_outbox.send(link, MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL_RESULT, result);
        return true;
    }
    case SUB_GP_SET_FACE: {
        const auto face = payload.exactly<SetFaceRequest>();
        if (!face || face->dwUserID != user)
            return false;
        const std::uint16_t faceId = face->wFaceID;
        const bool preset = faceId >= PRESET_FACE_BASE && faceId <= PRESET_FACE_BASE + kPresetHeads;
        if (preset)
            m_accounts.update(user, [&](Account& account) { account.faceId = faceId; });
        // The answer carries the face the book now holds: the new one if accepted, the old one if
        // refused.
        m_outbox.send(link, MDM_GP_USER, SUB_GP_SET_FACE_RESULT,
                      SetFaceResult{preset ? std::uint8_t{1} : std::uint8_t{0}, m_accounts.byUser(user)->faceId});
        return true;
    }
    case SUB_GP_RANKING_REQUEST: {
        const auto request = payload.exactly<RankingRequest>();
        if (!request || request->dwUserID != user)
            return false;
        // Page numbers start at 1 and a 0 is raised to it, since sendRanking subtracts 1 without a
        // sign and 0 would wrap around.
        sendRanking(link, user, request->wKind, std::max<std::uint16_t>(request->wPage, 1));
        return true;
    }
    // This is the only way into onFriendCommand, which therefore uses m_social without testing it.
    // With no social book the command is passed over and the link stays open.
    default: return m_social ? onFriendCommand(link, user, sub, payload) : true;
    }
}

void LoginService::sendRanking(LinkId link, std::uint32_t user, std::uint16_t kind, std::uint16_t page)
{
    // Kinds 1 to 3 rank everyone by chips, wins and biggest pot; 4 to 6 the same among the player and his friends.
    const bool friendsOnly = kind > kWorldKinds;
    // A friends kind is brought back to its world kind by subtracting 3: kind 5 becomes 2 and
    // compares wins. Kinds outside 1 to 6 fall to the default and compare chips.
    const auto amount = [base = friendsOnly ? kind - kWorldKinds : kind](const Account& account) -> std::int64_t {
        switch (base)
        {
        case 2: return account.wins;
        case 3: return account.biggestPot;
        default: return account.chips;
        }
    };
    std::vector<Account> ranked = m_accounts.all();
    if (friendsOnly && m_social)
        std::erase_if(ranked, [&](const Account& account) {
            return account.userId != user && !m_social->areFriends(user, account.userId);
        });
    // Equal amounts keep the order of the book, so that pages never swap rows between answers.
    std::ranges::sort(ranked, [&](const Account& a, const Account& b) {
        // The sort is not a stable one, so the user id has to decide between equal amounts.
        return amount(a) != amount(b) ? amount(a) > amount(b) : a.userId < b.userId;
    });
    // Places count from 0 in the sorted list and ranks from 1. The total is the size of the whole
    // ranking, not of the page.
    const auto row = [&](std::size_t place) {
        const Account& account = ranked[place];
        tagUserRankInfo info{};
        setFieldText(info.szName, account.name);
        info.lScore = amount(account);
        info.wRank = static_cast<std::uint16_t>(place + 1);
        info.cbGender = account.gender;
        info.nTotal = static_cast<std::int32_t>(ranked.size());
        info.dwUserID = account.userId;
        info.dwFaceID = account.faceId;
        return info;
    };
    std::vector<std::uint8_t> list;
    // A page past the end gives first equal to the size, so the loop adds nothing and the answer
    // holds just the player's own row.
    const std::size_t first = std::min(ranked.size(), (page - 1u) * std::size_t{RANKING_PAGE_SIZE});
    for (std::size_t place = first; place < std::min(ranked.size(), first + RANKING_PAGE_SIZE); ++place)
        appendRecord(list, row(place));
    // The player's own place comes last.
    const auto own = std::ranges::find(ranked, user, &Account::userId);
    // Added even when the page already shows the player, so that the last record is his own
    // wherever he stands.
    if (own != ranked.end())
        appendRecord(list, row(static_cast<std::size_t>(own - ranked.begin())));
    m_outbox.send(link, {MDM_GP_USER, SUB_GP_RANKING_LIST}, list);
}

bool LoginService::onFriendCommand(LinkId link, std::uint32_t user, std::uint16_t sub, Payload payload)
{
    // Every request names its sender; only the player logged on over this link may speak for himself.
    const auto pair = payload.exactly<FriendPairRequest>();
    const auto body = payload.exactly<FriendRequestBody>();
    const auto result = [&](std::uint16_t answer, bool ok) {
        m_outbox.send(link, MDM_GP_USER, answer, FriendResult{ok ? 1u : 0u});
    };
    switch (sub)
    {
    case SUB_GP_FRIEND_LIST_REQUEST: {
        const auto request = payload.exactly<FriendListRequest>();
        if (!request || request->dwUserID != user)
            return false;
        sendFriendList(link, user, request->wType, std::max<std::uint16_t>(request->wPage, 1));
        return true;
    }
    case SUB_GP_PRESENT_LIST_REQUEST: {
        const auto asker = payload.exactly<std::uint32_t>();
        if (!asker || *asker != user)
            return false;
        sendPresentList(link, user);
        return true;
    }
    case SUB_GP_FRIEND_DELETE:
        if (!pair || pair->dwUserID != user)
            return false;
        result(SUB_GP_FRIEND_DELETE_RESULT, m_social->unfriend(user, pair->dwOtherID));
        return true;
    case SUB_GP_FOLLOW_DELETE:
        if (!pair || pair->dwUserID != user)
            return false;
        result(SUB_GP_FOLLOW_DELETE_RESULT, m_social->unfollow(user, pair->dwOtherID));
        return true;
    case SUB_GP_GIVE_PRESENT: {
        if (!pair || pair->dwUserID != user)
            return false;
        const bool given = m_social->give(user, pair->dwOtherID);
        m_outbox.send(link, MDM_GP_USER, SUB_GP_GIVE_PRESENT_RESULT,
                      GivePresentResult{given ? 1u : 0u, pair->dwOtherID});
        return true;
    }
    case SUB_GP_RECEIVE_PRESENT: {
        if (!pair || pair->dwUserID != user)
            return false;
        const auto total = m_social->receive(user, pair->dwOtherID);
        // A successful receive gives the new chip total; a failed one falls back on the chips in
        // the book, so the client gets a usable balance either way.
        const std::int64_t chips = total.value_or(m_accounts.byUser(user)->chips);
        m_outbox.send(link, MDM_GP_USER, SUB_GP_RECEIVE_PRESENT_RESULT,
                      ReceivePresentResult{total ? 1u : 0u, 0, pair->dwOtherID, chips});
        return true;
    }
    case SUB_GP_JOIN_FRIEND_ROOM: {
        if (!pair || pair->dwUserID != user)
            return false;
        // Where somebody plays is told to friends only. A stranger's room and a friend who is in
        // no room both give 0, which is answered as a failure.
        const std::uint16_t room = m_social->areFriends(user, pair->dwOtherID) ? m_social->roomOf(pair->dwOtherID) : 0;
        m_outbox.send(link, MDM_GP_USER, SUB_GP_JOIN_FRIEND_ROOM_RESULT, JoinFriendRoomResult{room != 0, room});
        return true;
    }
    case SUB_GP_FRIEND_ADD_ACCEPT:
    case SUB_GP_FRIEND_ADD_REFUSE:
        // The roles are turned round here: the first id is the player who asked, the second the
        // one who answers, and so the second must be the user on this link.
        if (!body || body->dwSecondID != user)
            return false;
        m_social->answerRequest(body->dwFirstID, user, sub == SUB_GP_FRIEND_ADD_ACCEPT);
        return true;
    // Nothing is stored or sent for this one; only the sender is checked.
    case SUB_GP_REFUSE_JOIN_GAME: return body && body->dwFirstID == user;
    default: return true;
    }
}

void LoginService::sendFriendList(LinkId link, std::uint32_t user, std::uint16_t type, std::uint16_t page)
{
    std::vector<std::uint32_t> users;
    switch (static_cast<FriendRelation>(type))
    {
    case FriendRelation::Friend: users = m_social->friendsOf(user); break;
    case FriendRelation::Following: users = m_social->followedBy(user); break;
    case FriendRelation::Third: users = m_social->followersOf(user); break;
    default: break;
    }
    // With 45 friends and 20 a page, page 3 covers indexes 40 to 44, and page 4 starts and ends at
    // 45 and is empty. An unknown type leaves the list empty as well.
    const std::size_t first = std::min(users.size(), (page - 1u) * kFriendsPerPage);
    const std::size_t last = std::min(users.size(), first + kFriendsPerPage);
    std::vector<std::uint8_t> list;
    for (std::size_t i = first; i < last; ++i)
    {
        const auto other = m_accounts.byUser(users[i]);
        if (!other)
            continue;
        CMD_GP_FriendInfo info{};
        setFieldText(info.szName, other->name);
        info.dwUserID = other->userId;
        info.dwFaceID = other->faceId;
        // Added in 64 bits so that the sum cannot wrap. The rate is a whole percentage rounded
        // down: 1 win and 2 losses give 33. A player without hands gets 0, which avoids dividing
        // by zero.
        const std::uint64_t hands = std::uint64_t{other->wins} + other->losses;
        info.nWinRate = hands == 0 ? 0 : static_cast<std::int32_t>(other->wins * 100ull / hands);
        info.lScore = other->chips;
        info.wRelation = type;
        const std::uint16_t room = m_social->roomOf(other->userId);
        info.wPlayStatus = room != 0 ? PLAY_STATUS_JOINABLE : 0;
        info.cbGender = other->gender;
        info.dwCanGive = m_social->canGive(user, other->userId) ? 1 : 0;
        // Counts the whole relation, not this page, so the client can work out how many pages
        // there are.
        info.wCount = static_cast<std::uint16_t>(users.size());
        appendRecord(list, info);
    }
    // An empty page still answers, with one record that carries no friend.
    if (list.empty())
        appendRecord(list, CMD_GP_FriendInfo{});
    m_outbox.send(link, {MDM_GP_USER, SUB_GP_FRIEND_LIST}, list);
}

void LoginService::sendPresentList(LinkId link, std::uint32_t user)
{
    const std::vector<Present> presents = m_social->presentsFor(user);
    std::vector<std::uint8_t> list;
    for (const Present& present : presents)
    {
        // A present whose sender is not in the book gets no record, though wCount below still
        // includes it.
        const auto sender = m_accounts.byUser(present.sender);
        if (!sender)
            continue;
        CMD_GP_FriendPresentInfo info{};
        setFieldText(info.szName, sender->name);
        info.dwUserID = sender->userId;
        info.wFaceID = sender->faceId;
        info.cbGender = sender->gender;
        info.dwAmount = static_cast<std::uint32_t>(present.amount);
        info.dwCanReceive = 1;
        info.wCount = static_cast<std::uint16_t>(presents.size());
        info.dwFaceUserID = sender->userId;
        appendRecord(list, info);
    }
    // As with the friend list, having nothing to show is answered with one blank record.
    if (list.empty())
        appendRecord(list, CMD_GP_FriendPresentInfo{});
    m_outbox.send(link, {MDM_GP_USER, SUB_GP_PRESENT_LIST}, list);
}

}
