// The head in front of every game-server command packet, the raw keep-alive ping, and the size limits of both.
#pragma once

#include "Data/Command.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

/// The part of the head that is never scrambled.
struct CMD_HeadInfo
{
    std::uint8_t cbVersion;
    std::uint8_t cbCheckCode;
    std::uint16_t wPacketSize; // the whole packet as sent, head included
};
static_assert(sizeof(CMD_HeadInfo) == 4);

struct CMD_Head
{
    CMD_HeadInfo CmdInfo;
    CMD_Command CommandInfo;
};
static_assert(sizeof(CMD_Head) == 8);

/// Sent as it stands, outside the scrambler and its key stream.
struct PingPacket
{
    std::uint8_t cbMarker;
    std::uint8_t cbReserved;
    std::uint16_t wSize;
    std::int64_t lTime; // the sender's wall clock in seconds
};
static_assert(sizeof(PingPacket) == 12);

#pragma pack(pop)

inline constexpr std::uint16_t MDM_KEEP_ALIVE = 0;
inline constexpr std::uint16_t SUB_KEEP_ALIVE = 1;

namespace packet
{
inline constexpr std::uint8_t Version = 0x66;
inline constexpr std::uint8_t PingMarker = 0x55;
inline constexpr std::size_t HeadSize = sizeof(CMD_Head);
/// Building a packet to send and unpacking a received one.
inline constexpr std::size_t BufferSize = 8192;
/// The head, and eight spare bytes for the first packet's key and the scrambler's fill.
inline constexpr std::size_t MaxSendPayload = BufferSize - HeadSize - 8;
inline constexpr std::size_t MaxReceived = 16384;
/// A connection's send buffer and receive ring.
inline constexpr std::size_t StreamBuffer = 65536;
}
