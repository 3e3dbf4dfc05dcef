// One hand of no-limit Texas Hold'em at a table of up to eight: blinds, betting rounds, the board, side pots and the
// showdown. It does no I/O and keeps no time: the room feeds it actions and time-outs and sends what it reports.
#pragma once

#include "dealer/Card.h"
#include "dealer/HandEvaluator.h"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace practice
{

using ChairId = std::uint16_t;

inline constexpr ChairId kChairCount = 8;
inline constexpr ChairId kNoChair = 0xFFFF;
inline constexpr std::size_t kBoardSize = 5;

enum class Street : std::uint8_t
{
    PreFlop,
    Flop,
    Turn,
    River,
};

enum class Move : std::uint8_t
{
    Check,
    Call,
    Raise,
    AllIn,
    Fold,
};

/// What the chair to act may put in: exactly `toCall` to call, from `minRaise` up to `maxIn` to raise, or all it has.
struct TurnLimits
{
    std::int64_t toCall = 0;
    std::int64_t maxIn = 0;
    std::int64_t minRaise = 0;
    /// The highest bet of the betting round.
    std::int64_t highestBet = 0;
};

enum class Verdict : std::uint8_t
{
    Accepted,
    NotYourTurn,
    BadAmount,
    HandOver,
};

class HoldemHand
{
public:
    struct Setup
    {
        /// The chips each chair brings to the hand; a chair with none is not dealt in.
        std::array<std::int64_t, kChairCount> stacks{};
        /// Must be dealt in.
        ChairId button = 0;
        std::int64_t smallBlind = 1;
        /// The all-in hall: each turn is all one has, or a fold.
        bool allInOrFold = false;
    };

    /// A bet, call, check or fold. `next` is the chair to act after it, or none when the betting round is over.
    struct Acted
    {
        ChairId chair;
        Move move;
        std::int64_t amount;
        /// The acting chair's chips behind after it.
        std::int64_t stack;
        ChairId next;
        TurnLimits limits;
    };
    /// Board cards. `runOut` is 0 for a street; with all five cards, 1 shows them all, 2 the last two, 3 the river.
    struct BoardDealt
    {
        std::uint8_t count;
        std::uint8_t runOut;
        ChairId next;
        TurnLimits limits;
    };
    struct Ended
    {
    };
    using Event = std::variant<Acted, BoardDealt, Ended>;

    struct Outcome
    {
        /// False when everybody else folded: no cards are shown.
        bool showdown = false;
        /// Chips won (above 0) or lost by each chair.
        std::array<std::int64_t, kChairCount> results{};
        /// For the chairs in the showdown only.
        std::array<std::optional<BestHand>, kChairCount> hands{};
    };

    /// At least two chairs must be dealt in. Deals at once; the blinds may already settle the hand.
    HoldemHand(const Setup& setup, Deck deck);

    Verdict act(ChairId chair, std::int64_t amount);
    Verdict fold(ChairId chair);
    /// A player who leaves the table folds at once, whoever's turn it is.
    Verdict forfeit(ChairId chair);
    /// The chair to act ran out of time: it checks if it may, and folds otherwise.
    void timeOut();

    /// What happened since the last call, in order.
    std::vector<Event> takeEvents() { return std::exchange(m_events, {}); }

    bool over() const { return m_outcome.has_value(); }
    const Outcome& outcome() const { return *m_outcome; }

    ChairId toAct() const { return m_toAct; }
    TurnLimits limits(ChairId chair) const;
    ChairId button() const { return m_button; }
    ChairId smallBlindChair() const { return m_smallBlindChair; }
    ChairId bigBlindChair() const { return m_bigBlindChair; }
    std::int64_t smallBlind() const { return m_smallBlind; }
    bool allInOrFold() const { return m_allInOrFold; }
    Street street() const { return m_street; }
    std::size_t boardCount() const { return m_boardCount; }
    const std::array<Card, kBoardSize>& board() const { return m_board; }

    bool dealtIn(ChairId chair) const { return m_dealt[chair]; }
    /// Dealt in and not folded.
    bool inHand(ChairId chair) const { return m_inHand[chair]; }
    const std::array<Card, 2>& holeCards(ChairId chair) const { return m_hole[chair]; }
    /// Chips still behind, this round's bet and the whole hand's.
    std::int64_t stack(ChairId chair) const { return m_stack[chair]; }
    std::int64_t roundBet(ChairId chair) const { return m_bet[chair]; }
    std::int64_t handBet(ChairId chair) const { return m_total[chair]; }
    /// Chips of the rounds already closed.
    std::int64_t closedPot() const;

private:
    ChairId nextDealt(ChairId after) const;
    ChairId nextToAct(ChairId after) const;
    bool needsToAct(ChairId chair) const;
    bool mayRaise(ChairId chair) const;
    bool othersCanBet(ChairId chair) const;
    std::optional<Move> judge(ChairId chair, std::int64_t amount) const;
    void put(ChairId chair, std::int64_t amount);
    void afterTurn(ChairId chair, Move move, std::int64_t amount);
    void handOn(ChairId chair, Move move, std::int64_t amount, ChairId next);
    void closeRound();
    void dealBoard(std::size_t count);
    void settle(bool showdown);
    void returnUncalled();
    void awardPots(const std::array<HandRank, kChairCount>& ranks);
    void award(std::int64_t pot, std::span<const ChairId> winners);

    Deck m_deck;
    bool m_allInOrFold;
    std::int64_t m_smallBlind;
    std::int64_t m_bigBlind;
    ChairId m_button;
    ChairId m_smallBlindChair = kNoChair;
    ChairId m_bigBlindChair = kNoChair;
    ChairId m_toAct = kNoChair;
    Street m_street = Street::PreFlop;

    std::array<std::int64_t, kChairCount> m_start{};
    std::array<std::int64_t, kChairCount> m_stack{};
    std::array<std::int64_t, kChairCount> m_bet{};
    std::array<std::int64_t, kChairCount> m_total{};
    std::array<bool, kChairCount> m_dealt{};
    std::array<bool, kChairCount> m_inHand{};
    std::array<bool, kChairCount> m_acted{};
    // Whether a chair may still raise in this round: a short all-in does not give it back to those who have acted.
    std::array<bool, kChairCount> m_raiseOpen{};
    std::array<std::array<Card, 2>, kChairCount> m_hole{};
    std::array<Card, kBoardSize> m_board{};
    std::size_t m_boardCount = 0;
    std::int64_t m_highestBet = 0;
    std::int64_t m_lastRaise = 0;

    std::vector<Event> m_events;
    std::optional<Outcome> m_outcome;
};

}
