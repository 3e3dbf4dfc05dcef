/*
 * Exercises one RoomService without sockets, from logon and seating to whole hands of play,
 * disconnects and onlookers. A test makes a player in the shared AccountBook, logs it on with
 * enter, seats it with sitAnywhere, and then moves the room's time with onTime, mostly through
 * play, which also answers the player's turns. Packets gather in a RecordingOutbox per link until
 * a test takes them. The clock now is kept by the fixture and just goes forward, so the calls
 * within a test follow one another in time. Chip totals are read from the accounts, not from
 * packets.
 */
#include "servers/ServerHarness.h"
#include "support/RoomLogonPacket.h"

#include <numeric>

namespace practice
{
namespace
{

using namespace std::chrono_literals;

constexpr std::uint16_t kRoom = 1201;

class RoomServiceTest : public testing::Test
{
protected:
    RoomServiceTest() : room(roomConfig(kRoom), accounts, outbox, 99) {}

    static RoomConfig roomConfig(std::uint16_t id)
    {
        // Kept in a named variable, because std::ranges::find on a temporary gives no usable
        // iterator. The id has to be one of the practice rooms, since the result is dereferenced
        // at once.
        const auto rooms = practiceRooms();
        return *std::ranges::find(rooms, id, &RoomConfig::roomId);
    }

    // A player as the login server leaves it: an account and a fresh room password.
    struct Player
    {
        std::uint32_t userId;
        std::string password;
        LinkId link;
    };

    Player newPlayer(LinkId link)
    {
        // The device name is made from the link, "device-7" for link 7, so players on different
        // links have different accounts.
        const auto account = accounts.byRoleName(accounts.roleNameFor(1, "device-" + std::to_string(link)));
        return {account->userId, accounts.issueRoomPassword(account->userId), link};
    }

    // Without a password argument the player's own is sent; a test passes another to be refused.
    std::vector<SentPacket> enter(const Player& player, std::optional<std::string> password = std::nullopt)
    {
        const auto packet = roomLogonPacket(player.userId, password.value_or(player.password));
        room.onMessage(player.link, {MDM_GR_LOGON, SUB_GR_LOGON_REQUEST}, std::span<const std::uint8_t>(packet));
        return outbox.take(player.link);
    }

    std::vector<SentPacket> sitAnywhere(const Player& player)
    {
        std::vector<std::uint8_t> request(6, 0);
        // The fifth byte set to 1 asks for any seat, with the table and chair before it left at 0.
        request[4] = 1;
        room.onMessage(player.link, {MDM_GR_USER, SUB_GR_SIT_DOWN}, request);
        return outbox.take(player.link);
    }

    // Moves the room's clock in small steps; the player checks or calls whenever it is its turn.
    std::vector<SentPacket> play(const Player& player, ChairId chair, Millis time)
    {
        std::vector<SentPacket> seen;
        // One step is 100ms, so play(player, chair, 1min) makes 600 steps, and a time of 100ms
        // makes a single one.
        for (Millis passed{0}; passed < time; passed += 100ms)
        {
            now += 100ms;
            room.onTime(now);
            // What a delivered bet sets off goes to the outbox and is read in the next step. After
            // the last step such packets are still there for the next take.
            for (auto& packet : outbox.take(player.link))
            {
                seen.push_back(packet);
                // Empty while it is not the player's turn; 0 is a turn on which the player checks.
                std::optional<std::int32_t> toCall;
                if (packet.is(MDM_GF_GAME, SUB_S_GAME_START))
                {
                    const auto start = packet.as<CMD_S_GameStart>();
                    // The first turn of a hand is told by the start record and later ones by the
                    // score records, so both are looked at.
                    if (start.wCurrentUser == chair)
                        toCall = start.lTurnLessScore;
                }
                else if (packet.is(MDM_GF_GAME, SUB_S_ADD_SCORE))
                {
                    const auto turn = packet.as<CMD_S_AddScore>();
                    if (turn.wCurrentUser == chair)
                        toCall = turn.lTurnLessScore;
                }
                if (toCall)
                    deliver(room, player.link, MDM_GF_GAME, SUB_C_ADD_SCORE, CMD_C_AddScore{*toCall});
            }
        }
        return seen;
    }

