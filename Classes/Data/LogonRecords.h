// The login server's records: the logon and its answers, the room list, guide steps and the user push.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t MDM_GP_LOGON = 13;
inline constexpr std::uint16_t SUB_GP_LOGON_REQUEST = 3;
inline constexpr std::uint16_t SUB_GP_LOGON_SUCCESS = 130;
inline constexpr std::uint16_t SUB_GP_LOGON_ERROR = 131;
inline constexpr std::uint16_t SUB_GP_LOGON_FINISH = 132;
inline constexpr std::uint16_t SUB_GP_LOGON_OPTION = 133;

inline constexpr std::uint16_t MDM_GP_SERVER_LIST = 22;
inline constexpr std::uint16_t SUB_GP_SERVER_LIST = 123;

inline constexpr std::uint16_t MDM_GP_USER = 44;
inline constexpr std::uint16_t SUB_GP_GUIDE_STEP = 4437;

inline constexpr std::uint16_t MDM_GP_USER_PUSH = 99;
inline constexpr std::uint16_t SUB_GP_USER_INFO = 9940;

/// The plaza version that the client sends in both logons.
inline constexpr std::uint32_t PLAZA_VERSION = 0x00180001;

/// Login kinds.
inline constexpr std::uint16_t LOGIN_TYPE_GUEST = 0;
inline constexpr std::uint16_t LOGIN_TYPE_FACEBOOK = 1;
inline constexpr std::uint16_t LOGIN_TYPE_GOOGLE = 4;

/// Descriptor kinds that follow the logon's fixed parts.
inline constexpr std::uint16_t DTP_USER_ACCOUNTS = 3;
inline constexpr std::uint16_t DTP_USER_PASS = 4;
inline constexpr std::uint16_t DTP_UNDER_WRITE = 9;
inline constexpr std::uint16_t DTP_USER_NAME = 11;
inline constexpr std::uint16_t DTP_GROUP_NAME = 301;

#pragma pack(push, 1)

/// The fixed part of 13/3; a device item follows as a descriptor block.
struct RegisterAccounts
{
    std::uint16_t wFaceID;
    std::uint8_t cbGender;
    std::uint32_t dwPlazaVersion;
    char szSpreader[32];
    char szAccounts[32];
    char szPassWord[33];
    char szNickName[32];
    std::uint16_t wReserved;
    std::uint16_t wLoginType;
    char szFacebookID[33];
};
static_assert(sizeof(RegisterAccounts) == 173);

/// The fixed part of 13/130; descriptor blocks with the account, the room password and the names follow.
struct LogonSuccessMessage
{
    std::uint16_t wFaceID;
    std::uint8_t cbGender;
    std::uint8_t cbReserved;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    std::uint32_t dwExperience;
    std::uint32_t dwWinCount;
    std::uint32_t dwLostCount;
    std::uint32_t dwDrawCount;
    std::uint32_t dwFleeCount;
    std::int64_t lScore;
    std::int64_t lInsureScore;
    float fTavoCoin;
    std::uint8_t cbBestCard[5];
    std::int64_t lTotalScore;
    std::int64_t lBiggestPot;
    std::int64_t lHighestScore;
    std::uint16_t wPresentCount;
    char szReserved[33];
    std::uint8_t cbDiamondType;
    std::uint8_t cbMonthCardType;
    std::uint32_t dwReserved;
    std::uint8_t cbMoorMachine;
    std::uint32_t dwSpare;
};
static_assert(sizeof(LogonSuccessMessage) == 127);

/// 13/131.
struct CMD_GP_LogonError
{
    std::uint32_t lErrorCode;
};
static_assert(sizeof(CMD_GP_LogonError) == 4);

/// 13/133: the daily reward and the newcomer guide.
struct CMD_GP_LogonOption
{
    /// 0: no daily reward today.
    std::uint16_t wLoginDays;
    std::int64_t lDayReward[6];
    /// 0 opens the newcomer guide.
    std::uint32_t dwGuideFlag;
    std::uint32_t dwNoviceStep;
};
static_assert(sizeof(CMD_GP_LogonOption) == 58);

/// One room of the list, 22/123 carrying as many as there are.
struct tagGameServer
{
    std::uint16_t wKindID;
    std::uint16_t wNodeID;
    std::uint16_t wRoomID;
    std::uint16_t wSortID;
    std::uint16_t wServerPort;
    std::uint32_t dwServerAddr;
    std::uint32_t dwOnLineCount;
    char szServerName[32];
    /// The small blind; the big blind is twice it.
    std::uint32_t lCellScore;
    /// The least chips to enter, also the least buy-in.
    std::uint32_t lMinEnterScore;
    std::uint32_t lMaxEnterScore;
    std::uint16_t wTurnTime;
    /// 0: closed.
    std::uint16_t wOpenFlag;
    std::int32_t lPrize[3];
    std::uint8_t cbReserved[12];
    std::int32_t lEntryFee;
    std::uint32_t dwSpare;
};
static_assert(sizeof(tagGameServer) == 98);

/// 44/4437: one finished step of the newcomer guide.
struct GuideStepReport
{
    std::uint32_t dwUserID;
    std::uint32_t dwStep;
};
static_assert(sizeof(GuideStepReport) == 8);

/// 99/9940, pushed whenever the player's chips or premium balance change.
struct UserInfoPush
{
    std::uint8_t cbDiamondType;
    std::uint8_t cbMonthCardType;
    float fTavoCoin;
    std::int64_t lScore;
};
static_assert(sizeof(UserInfoPush) == 14);

#pragma pack(pop)
