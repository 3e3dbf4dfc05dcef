// The system message and invitation that both game servers push: from the login server as 35/135 and from the room
// server as 161/300.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::uint16_t MDM_GP_SYSTEM_MESSAGE = 35;
inline constexpr std::uint16_t SUB_GP_SYSTEM_MESSAGE = 135;
inline constexpr std::uint16_t SUB_GF_MESSAGE = 300;

/// Kinds 2028 to 2034: two that wait for an answer, and notices.
inline constexpr std::uint16_t SMT_FRIEND_REQUEST = 2030;
inline constexpr std::uint16_t SMT_GAME_INVITATION = 2033;
inline constexpr std::array<std::uint16_t, 5> SMT_NOTICES = {2028, 2029, 2031, 2032, 2034};

#pragma pack(push, 1)
/// The text is made of tokens separated by "|". A friend request holds the requester's name and user id; an
/// invitation the inviter's name, user id and room id; a notice shows its last token.
struct CMD_GF_Message
{
    std::uint16_t wReserved;
    std::uint16_t wType;
    std::uint16_t wLength;
    char szContent[1024];
};
#pragma pack(pop)
static_assert(sizeof(CMD_GF_Message) == 1030);
