// The room server's records: the room logon, tables, room users and their seats.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t MDM_GR_TABLE_INFO = 4;
inline constexpr std::uint16_t SUB_GR_TABLE_INFO = 400;
inline constexpr std::uint16_t SUB_GR_TABLE_STATUS = 401;

inline constexpr std::uint16_t MDM_GR_INFO = 5;
inline constexpr std::uint16_t SUB_GR_SERVER_INFO = 500;
inline constexpr std::uint16_t SUB_GR_INFO_BLOCK = 503;

inline constexpr std::uint16_t MDM_GR_LEAVE = 7;
inline constexpr std::uint16_t SUB_GR_LEAVE_NOTICE = 1;

inline constexpr std::uint16_t MDM_GR_USER = 8;
inline constexpr std::uint16_t SUB_GR_SIT_DOWN = 1;
inline constexpr std::uint16_t SUB_GR_LOOK_ON = 2;
inline constexpr std::uint16_t SUB_GR_USER_EXIT = 3;
inline constexpr std::uint16_t SUB_GR_USER_LEAVE = 4;
inline constexpr std::uint16_t SUB_GR_USER_STATUS = 801;
inline constexpr std::uint16_t SUB_GR_USER_SCORE = 802;
inline constexpr std::uint16_t SUB_GR_SIT_FAILED = 803;
inline constexpr std::uint16_t SUB_GR_ENTER_GAME = 806;
inline constexpr std::uint16_t SUB_GR_USER_LIST_CLEAR = 809;

inline constexpr std::uint16_t MDM_GR_LOGON = 9;
inline constexpr std::uint16_t SUB_GR_LOGON_REQUEST = 2;
inline constexpr std::uint16_t SUB_GR_LOGON_SUCCESS = 900;
inline constexpr std::uint16_t SUB_GR_LOGON_ERROR = 901;
inline constexpr std::uint16_t SUB_GR_LOGON_FINISH = 902;

inline constexpr std::uint16_t INVALID_TABLE = 0xFFFF;
inline constexpr std::uint16_t INVALID_CHAIR = 0xFFFF;
inline constexpr std::uint16_t MAX_CHAIR = 8;

/// A room user's status byte.
enum class UserStatus : std::uint8_t
{
    Left = 0,
    Free = 1,
    Sitting = 2,
    Ready = 3,
    LookingOn = 4,
    Playing = 5,
    Offline = 6,
};

#pragma pack(push, 1)

/// 9/2: the fixed part, then the device item as a descriptor block.
struct RoomLogonRequest
{
    std::uint32_t dwPlazaVersion;
    std::uint32_t dwReserved;
    std::uint32_t dwUserID;
    /// The room password that the login server issued.
    char szPassWord[33];
    std::uint16_t wReserved;
};
static_assert(sizeof(RoomLogonRequest) == 47);

/// 9/901 and 8/803.
struct CMD_GR_ErrorCode
{
    std::uint16_t wErrorCode;
};
static_assert(sizeof(CMD_GR_ErrorCode) == 2);

/// One table's two status bytes.
struct tagTableStatus
{
    std::uint8_t cbTableLock;
    std::uint8_t cbPlayStatus;
};
static_assert(sizeof(tagTableStatus) == 2);

/// 4/400, the room's tables: this head, then one tagTableStatus for each table and nothing more.
struct CMD_GR_TableInfo
{
    std::uint16_t wTableCount;
};
static_assert(sizeof(CMD_GR_TableInfo) == 2);

/// 4/401.
struct CMD_GR_TableStatus
{
    std::uint16_t wTableID;
    tagTableStatus status;
};
static_assert(sizeof(CMD_GR_TableStatus) == 4);

/// 5/500.
struct CMD_GR_ServerInfo
{
    std::uint16_t wKindID;
    std::uint16_t wTableCount;
    std::uint16_t wChairCount;
    std::uint32_t dwVideoAddr;
    std::uint16_t wGameGenre;
    std::uint8_t cbHideUserInfo;
};
static_assert(sizeof(CMD_GR_ServerInfo) == 13);

/// 8/806: one user of the room.
struct CMD_GR_UserData
{
    std::uint16_t wFaceID;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    char szUserName[32];
    std::uint8_t cbGender;
    std::uint8_t cbReserved;
    std::int64_t lScore;
    /// The chips not brought to the table.
    std::int64_t lRestScore;
    std::uint32_t dwWinCount;
    std::uint32_t dwLostCount;
    std::uint32_t dwDrawCount;
    std::uint32_t dwFleeCount;
    std::uint32_t dwExperience;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
    char szFaceCode[33];
};
static_assert(sizeof(CMD_GR_UserData) == 118);

/// 8/801.
struct UserStatusMessage
{
    std::uint32_t dwUserID;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
};
static_assert(sizeof(UserStatusMessage) == 9);

struct tagUserScore
{
    std::int64_t lScore;
    std::int64_t lGameScore;
    std::int64_t lInsureScore;
    std::int64_t lRestScore;
    std::uint32_t dwWinCount;
    std::uint32_t dwLostCount;
    std::uint32_t dwDrawCount;
    std::uint32_t dwFleeCount;
    std::uint32_t dwExperience;
};
static_assert(sizeof(tagUserScore) == 52);

/// 8/802.
struct UserScoreMessage
{
    std::uint32_t dwReserved;
    std::uint32_t dwUserID;
    tagUserScore UserScore;
};
static_assert(sizeof(UserScoreMessage) == 60);

/// 8/1 to sit down and 8/2 to look on, sent with 5 bytes plus the length byte.
struct SitDownRequest
{
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    /// With the terminating zero.
    std::uint8_t cbPassLen;
    char szTablePass[33];
};
static_assert(sizeof(SitDownRequest) == 38);

/// A room server's error: its code, then the text, whose fields are separated by "|".
struct CMD_GR_MessageError
{
    std::int32_t lErrorCode;
    char szErrorDescribe[256];
};
static_assert(sizeof(CMD_GR_MessageError) == 260);

#pragma pack(pop)
