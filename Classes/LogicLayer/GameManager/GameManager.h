// The poker hand at the player's table: it turns the room server's hand and frame commands into the hand's state and
// into table events, sends the player's actions and table requests, and says ready again five seconds after a hand.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/HandRecords.h"
#include "LogicLayer/GameManager/GameRoom.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

using ChairId = std::uint16_t;

/// The centre cards' place in card events.
inline constexpr ChairId CENTER_CHAIR = 8;
inline constexpr std::size_t CENTER_CARD_COUNT = 5;
inline constexpr std::size_t HAND_CARD_COUNT = 2;

/// What a card event deals.
enum class CardKind : std::uint16_t
{
    Hole = 1,
    Center = 3,
};

/// A chair's part in the running hand.
enum class PlayStatus : std::uint8_t
{
    Out = 0,
    Playing = 1,
};

constexpr bool isChair(std::uint16_t chair)
{
    return chair < MAX_CHAIR;
}

/// Suit in the high four bits, 0 to 3; value 1 (ace) to 13 (king) in the low four.
constexpr bool isCard(std::uint8_t card)
{
    const int suit = card >> 4, value = card & 0x0F;
    return suit <= 3 && value >= 1 && value <= 13;
}

/// A card as the table may show it: a byte that is no card shows no face.
constexpr std::uint8_t shownCard(std::uint8_t card)
{
    return isCard(card) ? card : 0;
}

/// What the table hears of the hand and of the users around it, in the order the events are raised.
class IGameEvent
{
public:
    virtual void actEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair) = 0;
    virtual void actGameStart() = 0;
    virtual void actGameEnd() = 0;
    virtual void actUserQuitGame(std::uint32_t user, ChairId chair) = 0;
    /// A face-down hole card has card 0; centre cards come to CENTER_CHAIR.
    virtual void actSendCard(ChairId chair, CardKind kind, std::uint8_t card) = 0;
    virtual void actUserSitDown(std::uint32_t user, ChairId chair) = 0;
    virtual void actUserPlayGame(std::uint32_t user, ChairId chair) = 0;
    virtual void actUserOffLine(std::uint32_t user, ChairId chair) = 0;
    virtual void actUserReady(std::uint32_t user, ChairId chair) = 0;
    /// A raise; also each chair's round bet when a hand in progress is shown.
    virtual void actUserAddScore(ChairId chair, std::int64_t amount) = 0;
    virtual void actUserFollowScore(ChairId chair, std::int64_t amount) = 0;
    virtual void actUserPass(ChairId chair) = 0;
    virtual void actUserShowHand(ChairId chair, std::int64_t amount) = 0;
    virtual void actUserGiveUp(ChairId chair) = 0;
    virtual void actUserLookOn(std::uint16_t table, ChairId chair) = 0;
    /// A betting round closed, or centre cards came.
    virtual void actUserNextRound() = 0;
    virtual void actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType) = 0;
    virtual void setCenterScore(std::int64_t pot) = 0;
    /// The room connection came back after a loss.
    virtual void actGameOutLine() = 0;
    virtual void setDFlag(ChairId dealer) = 0;
    /// The turn moved on with no action to show.
    virtual void setNextChairPlay() = 0;
    virtual void actPopChatContent(std::int32_t sender, std::int32_t target, std::string_view text) = 0;
    virtual void actEliminateGameEnd(std::int32_t, std::int32_t, std::int32_t) = 0;

protected:
    ~IGameEvent() = default;
};

