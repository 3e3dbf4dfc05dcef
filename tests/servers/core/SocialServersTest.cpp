/*
 * Plays the social features through both services, with two players whose messages are fed in
 * directly and whose answers are read back from a recording outbox. The login service and the room
 * service share one account book and one social book, so what a player does through one can be
 * seen through the other. The fixture logs both players on and seats the first before each test,
 * then empties the outbox. Tests send a request, take the link's packets and decode them; taking
 * empties that link's list, so the next look finds newer packets only.
 */
#include "servers/ServerHarness.h"

#include "Data/ChatRecords.h"
#include "Data/FriendRecords.h"
#include "Data/UserServiceRecords.h"

namespace practice
{
namespace
{

constexpr std::uint16_t kRoom = 1201;

RoomConfig roomConfig()
{
    const auto rooms = practiceRooms();
    // The list must contain kRoom, since the found entry is dereferenced without a check. The
    // entry is copied out before the local list goes away.
    return *std::ranges::find(rooms, kRoom, &RoomConfig::roomId);
}

template <WireRecord T>
std::vector<T> records(const std::vector<SentPacket>& sent, std::uint16_t main, std::uint16_t sub)
{
    // Expects exactly one packet of this kind, but does not stop the test otherwise. No packet, or
    // a payload that gives no array, comes back as an empty vector, so callers check the size
    // before they index.
    const auto found = only(sent, main, sub);
    EXPECT_EQ(found.size(), 1u) << main << "/" << sub;
    return found.empty() ? std::vector<T>{} : Payload(found[0].payload).array<T>().value_or(std::vector<T>{});
}

/// One login server and one room server over a shared social book: Ann sits at a table, Bob is in the lobby.
class SocialServers : public testing::Test
{
protected:
    SocialServers()
    {
        // Both services get the book before the first logon, because logOn already checks that a
        // present is waiting.
        login.setSocial(&social);
        room.setSocial(&social);
        ann = logOn(kAnnLogin, "ann");
        bob = logOn(kBobLogin, "bob");
        enterRoom(ann, kAnnRoom);
        // Drops the logon and seating packets, so that index 0 in a test is an answer to the
        // test's own request.
        outbox.sent.clear();
    }

    // Logs on with the role name the account book gives for this device and returns the user id
    // from the answer. The success record must be the first packet on the link.
    std::uint32_t logOn(LinkId link, const std::string& device)
    {
        deliver(login, link, MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest(accounts.roleNameFor(1, device)));
        const auto success = Payload(outbox.take(link)[0].payload).padded<LogonSuccessMessage>();
        EXPECT_EQ(copied(success.wPresentCount), 1) << "a new player finds a present";
        return success.dwUserID;
    }

