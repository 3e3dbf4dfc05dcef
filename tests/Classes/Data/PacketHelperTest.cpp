/*
 * Packs blocks into a buffer with the sending helper, walks them with the receiving one and
 * compares the two. A block is a descriptor of four bytes, size before kind and both
 * little-endian, followed by its data: 16 bytes of kind 1000 begin with 16, 0, 0xE8, 0x03.
 */
#include "Data/PacketHelper.h"

#include <gmock/gmock.h>

namespace
{

using Bytes = std::vector<std::uint8_t>;

/// The kinds and sizes that a walk yields, as "kind:size" words.
std::string walk(const Bytes& payload, bool* truncated = nullptr)
{
    CRecvPacketHelper reader(payload);
    std::string found;
    for (tagDataDescribe describe;;)
    {
        const Payload data = reader.GetData(describe);
        // Kind 0 marks the end, for a finished list as well as a broken one; isTruncated tells
        // them apart after the walk.
        if (describe.wDataDescribe == 0)
            break;
        EXPECT_EQ(data.size(), describe.wDataSize);
        found += std::to_string(describe.wDataDescribe) + ":" + std::to_string(data.size()) + " ";
    }
    if (truncated)
        *truncated = reader.isTruncated();
    return found;
}

TEST(DescriptorBlocks, PackedBlocksReadBackInOrder)
{
    Bytes buffer(40);
    CSendPacketHelper packer(buffer);
    const DeviceSerialItem device{DEVICE_SYSTEM_VERSION, {}};
    ASSERT_TRUE(packer.AddPacket(Payload::of(device), DTP_DEVICE_SERIAL));
    ASSERT_TRUE(packer.AddPacket({}, 9));
    ASSERT_TRUE(packer.AddPacket(Payload(std::span(reinterpret_cast<const std::uint8_t*>("name"), 4)), 3));
    EXPECT_EQ(packer.GetDataSize(), 20 + 4 + 8);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{16, 0, 0xE8, 0x03}));

    // The blocks fill 32 of the 40 bytes. The rest is cut off so that the reader meets the end of
    // the payload and not unused space.
    buffer.resize(packer.GetDataSize());
    bool truncated = true;
    EXPECT_EQ(walk(buffer, &truncated), "1000:16 9:0 3:4 ");
    EXPECT_FALSE(truncated);
    EXPECT_EQ(walk({}), "");
}

TEST(DescriptorBlocks, ABlockThatExactlyFillsTheBufferFitsAndOneByteMoreIsRefused)
{
    Bytes buffer(10, 0xAA);
    const Bytes data(6, 1);
    // The descriptor and six bytes of data need 10. With 9 the block is refused before a byte is
    // written, as the untouched 0xAA fill shows.
    EXPECT_FALSE(CSendPacketHelper(std::span(buffer).first(9)).AddPacket(data, 5));
    EXPECT_EQ(buffer, Bytes(10, 0xAA));
    CSendPacketHelper packer(buffer);
    EXPECT_TRUE(packer.AddPacket(data, 5));
    EXPECT_EQ(packer.GetDataSize(), 10);
}

TEST(DescriptorBlocks, ABrokenListEndsAtItsLastWholeBlock)
{
    // A whole block, then a descriptor cut after 2 bytes, or one whose data runs past the payload.
    const Bytes whole{1, 0, 4, 0, 'x'};
    // The second tail announces 9 bytes of kind 3 and brings only 2.
    for (const Bytes& tail : {Bytes{3, 0}, Bytes{9, 0, 3, 0, 'a', 'b'}})
    {
        Bytes payload = whole;
        payload.insert(payload.end(), tail.begin(), tail.end());
        bool truncated = false;
        EXPECT_EQ(walk(payload, &truncated), "4:1 ");
        EXPECT_TRUE(truncated);
    }
}

}