class CGameManager final : public Singleton<CGameManager>,
                           public CManagerBase<IGameEvent>,
                           public IMessageObserverBase,
                           public ISocketEvent
{
public:
    static constexpr std::int32_t ReadyDelayMs = 5000;

    CGameManager() = default;

    bool onUpdate(CMD_Command command, Payload payload) override;
    /// Joins the message bus; joining again is harmless.
    void init();
    /// Leaves the message bus; the listeners stay.
    void destroy();
    /// Leaves the socket manager's listeners.
    void RemoveEventListener();

    /// Where the room users and the room's settings come from; with none, the table reads as empty.
    void setRoom(const IGameRoom* room) { m_pRoom = room; }
    const IGameRoom* getRoom() const { return m_pRoom; }

    void onCloseSocket(int, int) override {}
    void onHandlerConnected(int tag, int reconnect) override;
    void onHandlerFailed(int, int) override {}
    void onConnectionAbort(int, int) override {}

    bool onRequestOption();
    bool onRequestReady();
    bool onRequestAutoAddScore(std::int32_t amount, bool autoAdd);
    bool onRequestAddScore(std::int32_t amount);
    bool onRequestFollow();
    bool onRequestPass();
    bool onRequestGiveUp();
    bool onRequestLookOn(std::uint16_t table, ChairId chair, std::string_view password);
    bool onRequestLeave();
    bool onRequestExit();

    // Called by the room as users at the player's table change status.
    void actUserEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair);
    void actUserQuitGame(std::uint32_t user, ChairId chair);
    void actUserSitDown(std::uint32_t user, ChairId chair) { notify(&IGameEvent::actUserSitDown, user, chair); }
    void actUserReady(std::uint32_t user, ChairId chair) { notify(&IGameEvent::actUserReady, user, chair); }
    void actUserPlayGame(std::uint32_t user, ChairId chair) { notify(&IGameEvent::actUserPlayGame, user, chair); }
    void actUserOffLine(std::uint32_t user, ChairId chair) { notify(&IGameEvent::actUserOffLine, user, chair); }
    void actUserLookOn(std::uint16_t table, ChairId chair);

    /// The player's own user id, 0 while the room has no record of the player.
    std::uint32_t getOwnUserId() const { return meUserData() ? meUserData()->dwUserID : 0; }
    ChairId getCurrentChairId() const { return m_wCurrentUser; }
    ChairId getMeChairID() const { return m_wMeChairID; }
    ChairId get_m_wDUser() const { return m_wDUser; }
    ChairId get_m_wMaxChipInUser() const { return m_wMaxChipInUser; }
    ChairId get_m_wDealer() const { return m_wDealer; }
    ChairId getAddScoreUser() const { return m_wAddScoreUser; }
    std::int32_t get_lCellScore() const { return lCellScore; }
    std::int32_t getTurnLessScore() const { return m_lTurnLessScore; }
    std::int32_t getTurnMaxScore() const { return m_lTurnMaxScore; }
    std::int32_t getAddLessScore() const { return m_lAddLessScore; }
    std::int32_t getCurrentUserScore() const { return m_lCurrentUserScore; }
    std::int64_t getCenterScore() const { return m_lCenterScore; }
    std::int32_t getRemainTime() const { return m_lRemainTime; }
    std::int64_t getTableScore(ChairId chair) const { return isChair(chair) ? m_lTableScore[chair] : 0; }
    std::int64_t getTotalScore(ChairId chair) const { return isChair(chair) ? m_lTotalScore[chair] : 0; }
    std::uint8_t getHandCardData(ChairId chair, std::size_t index) const;
    std::uint8_t getGameEndCard(ChairId chair, std::size_t index) const;
    std::uint8_t getGameCenterCard(std::size_t index) const;
    std::uint8_t getGameStatus() const { return m_cbGameStatus; }
    bool getEndFlag() const { return m_bEndFlag; }
    bool getForceExitTag() const { return m_bForceExitTag; }
    const std::map<ChairId, std::uint64_t>& getWinChair() const { return m_mapWinChair; }
    const std::map<ChairId, std::uint64_t>& getReturnScoreChair() const { return m_mapReturnScoreChair; }
    std::int32_t Get_m_iSeqCenterCard() const { return m_iSeqCenterCard; }
    void Set_m_iSeqCenterCard(std::int32_t count) { m_iSeqCenterCard = count; }
    void setGameStatus(std::uint8_t status) { m_cbGameStatus = status; }
    std::uint8_t get_m_cbPlayStatus(ChairId chair) const;
    void set_m_cbPlayStatus(ChairId chair, PlayStatus status);
    /// The highest round bet, never below 0.
    std::int64_t getMaxTableScore() const;
    /// What the chair's user still has behind: the stack less this hand's bets; 0 with nobody there.
    std::int64_t getLeafScore(ChairId chair) const;
    /// The chair user's stack at the table: the score less the chips kept off it.
    std::int64_t getChairUserCurrentScore(ChairId chair) const;
    /// Forgets the hand's bets and the pot once the table has shown the hand's end.
    void clearGameEndScore();

private:
    bool OnSubGameStart(Payload payload);
    bool OnSubAddScore(Payload payload);
    bool OnSubGiveUp(Payload payload);
    bool OnSubSendCard(Payload payload);
    bool OnSubGameEnd(Payload payload);
    bool OnSubOpenCard(Payload payload);
    bool OnSubGameStatus(Payload payload);
    bool OnGameSceneMessage(std::uint8_t status, Payload payload);

    void dealHoleCards();
    void sendCenterCard(std::size_t index);
    bool onRequestQuit(std::uint16_t sub);
    void cancelReadyTimer();
    static void onReadyTimer(std::int32_t id);
    const CMD_GR_UserData* meUserData() const { return m_pRoom ? m_pRoom->getMeUserData() : nullptr; }
    ChairId ownChair() const;

    const IGameRoom* m_pRoom = nullptr;

    std::int32_t m_iSeqCenterCard = 0;
    std::uint8_t m_cbGameStatus = GAME_STATUS_FREE;
    ChairId m_wMeChairID = INVALID_CHAIR;
    ChairId m_wDUser = 0;
    ChairId m_wMaxChipInUser = 0;
    ChairId m_wDealer = INVALID_CHAIR;
    ChairId m_wCurrentUser = INVALID_CHAIR;
    ChairId m_wAddScoreUser = 0;
    bool m_bForceExitTag = false;
    std::array<PlayStatus, MAX_CHAIR> m_cbPlayStatus{};
    std::array<std::int32_t, MAX_CHAIR> m_lGameScore{};
    std::array<std::uint8_t, CENTER_CARD_COUNT> m_cbCenterCardData{};
    std::array<std::array<std::uint8_t, HAND_CARD_COUNT>, MAX_CHAIR> m_cbHandCardData{};
    std::array<std::array<std::uint8_t, CENTER_CARD_COUNT>, MAX_CHAIR> m_cbGameEndCard{};
    std::array<std::uint8_t, MAX_CHAIR> m_cbCardType{};
    std::int32_t m_lRemainTime = 0;
    std::int32_t lCellScore = 0;
    std::int32_t m_lTurnLessScore = 0;
    std::int32_t m_lTurnMaxScore = 0;
    std::int32_t m_lAddLessScore = 0;
    std::int32_t m_lCurrentUserScore = 0;
    // Sums of wire amounts, held wide so that no run of bets can overflow them.
    std::array<std::int64_t, MAX_CHAIR> m_lTableScore{};
    std::array<std::int64_t, MAX_CHAIR> m_lTotalScore{};
    std::int64_t m_lCenterScore = 0;
    /// 0 until a ready timer was first started.
    std::int32_t m_nReadyTimerID = 0;
    bool m_bEndFlag = false;
    std::map<ChairId, std::uint64_t> m_mapWinChair;
    std::map<ChairId, std::uint64_t> m_mapReturnScoreChair;
};