    // Chips won or lost by all the players together, which the room must keep at 0.
    std::int64_t chipsMadeOrLost()
    {
        std::int64_t chips = 0;
        // Walks the user numbers up from 10001 to the first that has no account, so it counts on
        // numbers without gaps. Computer players and people start with different amounts, and each
        // is measured against its own: one player 300 up and a computer 300 down give 0.
        for (std::uint32_t id = 10001; auto account = accounts.byUser(id); ++id)
            chips += account->chips - (account->computer ? RoomService::kComputerChips : AccountBook::kStartingChips);
        return chips;
    }

    AccountBook accounts{5};
    RecordingOutbox outbox;
    // Built by the constructor from accounts and outbox, so it has to stay declared below both.
    RoomService room;
    Millis now{0};
};

TEST_F(RoomServiceTest, ALogonWithTheRightPasswordGetsTheRoomAndFinishes)
{
    const Player player = newPlayer(1);
    const auto answer = enter(player);
    ASSERT_GE(answer.size(), 5u);
    EXPECT_TRUE(answer.front().is(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS));
    EXPECT_TRUE(answer[1].is(MDM_GR_INFO, SUB_GR_SERVER_INFO));
    EXPECT_TRUE(answer[2].is(MDM_GR_TABLE_INFO, SUB_GR_TABLE_INFO));
    const auto own = answer[3].as<CMD_GR_UserData>();
    EXPECT_EQ(copied(own.dwUserID), player.userId);
    // The logon alone gives no seat; the player's own record says so with INVALID_TABLE.
    EXPECT_EQ(copied(own.wTableID), INVALID_TABLE);
    EXPECT_TRUE(answer.back().is(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
}

TEST_F(RoomServiceTest, RefusesAWrongPasswordAClosedRoomAndCommandsBeforeTheLogon)
{
    const Player player = newPlayer(1);
    const auto refused = enter(player, "guess");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(copied(refused[0].as<CMD_GR_ErrorCode>().wErrorCode), RoomService::kBadPassword);
    // The refused logon left the link without a player, so asking for a seat counts as a command
    // before the logon: no answer, and the link is closed.
    EXPECT_TRUE(sitAnywhere(player).empty());
    EXPECT_TRUE(outbox.closed.contains(player.link)) << "a command before the logon";

    // A second room on the same book and outbox. The password is the right one this time, so the
    // refusal comes from the room being closed, and link 2 keeps the answer apart from the link
    // closed above.
    RoomService closed(roomConfig(1402), accounts, outbox, 1);
    RoomLogonRequest request{};
    request.dwUserID = player.userId;
    setFieldText(request.szPassWord, player.password);
    deliver(closed, 2, MDM_GR_LOGON, SUB_GR_LOGON_REQUEST, request);
    EXPECT_EQ(copied(outbox.take(2).at(0).as<CMD_GR_ErrorCode>().wErrorCode), RoomService::kRoomClosed);
}

TEST_F(RoomServiceTest, SittingSendsTheOwnSeatFirstAndFillsTheTableWithComputersButOneSeat)
{
    const Player player = newPlayer(1);
    enter(player);
    const auto answer = sitAnywhere(player);
    ASSERT_FALSE(answer.empty());
    const auto own = answer[0].as<UserStatusMessage>();
    EXPECT_EQ(copied(own.dwUserID), player.userId);
    EXPECT_EQ(own.cbUserStatus, static_cast<std::uint8_t>(UserStatus::Sitting));
    // Then each computer player: its record, then its seat.
    const auto others = only(answer, MDM_GR_USER, SUB_GR_ENTER_GAME);
    // Two chairs are not filled by computers: the player's own and one that stays free, which the
    // second player takes further down.
    EXPECT_EQ(others.size(), kChairCount - 2u);
    // The player's own status is at 0, so the pairs begin at 1: record and seat at 1 and 2, the
    // next at 3 and 4.
    for (std::size_t i = 1; i + 1 < answer.size(); i += 2)
    {
        EXPECT_TRUE(answer[i].is(MDM_GR_USER, SUB_GR_ENTER_GAME));
        EXPECT_TRUE(answer[i + 1].is(MDM_GR_USER, SUB_GR_USER_STATUS));
    }

    deliver(room, player.link, MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{1});
    const auto scene = outbox.take(player.link);
    ASSERT_EQ(scene.size(), 2u);
    // The room's time has not been moved yet, so no hand has begun.
    EXPECT_EQ(scene[0].as<CMD_GF_GameStatus>().cbGameStatus, GAME_STATUS_FREE);
    EXPECT_TRUE(scene[1].is(MDM_GF_FRAME, SUB_GF_SCENE));

    const Player second = newPlayer(2);
    enter(second);
    const auto joined = sitAnywhere(second);
    EXPECT_EQ(copied(joined.at(0).as<UserStatusMessage>().wTableID), copied(own.wTableID)) << "people share a table";
}

TEST_F(RoomServiceTest, AskingForAnySeatFromASeatChangesTable)
{
    const Player player = newPlayer(1);
    enter(player);
    const auto first = sitAnywhere(player)[0].as<UserStatusMessage>();
    // From a seat the same request first stands the player up, seen in a status without a table,
    // and then seats it elsewhere.
    const auto moved = sitAnywhere(player);
    const auto left = moved.at(0).as<UserStatusMessage>();
    EXPECT_EQ(copied(left.wTableID), INVALID_TABLE);
    const auto second = moved.at(1).as<UserStatusMessage>();
    EXPECT_NE(copied(second.wTableID), copied(first.wTableID));
    EXPECT_EQ(second.cbUserStatus, static_cast<std::uint8_t>(UserStatus::Sitting));
}

TEST_F(RoomServiceTest, HandsKeepTheirCardsSecretTheirChipsWholeAndTheirMessagesInOrder)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;

    const auto seen = play(player, chair, 10min);
    const auto starts = only(seen, MDM_GF_GAME, SUB_S_GAME_START);
    // Makes sure that enough hands were played for the checks below to mean something.
    ASSERT_GT(starts.size(), 8u);
    for (const auto& start : starts)
    {
        const auto record = start.as<CMD_S_GameStart>();
        for (ChairId other = 0; other < kChairCount; ++other)
            if (other != chair)
                EXPECT_THAT(record.cbHandCardData[other], testing::Each(0)) << "another player's hole cards";
        // The player's own cards must be there; otherwise a record of nothing but zeros would pass
        // the check above.
        EXPECT_NE(record.cbHandCardData[chair][0], 0);
    }
    // Between a hand's start and its end no stack changes, and after the end the player is back from playing.
    bool inHand = false, ended = false;
    for (const auto& packet : seen)
    {
        if (packet.is(MDM_GF_GAME, SUB_S_GAME_START))
            inHand = true;
        else if (packet.is(MDM_GF_GAME, SUB_S_GAME_END))
            inHand = false, ended = true;
        else if (packet.is(MDM_GR_USER, SUB_GR_USER_SCORE))
            EXPECT_FALSE(inHand) << "a score during a hand";
        else if (packet.is(MDM_GR_USER, SUB_GR_USER_STATUS) && ended &&
                 packet.as<UserStatusMessage>().dwUserID == player.userId)
        {
            EXPECT_EQ(packet.as<UserStatusMessage>().cbUserStatus, static_cast<std::uint8_t>(UserStatus::Sitting));
            ended = false;
        }
    }
    EXPECT_EQ(chipsMadeOrLost(), 0);
}

TEST_F(RoomServiceTest, FoldsAndCardsAreFollowedByATurnOnlyRecord)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
    const auto seen = play(player, chair, 3min);
    int checked = 0;
    // Stops one short of the end, because the last packet has no follower to compare with.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        if (seen[i].is(MDM_GF_GAME, SUB_S_GIVE_UP) || seen[i].is(MDM_GF_GAME, SUB_S_SEND_CARD))
        {
            ASSERT_TRUE(seen[i + 1].is(MDM_GF_GAME, SUB_S_ADD_SCORE));
            EXPECT_EQ(seen[i + 1].as<CMD_S_AddScore>().cbTurnOnly, 1);
            ++checked;
        }
    // Without this the test would also pass if no fold or card had been seen.
    EXPECT_GT(checked, 10);
}

TEST_F(RoomServiceTest, AnOutOfTurnBetIsIgnoredAndAMalformedOneCostsTheConnection)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
    // Lets the room's time run before the second player comes in, so that the bet below meets a
    // table that has been going for a while.
    play(player, chair, 4s);
    const Player watcher = newPlayer(2);
    enter(watcher);
    sitAnywhere(watcher);
    outbox.take(watcher.link);

