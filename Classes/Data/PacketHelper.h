// Descriptor blocks: the variable items (texts, a device item) that some commands carry after their fixed record,
// each a size and a kind followed by the data. The packer appends them to a caller's buffer and the reader walks them
// in a received payload; neither owns any bytes. The practice servers use them too, so they need no engine.
#pragma once

#include "Data/Payload.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>

#pragma pack(push, 1)

struct tagDataDescribe
{
    std::uint16_t wDataSize;     // bytes of data after the descriptor
    std::uint16_t wDataDescribe; // what the data is; 0 ends a list
};
static_assert(sizeof(tagDataDescribe) == 4);

/// The device item of the logon requests.
struct DeviceSerialItem
{
    std::uint32_t dwSystemVer;
    std::uint32_t dwReserved[3];
};
static_assert(sizeof(DeviceSerialItem) == 16);

#pragma pack(pop)

inline constexpr std::uint16_t DTP_DEVICE_SERIAL = 1000;
inline constexpr std::uint32_t DEVICE_SYSTEM_VERSION = 0x00020005;

class CSendPacketHelper
{
public:
    explicit CSendPacketHelper(std::span<std::uint8_t> buffer) : m_buffer(buffer) {}
    virtual ~CSendPacketHelper() = default;

    /// Appends one block; false, with nothing written, when it does not fit.
    bool AddPacket(Payload data, std::uint16_t kind)
    {
        assert(m_buffer.data() != nullptr && "m_pcbBuffer!=NULL");
        const std::size_t size = data.size();
        assert((size == 0 || data.bytes().data() != nullptr) && "pData!=NULL");
        // A caller's error, "(wDataSize+sizeof(tagDataDescribe)+m_wDataSize)<=m_wBufferSize" broken, that is refused
        // rather than fatal: the block would not fit.
        if (size + sizeof(tagDataDescribe) + m_wDataSize > m_buffer.size())
            return false;
        const tagDataDescribe describe{static_cast<std::uint16_t>(size), kind};
        std::memcpy(m_buffer.data() + m_wDataSize, &describe, sizeof describe);
        if (size > 0)
            std::memcpy(m_buffer.data() + m_wDataSize + sizeof describe, data.bytes().data(), size);
        m_wDataSize = static_cast<std::uint16_t>(m_wDataSize + sizeof describe + size);
        return true;
    }

    /// Bytes packed so far, descriptors included.
    std::uint16_t GetDataSize() const { return m_wDataSize; }

private:
    std::uint16_t m_wDataSize = 0;
    std::span<std::uint8_t> m_buffer;
};

class CRecvPacketHelper
{
public:
    explicit CRecvPacketHelper(Payload payload) : m_payload(payload) {}
    virtual ~CRecvPacketHelper() = default;

    /// The next block's data, its descriptor going into describe; kind 0 at the end of the list. A block that runs
    /// past the payload ends the walk too, and is not used.
    Payload GetData(tagDataDescribe& describe)
    {
        describe = {};
        const Payload rest = m_payload.after(m_wPosition);
        if (rest.empty())
            return {};
        const auto found = rest.leading<tagDataDescribe>();
        if (!found || rest.size() < sizeof(tagDataDescribe) + found->wDataSize)
        {
            m_truncated = true;
            m_wPosition = static_cast<std::uint16_t>(m_payload.size());
            return {};
        }
        describe = *found;
        m_wPosition = static_cast<std::uint16_t>(m_wPosition + sizeof(tagDataDescribe) + found->wDataSize);
        return rest.after(sizeof(tagDataDescribe)).first(found->wDataSize);
    }

    /// Whether the walk met a broken block, which the command's handler reports.
    bool isTruncated() const { return m_truncated; }

private:
    std::uint16_t m_wPosition = 0;
    Payload m_payload;
    bool m_truncated = false;
};