    void enterRoom(std::uint32_t user, LinkId link)
    {
        RoomLogonRequest request{};
        request.dwPlazaVersion = PLAZA_VERSION;
        request.dwUserID = user;
        // The account book issues the room password here, and the room logon has to carry it. The
        // logon comes before the sit request because both use the same link.
        setFieldText(request.szPassWord, accounts.issueRoomPassword(user));
        room.onMessage(link, {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, Payload::of(request));
        std::vector<std::uint8_t> sit(6, 0);
        sit[4] = 1;
        room.onMessage(link, {MDM_GR_USER, SUB_GR_SIT_DOWN}, sit);
    }

    FriendRequestBody body(std::uint32_t first, std::uint32_t second)
    {
        FriendRequestBody request{};
        request.dwFirstID = first;
        request.dwSecondID = second;
        return request;
    }

    // Asks on the login link for one relation and returns its rows. An empty list still has one
    // row, so read wCount to tell the two apart.
    std::vector<CMD_GP_FriendInfo> friendList(LinkId link, std::uint32_t user, FriendRelation type)
    {
        deliver(login, link, MDM_GP_USER, SUB_GP_FRIEND_LIST_REQUEST,
                FriendListRequest{user, static_cast<std::uint16_t>(type), 1});
        return records<CMD_GP_FriendInfo>(outbox.take(link), MDM_GP_USER, SUB_GP_FRIEND_LIST);
    }

    // Ann has one link to each service from the start. Bob's room link stays unused until a test
    // logs him on there.
    static constexpr LinkId kAnnLogin = 1, kBobLogin = 2, kAnnRoom = 3, kBobRoom = 4;
    // The order of these members matters: the social book is built from the accounts, and the
    // services from the accounts and the outbox. Members are built in order of declaration and
    // destroyed in reverse.
    AccountBook accounts{5};
    SocialBook social{accounts};
    RecordingOutbox outbox;
    LoginService login{accounts, outbox, {}, 5};
    RoomService room{roomConfig(), accounts, outbox, 9};
    std::uint32_t ann = 0, bob = 0;
};

TEST_F(SocialServers, ANewPlayerHasComputerFriendsAndAPresentToTake)
{
    const auto friends = friendList(kBobLogin, bob, FriendRelation::Friend);
    ASSERT_EQ(friends.size(), SocialBook::kWelcomeFriends);
    // The row itself carries the length of the list in wCount.
    EXPECT_EQ(copied(friends[0].wCount), SocialBook::kWelcomeFriends);
    EXPECT_EQ(copied(friends[0].dwCanGive), 1u);

    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_PRESENT_LIST_REQUEST, bob);
    const auto presents = records<CMD_GP_FriendPresentInfo>(outbox.take(kBobLogin), MDM_GP_USER, SUB_GP_PRESENT_LIST);
    ASSERT_EQ(presents.size(), 1u);
    const std::uint32_t sender = presents[0].dwUserID;
    // The pair names the taker first and the sender second.
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_RECEIVE_PRESENT, FriendPairRequest{bob, sender});
    auto taken = outbox.take(kBobLogin)[0].as<ReceivePresentResult>();
    EXPECT_EQ(copied(taken.dwResult), 1u);
    EXPECT_EQ(copied(taken.lScore), AccountBook::kStartingChips + SocialBook::kPresentChips);
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_RECEIVE_PRESENT, FriendPairRequest{bob, sender});
    taken = outbox.take(kBobLogin)[0].as<ReceivePresentResult>();
    EXPECT_EQ(copied(taken.dwResult), 0u) << "a present is taken once";
    // The refused second claim still reports the balance, and it holds the present's chips once,
    // not twice.
    EXPECT_EQ(copied(taken.lScore), AccountBook::kStartingChips + SocialBook::kPresentChips);

    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_PRESENT_LIST_REQUEST, bob);
    const auto none = records<CMD_GP_FriendPresentInfo>(outbox.take(kBobLogin), MDM_GP_USER, SUB_GP_PRESENT_LIST);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(copied(none[0].wCount), 0) << "an empty list is one placeholder";
}

TEST_F(SocialServers, AFriendRequestFromTheTableReachesTheLobbyAndTheAnswerMakesFriends)
{
    // The request enters through the room service, yet the notice arrives on Bob's login link. In
    // this body the first id is the one who asks and the second the one who is asked.
    room.onMessage(kAnnRoom, {MDM_GR_USER, SUB_GR_FRIEND_ADD}, Payload::of(body(ann, bob)));
    const auto pushed = only(outbox.take(kBobLogin), MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE);
    ASSERT_EQ(pushed.size(), 1u);
    const auto message = pushed[0].as<CMD_GF_Message>();
    EXPECT_EQ(copied(message.wType), SMT_FRIEND_REQUEST);
    EXPECT_EQ(fieldText(message.szContent), accounts.byUser(ann)->name + "|" + std::to_string(ann));

    // Bob cannot accept for someone else.
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_FRIEND_ADD_ACCEPT, body(ann, ann));
    EXPECT_TRUE(outbox.closed.contains(kBobLogin));
    // The outbox only noted the close, so the link can go on. Without this reset, the answers that
    // follow would fail the closed-link check in send.
    outbox.closed.clear();
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_FRIEND_ADD_ACCEPT, body(ann, bob));
    EXPECT_TRUE(social.areFriends(ann, bob));

    const auto friends = friendList(kBobLogin, bob, FriendRelation::Friend);
    // The accepted request adds one row to the computer friends Bob started with.
    ASSERT_EQ(friends.size(), SocialBook::kWelcomeFriends + 1);
    const auto annRow = std::ranges::find(friends, ann, [](const CMD_GP_FriendInfo& row) { return row.dwUserID; });
    ASSERT_NE(annRow, friends.end());
    EXPECT_EQ(copied(annRow->wPlayStatus), PLAY_STATUS_JOINABLE) << "Ann plays in a room";

    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_JOIN_FRIEND_ROOM, FriendPairRequest{bob, ann});
    const auto join = outbox.take(kBobLogin)[0].as<JoinFriendRoomResult>();
    EXPECT_EQ(copied(join.dwResult), 1u);
    EXPECT_EQ(copied(join.wRoomID), kRoom);
}

