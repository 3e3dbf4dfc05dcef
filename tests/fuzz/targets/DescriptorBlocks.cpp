// Any payload walked as descriptor blocks: the walk ends, every block it yields lies inside the payload, one after
// the other from its start, and the blocks packed again read back the same. Packing refuses exactly what does not fit.
#include "Data/PacketHelper.h"
#include "FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace
{

struct Block
{
    std::uint16_t kind;
    std::vector<std::uint8_t> data;
    bool operator==(const Block&) const = default;
};

/// The blocks up to the end of the list, checking where each one lies.
std::vector<Block> walk(Payload payload, bool& truncated)
{
    CRecvPacketHelper reader(payload);
    std::vector<Block> blocks;
    std::size_t at = 0;
    for (tagDataDescribe describe;;)
    {
        const Payload data = reader.GetData(describe);
        if (describe.wDataDescribe == 0)
            break;
        fuzz::check(data.size() == describe.wDataSize, "a block's data is not its size");
        fuzz::check(data.bytes().data() == payload.bytes().data() + at + sizeof describe, "a block is out of place");
        at += sizeof describe + data.size();
        fuzz::check(at <= payload.size(), "a block runs past the payload");
        blocks.push_back({describe.wDataDescribe, {data.bytes().begin(), data.bytes().end()}});
    }
    truncated = reader.isTruncated();
    return blocks;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto room = input.ConsumeIntegralInRange<std::size_t>(0, 2 * size);
    const std::vector<std::uint8_t> payload = input.ConsumeRemainingBytes<std::uint8_t>();

    bool truncated = false;
    const std::vector<Block> blocks = walk(payload, truncated);

    // One byte more than the room, so that even no room is a buffer, as the packer asks.
    std::vector<std::uint8_t> buffer(room + 1);
    CSendPacketHelper packer(std::span(buffer).first(room));
    std::size_t packed = 0;
    std::vector<Block> fitted;
    for (const Block& block : blocks)
    {
        const bool fits = packed + sizeof(tagDataDescribe) + block.data.size() <= room;
        fuzz::check(packer.AddPacket(block.data, block.kind) == fits,
                    "packing refused what fits or took what does not");
        if (!fits)
            continue;
        packed += sizeof(tagDataDescribe) + block.data.size();
        fitted.push_back(block);
    }
    fuzz::check(packer.GetDataSize() == packed, "the packed size is wrong");

    bool again = true;
    buffer.resize(packed);
    fuzz::check(walk(buffer, again) == fitted && !again, "packed blocks do not read back");
    if (!truncated && fitted.size() == blocks.size())
        fuzz::check(std::equal(buffer.begin(), buffer.end(), payload.begin()), "repacking changed the bytes");
    return 0;
}