    // Well formed but not this player's turn, so it is dropped and the link stays open.
    deliver(room, watcher.link, MDM_GF_GAME, SUB_C_ADD_SCORE, CMD_C_AddScore{1'000'000});
    EXPECT_TRUE(only(outbox.take(player.link), MDM_GF_GAME, SUB_S_ADD_SCORE).empty());
    EXPECT_FALSE(outbox.closed.contains(watcher.link));

    // Two bytes are too few for a bet record, and that closes the link.
    room.onMessage(watcher.link, {MDM_GF_GAME, SUB_C_ADD_SCORE}, Payload::of(std::uint16_t{5}));
    EXPECT_TRUE(outbox.closed.contains(watcher.link));
    // The recording outbox just notes that a link was closed, so the test itself tells the room
    // that it is gone.
    room.onClose(watcher.link);
    EXPECT_FALSE(only(play(player, chair, 30s), MDM_GF_GAME, SUB_S_ADD_SCORE).empty()) << "the table goes on";
}

TEST_F(RoomServiceTest, RandomCommandsHarmNobodyButTheirSender)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(11);
    constexpr std::array<CMD_Command, 14> kCommands{{{9, 2},
                                                     {8, 1},
                                                     {8, 2},
                                                     {8, 3},
                                                     {8, 4},
                                                     {7, 1},
                                                     {161, 1},
                                                     {161, 2},
                                                     {161, 5},
                                                     {160, 1},
                                                     {160, 2},
                                                     {0, 1},
                                                     {4, 400},
                                                     {200, 7}}};
    for (LinkId link = 100; link < 400; ++link)
    {
        const Player stranger = newPlayer(link);
        // Mixes three kinds of sender: link 100 logs on and sits down, 102 logs on without a seat,
        // and 101 and 103 do neither. Links from 100 up stay clear of the player's own link 1.
        if (link % 2 == 0)
            enter(stranger);
        if (link % 4 == 0)
            sitAnywhere(stranger);
        // Stops once the room has closed the link, since a real connection would bring no more
        // commands after that.
        for (int i = 0; i < 20 && !outbox.closed.contains(link); ++i)
        {
            std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, 130)(random));
            for (auto& byte : bytes)
                byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 3);
            room.onMessage(link, kCommands[random() % kCommands.size()], std::span<const std::uint8_t>(bytes));
        }
        room.onClose(link);
        outbox.take(link);
        // Gives the room time after each sender, so that harm done to the table has a chance to
        // show while the player goes on playing.
        play(player, chair, 1s);
    }
    // Whatever the senders bet or left behind, no chips may have appeared or vanished.
    EXPECT_EQ(chipsMadeOrLost(), 0);
    EXPECT_FALSE(outbox.closed.contains(player.link));
    EXPECT_FALSE(only(play(player, chair, 1min), MDM_GF_GAME, SUB_S_ADD_SCORE).empty()) << "the table goes on";
}

