// The records of a hand (main 160) and of the table frame around it (main 161).
#pragma once

#include <cstdint>

inline constexpr std::uint16_t MDM_GF_GAME = 160;
inline constexpr std::uint16_t SUB_C_ADD_SCORE = 1;
inline constexpr std::uint16_t SUB_C_GIVE_UP = 2;
inline constexpr std::uint16_t SUB_S_GAME_START = 150;
inline constexpr std::uint16_t SUB_S_ADD_SCORE = 151;
inline constexpr std::uint16_t SUB_S_GIVE_UP = 152;
inline constexpr std::uint16_t SUB_S_SEND_CARD = 153;
inline constexpr std::uint16_t SUB_S_GAME_END = 154;
inline constexpr std::uint16_t SUB_S_OPEN_CARD = 156;

inline constexpr std::uint16_t MDM_GF_FRAME = 161;
inline constexpr std::uint16_t SUB_GF_OPTION = 1;
inline constexpr std::uint16_t SUB_GF_USER_READY = 2;
inline constexpr std::uint16_t SUB_GF_AUTO_ADD_SCORE = 5;
inline constexpr std::uint16_t SUB_GF_GAME_STATUS = 170;
inline constexpr std::uint16_t SUB_GF_SCENE = 171;

inline constexpr std::uint8_t GAME_STATUS_FREE = 0;
inline constexpr std::uint8_t GAME_STATUS_PLAYING = 100;

/// `CMD_S_SendCard::cbSendKind`: a street, or the rest of the board at once.
inline constexpr std::uint8_t SEND_KIND_STREET = 0;
inline constexpr std::uint8_t SEND_KIND_FIVE = 1;
inline constexpr std::uint8_t SEND_KIND_TURN_AND_RIVER = 2;
inline constexpr std::uint8_t SEND_KIND_RIVER = 3;

#pragma pack(push, 1)

/// 160/1: the chips put in; 0 checks.
struct CMD_C_AddScore
{
    std::int32_t lScore;
};
static_assert(sizeof(CMD_C_AddScore) == 4);

/// 160/150. Each player is sent only its own hole cards.
struct CMD_S_GameStart
{
    std::uint16_t wCurrentUser;
    std::uint16_t wSmallBlindUser;
    std::uint16_t wBigBlindUser;
    std::uint16_t wDealerUser;
    std::int32_t lCellScore;
    std::int32_t lTurnMaxScore;
    std::int32_t lTurnLessScore;
    std::int32_t lAddLessScore;
    std::int32_t lReserved;
    std::uint8_t cbHandCardData[8][2];
    std::uint8_t cbSpare[16];
};
static_assert(sizeof(CMD_S_GameStart) == 60);

/// 160/151: one action, and the turn that follows it.
struct CMD_S_AddScore
{
    std::uint16_t wCurrentUser;
    std::uint16_t wAddScoreUser;
    std::int32_t lAddScoreCount;
    std::int32_t lCurrentScore;
    std::int32_t lTurnLessScore;
    std::int32_t lTurnMaxScore;
    std::int32_t lAddLessScore;
    std::int32_t lReserved;
    std::int32_t lMaxTableScore;
    /// With no chips put in: 1 only hands the turn on.
    std::uint8_t cbTurnOnly;
    std::uint8_t cbSpare[8];
};
static_assert(sizeof(CMD_S_AddScore) == 41);

/// 160/152.
struct CMD_S_GiveUp
{
    std::uint16_t wGiveUpUser;
    std::int32_t lReserved;
};
static_assert(sizeof(CMD_S_GiveUp) == 6);

/// 160/153.
struct CMD_S_SendCard
{
    std::uint8_t cbSendKind;
    std::uint16_t wCurrentUser;
    std::uint8_t cbCardCount;
    std::uint8_t cbCenterCardData[5];
};
static_assert(sizeof(CMD_S_SendCard) == 9);

/// 160/154.
struct CMD_S_GameEnd
{
    /// 0: nobody's cards are shown.
    std::uint8_t cbShowdown;
    std::uint8_t cbReserved[32];
    std::int32_t lGameScore[8];
    std::uint8_t cbHandCardData[8][2];
    std::uint8_t cbEndCardData[8][5];
    std::uint8_t cbCardType[8];
};
static_assert(sizeof(CMD_S_GameEnd) == 129);

/// 161/1.
struct CMD_GF_Option
{
    std::uint8_t cbAllowLookon;
};
static_assert(sizeof(CMD_GF_Option) == 1);

/// 161/5: the buy-in, and whether to buy in again by itself when the stack runs out.
struct CMD_GF_AutoAddScore
{
    std::int64_t lScore;
    std::uint32_t dwAutoAdd;
    std::uint32_t dwReserved;
};
static_assert(sizeof(CMD_GF_AutoAddScore) == 16);

/// 161/170.
struct CMD_GF_GameStatus
{
    std::uint8_t cbGameStatus;
    std::uint8_t cbAllowLookon;
};
static_assert(sizeof(CMD_GF_GameStatus) == 2);

/// 161/171 with no hand running.
struct CMD_S_StatusFree
{
    std::int32_t lCellScore;
    std::uint32_t dwReserved;
};
static_assert(sizeof(CMD_S_StatusFree) == 8);

/// 161/171 during a hand: what a player who comes to the table needs to follow it.
struct CMD_S_StatusPlay
{
    std::int32_t lCellScore;
    std::int32_t lTurnMaxScore;
    std::int32_t lTurnLessScore;
    std::int32_t lReserved;
    std::int32_t lAddLessScore;
    std::int32_t lTableScore[8];
    std::int32_t lTotalScore[8];
    /// The chips of the betting rounds already closed.
    std::int32_t lCenterScore;
    std::uint16_t wReserved;
    std::uint16_t wCurrentUser;
    std::uint16_t wLeftTime;
    std::uint16_t wDealerUser;
    std::uint8_t cbPlayStatus[8];
    std::uint8_t cbBalanceCount;
    std::uint8_t cbCenterCardData[5];
    std::uint8_t cbHandCardData[2];
};
static_assert(sizeof(CMD_S_StatusPlay) == 112);

#pragma pack(pop)
