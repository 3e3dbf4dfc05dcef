// A room logon as the client packs it: the request with the player's id and room password, then the block that
// names the device.
#pragma once

#include "Data/LogonRecords.h"
#include "Data/PacketHelper.h"
#include "Data/RoomRecords.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

inline std::vector<std::uint8_t> roomLogonPacket(std::uint32_t userId, std::string_view password)
{
    RoomLogonRequest request{};
    request.dwPlazaVersion = PLAZA_VERSION;
    request.dwUserID = userId;
    setFieldText(request.szPassWord, password);
    request.wReserved = 1;
    std::vector<std::uint8_t> packet(sizeof request + sizeof(tagDataDescribe) + sizeof(DeviceSerialItem));
    std::memcpy(packet.data(), &request, sizeof request);
    CSendPacketHelper(std::span(packet).subspan(sizeof request))
        .AddPacket(Payload::of(DeviceSerialItem{DEVICE_SYSTEM_VERSION, {}}), DTP_DEVICE_SERIAL);
    return packet;
}