TEST_F(SocialServers, AnInvitationGoesToFriendsOnlyAndTheJoinSitsAtTheFriendsTable)
{
    FriendInviteRequest invite{};
    invite.dwUserID = ann;
    invite.dwFriendID = bob;
    // The first invitation is sent before the two are friends, and the same record is sent again
    // afterwards, so the friendship is the only thing that changed.
    room.onMessage(kAnnRoom, {MDM_GR_USER, SUB_GR_INVITE_FRIEND}, Payload::of(invite));
    EXPECT_TRUE(outbox.take(kBobLogin).empty()) << "not friends yet";

    // Makes the friendship directly in the shared book, without messages, since the exchange of
    // request and answer has its own test.
    social.requestFriend(ann, bob);
    social.answerRequest(ann, bob, true);
    room.onMessage(kAnnRoom, {MDM_GR_USER, SUB_GR_INVITE_FRIEND}, Payload::of(invite));
    const auto pushed = only(outbox.take(kBobLogin), MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE);
    ASSERT_EQ(pushed.size(), 1u);
    // The invitation is the friend request's text with the room number added: name, id and 1201,
    // parted by bars.
    EXPECT_EQ(fieldText(pushed[0].as<CMD_GF_Message>().szContent),
              accounts.byUser(ann)->name + "|" + std::to_string(ann) + "|" + std::to_string(kRoom));

    RoomLogonRequest request{};
    request.dwUserID = bob;
    setFieldText(request.szPassWord, accounts.issueRoomPassword(bob));
    room.onMessage(kBobRoom, {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, Payload::of(request));
    // Bob's arrival in the room may already have sent packets to Ann. Clearing them leaves only
    // what the join causes.
    outbox.sent.clear();
    room.onMessage(kBobRoom, {MDM_GR_USER, SUB_GR_JOIN_FRIEND_TABLE}, Payload::of(ann));
    const auto seated = only(outbox.take(kAnnRoom), MDM_GR_USER, SUB_GR_USER_STATUS);
    ASSERT_FALSE(seated.empty()) << "Ann sees Bob come to her table";
    // The last status packet is the one that must name Bob; earlier ones may be about something
    // else.
    EXPECT_EQ(copied(seated.back().as<UserStatusMessage>().dwUserID), bob);
}

TEST_F(SocialServers, ChatGoesToTheTableAndAPropCostsTheThrowerACellScore)
{
    CMD_GF_UserChat chat{};
    chat.dwSendUserID = ann;
    const std::string text = "XIAOX:002:hi";
    std::ranges::copy(text, chat.szChatMessage);
    // The length counts the closing zero: the text has 12 characters, so wChatLength is 13. The
    // zero itself comes from the empty initialiser of chat.
    chat.wChatLength = static_cast<std::uint16_t>(text.size() + 1);
    // Only the head and the 13 used bytes are sent, not the whole record.
    const auto payload = Payload::of(chat).first(ChatHeadSize + chat.wChatLength);
    room.onMessage(kAnnRoom, {MDM_GF_FRAME, SUB_GF_USER_CHAT}, payload);
    EXPECT_EQ(only(outbox.take(kAnnRoom), MDM_GF_FRAME, SUB_GF_USER_CHAT).size(), 1u);

    // Speaking for someone else is not relayed.
    chat.dwSendUserID = bob;
    room.onMessage(kAnnRoom, {MDM_GF_FRAME, SUB_GF_USER_CHAT},
                   Payload::of(chat).first(ChatHeadSize + chat.wChatLength));
    EXPECT_TRUE(only(outbox.take(kAnnRoom), MDM_GF_FRAME, SUB_GF_USER_CHAT).empty());

    const std::int64_t before = accounts.byUser(ann)->chips;
    CMD_GF_UserChat prop{};
    // The record names no sender. Ann is the target and also the player on the link, and it is her
    // chips that drop.
    prop.dwSendUserID = 0;
    prop.dwTargetUserID = ann;
    const std::string rose = "MAGIC:rose:50";
    std::ranges::copy(rose, prop.szChatMessage);
    prop.wChatLength = static_cast<std::uint16_t>(rose.size() + 1);
    room.onMessage(kAnnRoom, {MDM_GF_FRAME, SUB_GF_USER_MAGIC},
                   Payload::of(prop).first(ChatHeadSize + prop.wChatLength));
    EXPECT_EQ(only(outbox.take(kAnnRoom), MDM_GF_FRAME, SUB_GF_USER_MAGIC).size(), 1u);
    // The cost is checked against the room's own cellScore, not against the 50 written in the
    // text.
    EXPECT_EQ(accounts.byUser(ann)->chips, before - room.config().cellScore);

    // A length that runs past the bytes is refused.
    room.onMessage(kAnnRoom, {MDM_GF_FRAME, SUB_GF_USER_CHAT}, Payload::of(chat).first(ChatHeadSize + 2));
    // The record still claims 13 bytes of text while only 2 follow the head. This is answered by
    // closing the link, unlike the wrong sender above, where the test checks only that nothing is
    // relayed.
    EXPECT_TRUE(outbox.closed.contains(kAnnRoom));
}

TEST_F(SocialServers, FollowsAndTheRelationToATablePlayer)
{
    // The follow is added through the room service, then listed and deleted through the login
    // service, which works because both use the same book.
    room.onMessage(kAnnRoom, {MDM_GR_USER, SUB_GR_FOLLOW_ADD}, Payload::of(FriendPairRequest{ann, bob}));
    EXPECT_EQ(outbox.take(kAnnRoom)[0].as<FriendResult>().dwResult, 1u);
    room.onMessage(kAnnRoom, {MDM_GR_USER, SUB_GR_INDIVIDUAL_QUERY}, Payload::of(FriendPairRequest{ann, bob}));
    const auto status = outbox.take(kAnnRoom)[0].as<IndividualStatus>();
    // Following is one-sided and separate from friendship: dwIsFollowed is 1 while dwIsFriend
    // stays 0.
    EXPECT_EQ(copied(status.dwIsFriend), 0u);
    EXPECT_EQ(copied(status.dwIsFollowed), 1u);
    EXPECT_EQ(friendList(kAnnLogin, ann, FriendRelation::Following).size(), 1u);
    deliver(login, kAnnLogin, MDM_GP_USER, SUB_GP_FOLLOW_DELETE, FriendPairRequest{ann, bob});
    EXPECT_EQ(outbox.take(kAnnLogin)[0].as<FriendResult>().dwResult, 1u);
    const auto none = friendList(kAnnLogin, ann, FriendRelation::Following);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(copied(none[0].wCount), 0);
}

TEST_F(SocialServers, RankingsComeInPagesOfTenWithTheOwnPlaceLast)
{
    // Twelve computer players, with 1,000 to 12,000 chips, make sure that there are more than ten
    // places and so a second page.
    for (int i = 0; i < 12; ++i)
        accounts.addComputer("cp" + std::to_string(i), 1'000 * (i + 1), i % 2);
    const auto page = [&](std::uint16_t number) {
        deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_RANKING_REQUEST, RankingRequest{bob, 1, number});
        return records<tagUserRankInfo>(outbox.take(kBobLogin), MDM_GP_USER, SUB_GP_RANKING_LIST);
    };
    const auto first = page(1), second = page(2);
    // Ten places and the player's own row make 11.
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(copied(first[0].wRank), 1);
    EXPECT_GE(copied(first[0].lScore), copied(first[9].lScore));
    EXPECT_EQ(copied(first.back().dwUserID), bob);
    const std::int32_t total = first[0].nTotal;
    // The second page holds what is left, up to ten, and again the own row. With a total of 17
    // that is 7 + 1 = 8 rows, with a total of 25 it is 10 + 1 = 11.
    EXPECT_EQ(second.size(), std::min<std::size_t>(10, total - 10) + 1);
    EXPECT_EQ(copied(second[0].wRank), 11);

    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_RANKING_REQUEST, RankingRequest{bob, 6, 1});
    const auto friends = records<tagUserRankInfo>(outbox.take(kBobLogin), MDM_GP_USER, SUB_GP_RANKING_LIST);
    // Bob is counted twice: once at his place among his friends and once in the closing row.
    EXPECT_EQ(friends.size(), SocialBook::kWelcomeFriends + 1 + 1) << "the player, his friends, and his own place";
}

