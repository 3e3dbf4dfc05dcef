#include "PracticeRoom.h"

namespace table
{
namespace
{

struct PracticeTable : PracticeRoom, testing::WithParamInterface<std::uint16_t>
{
    PracticeTable() : PracticeRoom(GetParam()) {}
};

TEST_P(PracticeTable, ASeatedPlayerPlaysHandsToTheEndAndEveryPotIsPaidOutWhole)
{
    logOn();
    playUntil([this] { return hand.ends >= 12; }, 15min);
    EXPECT_GE(hand.ends, 12);
    EXPECT_GE(hand.starts, hand.ends);
    EXPECT_GE(actions, 12) << "the player took its turns";
    ASSERT_NE(room.getMeUserData(), nullptr);
    EXPECT_TRUE(isChair(room.getMeUserData()->wChairID));
    EXPECT_EQ(game->getMeChairID(), room.getMeUserData()->wChairID);
    EXPECT_FALSE(outbox.closed) << "the server dropped the player for a bad command";
    if (room.allIn)
        EXPECT_GT(hand.allIns, 0);
}

/// What the table knows of a running hand.
struct HandView
{
    explicit HandView(const CGameManager& game)
        : pot(game.getCenterScore()), toAct(game.getCurrentChairId()), dealer(game.get_m_wDealer())
    {
        for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        {
            roundBets[chair] = game.getTableScore(chair);
            inHand[chair] = game.get_m_cbPlayStatus(chair);
            // A fold takes the folder's bets off the table's books; the server keeps them in the snapshot.
            handBets[chair] = inHand[chair] ? game.getTotalScore(chair) : 0;
        }
        for (std::size_t card = 0; card < CENTER_CARD_COUNT; ++card)
            board[card] = game.getGameCenterCard(card);
        for (std::size_t card = 0; card < HAND_CARD_COUNT; ++card)
            own[card] = game.getHandCardData(game.getMeChairID(), card);
    }
    bool operator==(const HandView&) const = default;

    std::int64_t pot;
    ChairId toAct, dealer;
    std::array<std::int64_t, MAX_CHAIR> roundBets{}, handBets{};
    std::array<std::uint8_t, MAX_CHAIR> inHand{};
    std::array<std::uint8_t, CENTER_CARD_COUNT> board{};
    std::array<std::uint8_t, HAND_CARD_COUNT> own{};
};

void PrintTo(const HandView& view, std::ostream* out)
{
    *out << "pot " << view.pot << ", to act " << view.toAct << ", dealer " << view.dealer << ", bets";
    for (ChairId chair = 0; chair < MAX_CHAIR; ++chair)
        *out << " " << view.roundBets[chair] << "/" << view.handBets[chair] << (view.inHand[chair] ? "" : "x");
    *out << ", board";
    for (const int card : view.board)
        *out << " " << card;
    *out << ", own " << int{view.own[0]} << " " << int{view.own[1]};
}

TEST_P(PracticeTable, AHandShownFromASnapshotInItsMiddleAgreesWithTheHandAsPlayed)
{
    logOn();
    std::optional<HandView> before;
    int snapshots = 0, askedInHand = -1;
    hand.onScene = [&] {
        ++snapshots;
        ASSERT_TRUE(before);
        EXPECT_EQ(HandView(*game), *before) << "hand " << hand.starts;
    };
    playUntil(
        [&] {
            if (game->getGameStatus() == GAME_STATUS_PLAYING && hand.turns - hand.turnsAtStart >= 3 &&
                askedInHand != hand.starts)
            {
                askedInHand = hand.starts;
                // Both ends catch up first, the player's own last action included.
                deliverToServer(20);
                drainClient();
                before.emplace(*game);
                // The table is sent whole again, as to a player who comes back to it.
                EXPECT_TRUE(game->onRequestOption());
                deliverToServer(20);
            }
            return snapshots >= 6;
        },
        20min);
    EXPECT_GE(snapshots, 6);
}

// A hold'em room, and the all-in hall, where every bet the player makes goes all in.
INSTANTIATE_TEST_SUITE_P(Halls, PracticeTable, testing::Values(1201, 2101));

}
}
