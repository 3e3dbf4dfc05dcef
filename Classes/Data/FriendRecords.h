// The friend commands of both game servers: lists of friends, presents and friends at the table, the requests that
// change them and their answers. Main 44 is the login server's, main 8 the room server's.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t SUB_GP_FRIEND_LIST_REQUEST = 4413;
inline constexpr std::uint16_t SUB_GP_FRIEND_LIST = 4414;
inline constexpr std::uint16_t SUB_GP_FRIEND_DELETE = 4415;
inline constexpr std::uint16_t SUB_GP_FRIEND_DELETE_RESULT = 4416;
inline constexpr std::uint16_t SUB_GP_FOLLOW_DELETE = 4417;
inline constexpr std::uint16_t SUB_GP_FOLLOW_DELETE_RESULT = 4418;
inline constexpr std::uint16_t SUB_GP_GIVE_PRESENT = 4419;
inline constexpr std::uint16_t SUB_GP_GIVE_PRESENT_RESULT = 4420;
inline constexpr std::uint16_t SUB_GP_RECEIVE_PRESENT = 4421;
inline constexpr std::uint16_t SUB_GP_RECEIVE_PRESENT_RESULT = 4422;
inline constexpr std::uint16_t SUB_GP_JOIN_FRIEND_ROOM = 4427;
inline constexpr std::uint16_t SUB_GP_JOIN_FRIEND_ROOM_RESULT = 4428;
inline constexpr std::uint16_t SUB_GP_PRESENT_LIST_REQUEST = 4430;
inline constexpr std::uint16_t SUB_GP_PRESENT_LIST = 4431;
inline constexpr std::uint16_t SUB_GP_REFUSE_JOIN_GAME = 4432;
inline constexpr std::uint16_t SUB_GP_FRIEND_ADD_ACCEPT = 4433;
inline constexpr std::uint16_t SUB_GP_FRIEND_ADD_REFUSE = 4434;

inline constexpr std::uint16_t SUB_GR_JOIN_FRIEND_TABLE = 5;
inline constexpr std::uint16_t SUB_GR_FRIEND_ADD = 602;
inline constexpr std::uint16_t SUB_GR_FRIEND_ADD_ACCEPT = 604;
inline constexpr std::uint16_t SUB_GR_FOLLOW_ADD = 606;
inline constexpr std::uint16_t SUB_GR_FOLLOW_ADD_RESULT = 607;
inline constexpr std::uint16_t SUB_GR_UNFOLLOW = 608;
inline constexpr std::uint16_t SUB_GR_UNFOLLOW_RESULT = 609;
inline constexpr std::uint16_t SUB_GR_TABLE_FRIEND_REQUEST = 610;
inline constexpr std::uint16_t SUB_GR_TABLE_FRIEND_LIST = 611;
inline constexpr std::uint16_t SUB_GR_FRIEND_ADD_REFUSE = 612;
inline constexpr std::uint16_t SUB_GR_JOIN_FRIEND_ROOM = 613;
inline constexpr std::uint16_t SUB_GR_INVITE_FRIEND = 614;
inline constexpr std::uint16_t SUB_GR_INDIVIDUAL_QUERY = 615;
inline constexpr std::uint16_t SUB_GR_INDIVIDUAL_STATUS = 616;
inline constexpr std::uint16_t SUB_GR_REFUSE_JOIN_GAME = 617;
inline constexpr std::uint16_t SUB_GR_JOIN_FRIEND_ROOM_RESULT = 618;

/// The friend list's kinds, which are also the friend view's tabs.
enum class FriendRelation : std::uint16_t
{
    Friend = 0,
    Following = 2,
    Third = 3,
    Fourth = 4,
};

/// A friend's play status when he sits at a table that can be joined.
inline constexpr std::uint16_t PLAY_STATUS_JOINABLE = 3;

#pragma pack(push, 1)

struct FriendListRequest
{
    std::uint32_t dwUserID;
    std::uint16_t wType;
    /// Counted from 1.
    std::uint16_t wPage;
};
static_assert(sizeof(FriendListRequest) == 8);

struct FriendPairRequest
{
    std::uint32_t dwUserID;
    std::uint32_t dwOtherID;
};
static_assert(sizeof(FriendPairRequest) == 8);

/// Which user id goes first depends on the command: the asker's for a request from the table and for refusing an
/// invitation, the requester's for answering a friend request.
struct FriendRequestBody
{
    char szName[32];
    std::uint32_t dwFirstID;
    std::uint32_t dwSecondID;
};
static_assert(sizeof(FriendRequestBody) == 40);

struct FriendInviteRequest
{
    std::uint32_t dwUserID;
    std::uint32_t dwFriendID;
    std::uint16_t wRoomID;
    char szName[32];
};
static_assert(sizeof(FriendInviteRequest) == 42);

/// A record whose count is 0 carries no friend: it only says that the list is empty.
struct CMD_GP_FriendInfo
{
    char szName[32];
    std::uint32_t dwUserID;
    std::uint32_t dwFaceID;
    std::int32_t nWinRate;
    std::int64_t lScore;
    std::uint8_t cbReserved[8];
    std::uint16_t wRelation;
    std::uint16_t wReserved;
    std::uint16_t wPlayStatus;
    std::uint8_t cbGender;
    std::uint32_t dwCanGive;
    std::uint16_t wCount;
    char szFaceCode[33];
};
static_assert(sizeof(CMD_GP_FriendInfo) == 106);

struct CMD_GP_FriendPresentInfo
{
    char szName[32];
    std::uint32_t dwUserID;
    std::uint16_t wFaceID;
    std::uint16_t wReserved;
    std::uint8_t cbGender;
    std::uint32_t dwAmount;
    std::uint32_t dwCanReceive;
    std::uint16_t wCount;
    std::uint32_t dwFaceUserID;
    char szFaceCode[33];
};
static_assert(sizeof(CMD_GP_FriendPresentInfo) == 88);

struct CMD_GR_FriendInfo
{
    char szName[32];
    std::uint32_t dwUserID;
    std::uint32_t dwFaceID;
    std::uint16_t wReserved;
    std::uint16_t wPlayStatus;
    std::uint8_t cbGender;
    std::uint16_t wCount;
    char szFaceCode[33];
};
static_assert(sizeof(CMD_GR_FriendInfo) == 80);

struct FriendResult
{
    std::uint32_t dwResult;
};
static_assert(sizeof(FriendResult) == 4);

struct GivePresentResult
{
    std::uint32_t dwResult;
    std::uint32_t dwFriendID;
};
static_assert(sizeof(GivePresentResult) == 8);

struct ReceivePresentResult
{
    std::uint32_t dwResult;
    std::uint32_t dwReserved;
    std::uint32_t dwSenderID;
    std::int64_t lScore;
};
static_assert(sizeof(ReceivePresentResult) == 20);

struct JoinFriendRoomResult
{
    std::uint32_t dwResult;
    std::uint16_t wRoomID;
};
static_assert(sizeof(JoinFriendRoomResult) == 6);

struct IndividualStatus
{
    std::uint32_t dwIsFriend;
    std::uint32_t dwIsFollowed;
};
static_assert(sizeof(IndividualStatus) == 8);

#pragma pack(pop)