TEST_F(SocialServers, ProfileChangesPresetHeadsAndTheDailyReward)
{
    CMD_GP_ModifyIndividual change{bob, {}, 0, 1};
    setFieldText(change.szNickName, "Bobby");
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL, change);
    const auto changed = outbox.take(kBobLogin)[0].as<CMD_GP_ModifyIndividualResult>();
    EXPECT_EQ(changed.cbSuccess, 1);
    EXPECT_EQ(fieldText(changed.szNickName), "Bobby");
    // The third field of the change is the gender, and the accepted change has stored its 0.
    EXPECT_EQ(accounts.byUser(bob)->gender, 0);
    change.dwUserID = ann;
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL, change);
    EXPECT_TRUE(outbox.closed.contains(kBobLogin)) << "nobody changes another player's profile";
    outbox.closed.clear();

    // The accepted face has to come first. The two refused ones must then leave it in place, so
    // all three answers carry 1003.
    for (const auto& [face, done] : {std::pair{1003, 1}, {1011, 0}, {7, 0}})
    {
        deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_SET_FACE, SetFaceRequest{bob, static_cast<std::uint16_t>(face)});
        const auto result = outbox.take(kBobLogin)[0].as<SetFaceResult>();
        EXPECT_EQ(result.cbSuccess, done) << face;
        EXPECT_EQ(copied(result.wFaceID), 1003) << face;
    }

    const std::int64_t before = accounts.byUser(bob)->chips;
    // Both claims go out before the outbox is read, so the answers arrive together and in order.
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE, bob);
    deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE, bob);
    const auto claims = outbox.take(kBobLogin);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].as<CMD_GP_DailyLoginRet>().cbSuccess, 1);
    EXPECT_EQ(claims[1].as<CMD_GP_DailyLoginRet>().cbSuccess, 0) << "once a run";
    // The balance grows by the reward of the first answer alone.
    EXPECT_EQ(accounts.byUser(bob)->chips, before + copied(claims[0].as<CMD_GP_DailyLoginRet>().lReward));
}

TEST_F(SocialServers, ANameThatAnotherPlayerHasOrABlankOneIsRefused)
{
    const std::string bobsName = accounts.byUser(bob)->name;
    // Sends a change that differs only in the name and returns the answer, so the cases below
    // share everything else.
    const auto rename = [&](const std::string& name) {
        CMD_GP_ModifyIndividual change{bob, {}, 1, 1};
        setFieldText(change.szNickName, name);
        deliver(login, kBobLogin, MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL, change);
        return outbox.take(kBobLogin)[0].as<CMD_GP_ModifyIndividualResult>();
    };
    for (const std::string& refused : {accounts.byUser(ann)->name, std::string("   ")})
    {
        const auto result = rename(refused);
        EXPECT_EQ(result.cbSuccess, 0) << refused;
        EXPECT_EQ(fieldText(result.szNickName), bobsName) << "the answer holds the name that stays";
        EXPECT_EQ(accounts.byUser(bob)->name, bobsName);
    }
    // The check for a taken name must leave out the player himself, or saving an unchanged profile
    // would fail.
    EXPECT_EQ(rename(bobsName).cbSuccess, 1) << "a player's own name, sent back unchanged";
}

}
}
