// The login server's user services of main 44 besides friends: profile changes, the preset head, the rankings and
// the face and moor-machine notices; the daily reward's records are with the other rewards.
#pragma once

#include "Data/RewardRecords.h"

#include <cstdint>

inline constexpr std::uint16_t SUB_GP_FACE_DATA = 141;
inline constexpr std::uint16_t SUB_GP_UPLOAD_FACE_RESULT = 142;
inline constexpr std::uint16_t SUB_GP_DELETE_FACE_RESULT = 143;
inline constexpr std::uint16_t SUB_GP_MOOR_MACHINE_SET = 147;
inline constexpr std::uint16_t SUB_GP_MOOR_MACHINE_CLEAR = 148;
inline constexpr std::uint16_t SUB_GP_MODIFY_INDIVIDUAL = 4405;
inline constexpr std::uint16_t SUB_GP_MODIFY_INDIVIDUAL_RESULT = 4406;
inline constexpr std::uint16_t SUB_GP_SET_FACE = 4409;
inline constexpr std::uint16_t SUB_GP_SET_FACE_RESULT = 4410;
inline constexpr std::uint16_t SUB_GP_RANKING_REQUEST = 4411;
inline constexpr std::uint16_t SUB_GP_RANKING_LIST = 4412;

/// A preset head's face id is this plus its number, 1 to 10; this alone means none is chosen.
inline constexpr std::uint16_t PRESET_FACE_BASE = 1000;
/// A ranking page holds this many players.
inline constexpr std::int32_t RANKING_PAGE_SIZE = 10;

#pragma pack(push, 1)

/// The head of 44/141; the face data follows.
struct FaceDataHead
{
    std::uint32_t dwReserved;
    std::uint32_t dwLength;
    std::uint32_t dwSpare;
};
static_assert(sizeof(FaceDataHead) == 12);

struct CMD_GP_UploadFaceResult
{
    std::uint8_t cbData[133];
};
static_assert(sizeof(CMD_GP_UploadFaceResult) == 133);

struct CMD_GP_DeleteFaceResult
{
    std::uint8_t cbData[133];
};
static_assert(sizeof(CMD_GP_DeleteFaceResult) == 133);

struct CMD_GP_ModifyIndividual
{
    std::uint32_t dwUserID;
    char szNickName[32];
    std::uint16_t wGender;
    std::uint16_t wFaceID;
};
static_assert(sizeof(CMD_GP_ModifyIndividual) == 40);

struct CMD_GP_ModifyIndividualResult
{
    char szNickName[32];
    std::uint16_t wGender;
    std::uint16_t wFaceID;
    std::uint8_t cbSuccess;
};
static_assert(sizeof(CMD_GP_ModifyIndividualResult) == 37);

struct SetFaceRequest
{
    std::uint32_t dwUserID;
    std::uint16_t wFaceID;
};
static_assert(sizeof(SetFaceRequest) == 6);

struct SetFaceResult
{
    std::uint8_t cbSuccess;
    std::uint16_t wFaceID;
};
static_assert(sizeof(SetFaceResult) == 3);

struct RankingRequest
{
    std::uint32_t dwUserID;
    std::uint16_t wKind;
    /// Counted from 1.
    std::uint16_t wPage;
};
static_assert(sizeof(RankingRequest) == 8);

/// The last record of an answer is the player's own place.
struct tagUserRankInfo
{
    char szName[32];
    std::int64_t lScore;
    std::uint16_t wRank;
    std::uint8_t cbGender;
    /// Players in the whole ranking, which counts its pages.
    std::int32_t nTotal;
    std::uint32_t dwUserID;
    std::uint32_t dwFaceID;
    char szFaceCode[33];
};
static_assert(sizeof(tagUserRankInfo) == 88);

#pragma pack(pop)