TEST_F(RoomServiceTest, ABuyInWithinTheRoomsRangeSetsTheStack)
{
    const Player player = newPlayer(1);
    enter(player);
    sitAnywhere(player);
    deliver(room, player.link, MDM_GF_FRAME, SUB_GF_AUTO_ADD_SCORE, CMD_GF_AutoAddScore{5'000, 1, 0});
    const auto scores = only(outbox.take(player.link), MDM_GR_USER, SUB_GR_USER_SCORE);
    ASSERT_EQ(scores.size(), 1u);
    const tagUserScore score = scores[0].as<UserScoreMessage>().UserScore;
    // The stack at the table is the whole score less the part that rests outside it, and it has to
    // equal the amount asked for.
    EXPECT_EQ(copied(score.lScore) - copied(score.lRestScore), 5'000);

    // Just below 2'000, just above 20'000, and a negative amount. A refused buy-in brings no
    // answer, but the link stays open.
    for (const std::int64_t amount : {std::int64_t{1'999}, std::int64_t{20'001}, std::int64_t{-5}})
    {
        deliver(room, player.link, MDM_GF_FRAME, SUB_GF_AUTO_ADD_SCORE, CMD_GF_AutoAddScore{amount, 1, 0});
        EXPECT_TRUE(outbox.take(player.link).empty()) << amount;
    }
    EXPECT_FALSE(outbox.closed.contains(player.link));
}

TEST_F(RoomServiceTest, ABustedPlayerBuysInAgainOrStandsUpAsItChose)
{
    for (const bool again : {true, false})
    {
        const Player player = newPlayer(again ? 1 : 2);
        enter(player);
        const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
        // The second field carries the choice: 1 buys in again when the stack is gone, 0 does not.
        // The stack of 2'000 is the smallest that the room takes, which brings the end sooner.
        deliver(room, player.link, MDM_GF_FRAME, SUB_GF_AUTO_ADD_SCORE, CMD_GF_AutoAddScore{2'000, again ? 1u : 0u, 0});
        outbox.take(player.link);
        // All in at every turn, until the stack is gone.
        std::optional<bool> boughtIn;
        bool busted = false;
        // 200'000 steps of 100ms are 20'000 seconds of the room's time. A player who wins goes on
        // betting everything, so many hands may pass before the stack is gone.
        for (int tick = 0; tick < 200'000 && !boughtIn; ++tick)
        {
            now += 100ms;
            room.onTime(now);
            for (const auto& packet : outbox.take(player.link))
            {
                if (packet.is(MDM_GF_GAME, SUB_S_GAME_START) && packet.as<CMD_S_GameStart>().wCurrentUser == chair)
                    deliver(room, player.link, MDM_GF_GAME, SUB_C_ADD_SCORE,
                            CMD_C_AddScore{packet.as<CMD_S_GameStart>().lTurnMaxScore});
                if (packet.is(MDM_GF_GAME, SUB_S_ADD_SCORE) && packet.as<CMD_S_AddScore>().wCurrentUser == chair)
                    deliver(room, player.link, MDM_GF_GAME, SUB_C_ADD_SCORE,
                            CMD_C_AddScore{packet.as<CMD_S_AddScore>().lTurnMaxScore});
                if (packet.is(MDM_GR_USER, SUB_GR_USER_SCORE) &&
                    packet.as<UserScoreMessage>().dwUserID == player.userId)
                {
                    const tagUserScore score = packet.as<UserScoreMessage>().UserScore;
                    // The same sum as in the buy-in test: the whole score less what rests outside
                    // the table.
                    const std::int64_t stack = copied(score.lScore) - copied(score.lRestScore);
                    // The stack also stood at 2'000 at the start, so this amount counts as a new
                    // buy-in just after a stack of 0 has been seen.
                    if (busted && stack == 2'000)
                        boughtIn = true;
                    busted = busted || stack == 0;
                }
                // Looks for Free after the stack has gone, so that a status from before that does
                // not count as standing up.
                if (busted && packet.is(MDM_GR_USER, SUB_GR_USER_STATUS) &&
                    packet.as<UserStatusMessage>().dwUserID == player.userId &&
                    packet.as<UserStatusMessage>().cbUserStatus == static_cast<std::uint8_t>(UserStatus::Free))
                    boughtIn = false;
            }
        }
        EXPECT_EQ(boughtIn, again);
        // Both rounds use the same room, so this player leaves before the next one comes in.
        deliver(room, player.link, MDM_GR_USER, SUB_GR_USER_EXIT);
    }
}

TEST_F(RoomServiceTest, APlayerWhoLeavesAHandPaysWhatItBetOnceWhetherItFoldedOrNot)
{
    for (const bool folds : {true, false})
    {
        // A new player for each round, so that the second starts with an account that the first
        // has not touched.
        const Player player = newPlayer(folds ? 1 : 2);
        enter(player);
        const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
        // Calls the first bet it meets, then folds or not on its next turn, and leaves the hand there.
        bool called = false, left = false;
        for (int tick = 0; tick < 100'000 && !left; ++tick)
        {
            now += 100ms;
            room.onTime(now);
            for (const auto& packet : outbox.take(player.link))
            {
                // Own turns told by a start record are passed over here; the room's time limit
                // carries the hand past them.
                if (left || !packet.is(MDM_GF_GAME, SUB_S_ADD_SCORE) ||
                    packet.as<CMD_S_AddScore>().wCurrentUser != chair)
                    continue;
                const std::int32_t toCall = packet.as<CMD_S_AddScore>().lTurnLessScore;
                // Looked at before called is set, so the call and the leaving fall on different
                // turns. With turns of 0, 100 and 50 to call, the player checks, calls the 100,
                // and leaves at the third.
                if (called)
                {
                    if (folds)
                        deliver(room, player.link, MDM_GF_GAME, SUB_C_GIVE_UP);
                    deliver(room, player.link, MDM_GR_USER, SUB_GR_USER_EXIT);
                    left = true;
                }
                else if (toCall > 0)
                    called = true;
                // Sends the check or call on the turns before the last one; after leaving there is
                // nothing more to send.
                if (!left)
                    deliver(room, player.link, MDM_GF_GAME, SUB_C_ADD_SCORE, CMD_C_AddScore{toCall});
            }
        }
        ASSERT_TRUE(left);
        // The leaver has already been charged, but nobody has won it yet. If it had bet 100, the
        // accounts are 100 short and 100 lies in the hand, which together make 0.
        EXPECT_EQ(chipsMadeOrLost() + room.paidIntoHands(), 0) << "what it bet waits in the pot";
        // Shows that chips really are waiting; with an empty pot the sum above would prove
        // nothing.
        EXPECT_GT(room.paidIntoHands(), 0);
        // Up to 60 seconds of the room's time for the others to finish, during which this player
        // no longer answers.
        for (int tick = 0; tick < 600 && room.paidIntoHands() > 0; ++tick)
        {
            now += 100ms;
            room.onTime(now);
        }
        EXPECT_EQ(room.paidIntoHands(), 0) << "the hand ended";
        // Now that the pot has been paid out, the accounts alone must make 0. A second charge to
        // the leaver would show here as missing chips.
        EXPECT_EQ(chipsMadeOrLost(), 0) << (folds ? "folded" : "in the hand");
    }
}

TEST_F(RoomServiceTest, APlayerWhoDoesNotActIsTimedOut)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
    // Never answering: every turn of the player ends in a check or a fold that the room makes.
    std::vector<SentPacket> seen;
    for (int second = 0; second < 300; ++second)
    {
        // Whole seconds are enough, since the player sends nothing and just the room's own time
        // limits matter.
        now += 1s;
        room.onTime(now);
        std::ranges::move(outbox.take(player.link), std::back_inserter(seen));
    }
    const auto ownMoves = std::ranges::count_if(seen, [&](const SentPacket& packet) {
        // wAddScoreUser is the player who acted, unlike wCurrentUser, whose turn comes next.
        // Records marked cbTurnOnly just pass the turn on, so they are not counted as moves.
        return (packet.is(MDM_GF_GAME, SUB_S_ADD_SCORE) && packet.as<CMD_S_AddScore>().wAddScoreUser == chair &&
                packet.as<CMD_S_AddScore>().cbTurnOnly == 0) ||
               (packet.is(MDM_GF_GAME, SUB_S_GIVE_UP) && packet.as<CMD_S_GiveUp>().wGiveUpUser == chair);
    });
    EXPECT_GT(ownMoves, 3);
    // Hands still come to their end although one player does not act.
    EXPECT_GT(only(seen, MDM_GF_GAME, SUB_S_GAME_END).size(), 3u);
}

TEST_F(RoomServiceTest, AnOnlookerFollowsTheHandWithoutCardsAndCannotAct)
{
    const Player player = newPlayer(1);
    enter(player);
    const auto seat = sitAnywhere(player)[0].as<UserStatusMessage>();
    const Player onlooker = newPlayer(2);
    enter(onlooker);
    // Three numbers of two bytes, low byte first: the table, chair 7 and 1. The table number has
    // to fit in one byte, as the high byte is written as 0.
    std::vector<std::uint8_t> request{static_cast<std::uint8_t>(seat.wTableID), 0, 7, 0, 1, 0};
    room.onMessage(onlooker.link, {MDM_GR_USER, SUB_GR_LOOK_ON}, std::span<const std::uint8_t>(request));
    std::vector<SentPacket> watched;
    for (int tick = 0; tick < 600 && only(watched, MDM_GF_GAME, SUB_S_GAME_END).empty(); ++tick)
    {
        // A single step for the seated player, after which the onlooker tries to fold at once. The
        // attempt is thus repeated at all stages of the hand, up to its end.
        play(player, seat.wChairID, 100ms);
        deliver(room, onlooker.link, MDM_GF_GAME, SUB_C_GIVE_UP);
        std::ranges::move(outbox.take(onlooker.link), std::back_inserter(watched));
    }
    const auto starts = only(watched, MDM_GF_GAME, SUB_S_GAME_START);
    ASSERT_FALSE(starts.empty());
    // An onlooker has no cards of its own, so here the cards of all chairs must be hidden, with no
    // exception for one of them.
    for (const auto& chairCards : starts[0].as<CMD_S_GameStart>().cbHandCardData)
        EXPECT_THAT(chairCards, testing::Each(0));
    EXPECT_TRUE(std::ranges::none_of(watched, [](const SentPacket& packet) {
        // A fold in the name of chair 7 would mean that the onlooker's command had been taken for
        // that chair's move.
        return packet.is(MDM_GF_GAME, SUB_S_GIVE_UP) && packet.as<CMD_S_GiveUp>().wGiveUpUser == 7;
    }));
}

TEST_F(RoomServiceTest, ADroppedPlayerKeepsItsSeatAndComesBackToTheRunningHand)
{
    const Player player = newPlayer(1);
    enter(player);
    const auto seat = sitAnywhere(player)[0].as<UserStatusMessage>();
    // Play until a hand is running, then drop.
    for (int tries = 0; tries < 100 && only(play(player, seat.wChairID, 1s), MDM_GF_GAME, SUB_S_GAME_START).empty();)
        ++tries;
    room.onClose(player.link);

    // The same user and password on a new link: the room has to take the password a second time
    // and know the player by its account, not by its link.
    const Player back{player.userId, player.password, 7};
    const auto answer = enter(back);
    ASSERT_GE(answer.size(), 6u);
    // A logon answer brings this status to a player who still has a seat; the next test checks
    // that it is missing once the seat is gone.
    const auto own = only(answer, MDM_GR_USER, SUB_GR_USER_STATUS).at(0).as<UserStatusMessage>();
    EXPECT_EQ(copied(own.wTableID), copied(seat.wTableID));
    EXPECT_EQ(copied(own.wChairID), copied(seat.wChairID));
    EXPECT_TRUE(answer.back().is(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));

    deliver(room, back.link, MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{1});
    const auto scene = outbox.take(back.link);
    ASSERT_EQ(scene.size(), 2u);
    // The scene is read as a playing record just when the status before it says that a hand is
    // running.
    if (scene[0].as<CMD_GF_GameStatus>().cbGameStatus == GAME_STATUS_PLAYING)
    {
        const auto play = scene[1].as<CMD_S_StatusPlay>();
        EXPECT_NE(play.cbHandCardData[0], 0) << "the player's own cards come back";
    }
}

TEST_F(RoomServiceTest, ASeatIsKeptOnlySoLong)
{
    const Player player = newPlayer(1);
    enter(player);
    const ChairId chair = sitAnywhere(player)[0].as<UserStatusMessage>().wChairID;
    room.onClose(player.link);
    // With the link closed, play serves to move the clock, here to 10 seconds past the time for
    // which a seat is kept.
    play(player, chair, RoomService::kSeatKept + 10s);
    // The logon itself still works with the same password; just the status that would name a seat
    // is missing.
    const auto answer = enter(Player{player.userId, player.password, 8});
    EXPECT_TRUE(only(answer, MDM_GR_USER, SUB_GR_USER_STATUS).empty()) << "no seat any more";
}

}
}
