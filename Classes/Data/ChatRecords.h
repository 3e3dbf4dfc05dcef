// Table chat on the room server: messages and emoticons on 161/200, thrown props on 161/201. The record is sent as
// its head and as many text bytes as the text needs.
#pragma once

#include <cstddef>
#include <cstdint>

/// The room's system messages: registered by the chat manager, which has nothing to do with them.
inline constexpr std::uint16_t MDM_GR_SYSTEM = 10;
inline constexpr std::uint16_t SUB_GR_SYSTEM_MESSAGE = 100;

inline constexpr std::uint16_t SUB_GF_USER_CHAT = 200;
inline constexpr std::uint16_t SUB_GF_USER_MAGIC = 201;

#pragma pack(push, 1)
/// For a prop the first user is the one who receives it and the second the thrower; for a message the second is 0.
struct CMD_GF_UserChat
{
    /// The text's bytes with their terminating zero.
    std::uint16_t wChatLength;
    std::uint32_t dwReserved;
    std::uint32_t dwSendUserID;
    std::uint32_t dwTargetUserID;
    char szChatMessage[150];
};
#pragma pack(pop)
static_assert(sizeof(CMD_GF_UserChat) == 164);

inline constexpr std::size_t ChatHeadSize = sizeof(CMD_GF_UserChat) - sizeof(CMD_GF_UserChat::szChatMessage);
