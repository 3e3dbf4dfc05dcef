#include "ComLayer/Socket_v1/Encrypt.h"
#include "Data/PacketHead.h"

#include <gmock/gmock.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>

namespace
{

using Bytes = std::vector<std::uint8_t>;

Bytes fromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

/// Packets made by an encoder written apart from ours, for one connection under the default settings.
struct Vectors
{
    struct Packet
    {
        CMD_Command command;
        Bytes payload;
        Bytes wire;
    };

    Vectors()
    {
        std::ifstream file(std::filesystem::path(__FILE__).parent_path() / "vectors.json");
        Json::Value root;
        file >> root;
        const Bytes random = fromHex(root["random_bytes"].asString());
        std::copy(random.begin(), random.end(), randomBytes.begin());
        firstKey = static_cast<std::uint32_t>(std::stoul(root["first_key"].asString(), nullptr, 16));
        for (const auto& [list, name] : {std::pair{&clientSends, "client_sends"}, {&serverSends, "server_sends"}})
            for (const Json::Value& packet : root[name])
                list->push_back({{static_cast<std::uint16_t>(packet["main"].asUInt()),
                                  static_cast<std::uint16_t>(packet["sub"].asUInt())},
                                 fromHex(packet["payload"].asString()),
                                 fromHex(packet["wire"].asString())});
    }

    std::array<std::uint8_t, PacketScrambler::RandomBytes> randomBytes{};
    std::uint32_t firstKey = 0;
    std::vector<Packet> clientSends, serverSends;
};

/// A plain packet in a working buffer, as the client socket builds one.
Bytes plainPacket(CMD_Command command, const Bytes& payload)
{
    Bytes buffer(packet::BufferSize);
    const CMD_Head head{{packet::Version, 0, static_cast<std::uint16_t>(payload.size() + packet::HeadSize)}, command};
    std::memcpy(buffer.data(), &head, sizeof head);
    std::ranges::copy(payload, buffer.begin() + packet::HeadSize);
    return buffer;
}

Bytes withSpare(const Bytes& wire)
{
    Bytes buffer(wire);
    buffer.resize(wire.size() + PacketScrambler::SpareBytes);
    return buffer;
}

struct Scrambler : testing::Test
{
    std::uint16_t send(int tag, CMD_Command command, const Bytes& payload, Bytes& buffer)
    {
        buffer = plainPacket(command, payload);
        return encrypt.EncryptBuffer(tag, buffer, static_cast<std::uint16_t>(payload.size() + packet::HeadSize),
                                     packet::BufferSize);
    }

    Vectors vectors;
    CEncrypt encrypt{[this] { return vectors.randomBytes; }};
};

TEST_F(Scrambler, MatchesTheIndependentEncoderInBothDirections)
{
    EXPECT_EQ(PacketScrambler::firstKey(vectors.randomBytes), vectors.firstKey);

    encrypt.addOrGetKey(1);
    for (const Vectors::Packet& sent : vectors.clientSends)
    {
        Bytes buffer;
        const std::uint16_t size = send(1, sent.command, sent.payload, buffer);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + size), sent.wire);
    }
    for (const Vectors::Packet& received : vectors.serverSends)
    {
        Bytes buffer = withSpare(received.wire);
        const auto size = static_cast<std::uint16_t>(received.wire.size());
        ASSERT_EQ(encrypt.CrevasseBuffer(1, buffer, size), size);
        EXPECT_EQ(buffer[4] | buffer[5] << 8, received.command.wMainCmdID);
        EXPECT_EQ(buffer[6] | buffer[7] << 8, received.command.wSubCmdID);
        EXPECT_EQ(Bytes(buffer.begin() + 8, buffer.begin() + size), received.payload);
    }
}

TEST_F(Scrambler, APeerReadsTheKeyAndMirrorsTheStream)
{
    ScrambleState fromClient, toClient;
    for (std::size_t i = 0; const Vectors::Packet& sent : vectors.clientSends)
    {
        Bytes buffer = withSpare(sent.wire);
        std::size_t size = sent.wire.size();
        if (i++ == 0)
        {
            size = PacketScrambler::removeKey(buffer, size, fromClient.key);
            toClient.key = fromClient.key;
            EXPECT_EQ(fromClient.key, vectors.firstKey);
        }
        ASSERT_TRUE(PacketScrambler::unscramble(buffer, size, fromClient,
                                                PacketScrambler::inverse(PacketScrambler::sendTable)));
        EXPECT_EQ(Bytes(buffer.begin() + 8, buffer.begin() + size), sent.payload);
    }
    for (const Vectors::Packet& received : vectors.serverSends)
    {
        Bytes buffer = plainPacket(received.command, received.payload);
        const std::size_t size = received.payload.size() + packet::HeadSize;
        PacketScrambler::scramble(buffer, size, toClient, PacketScrambler::inverse(PacketScrambler::receiveTable));
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + size), received.wire);
    }
}

TEST_F(Scrambler, AWrongCheckCodeDropsOnlyThatPacket)
{
    Bytes buffer;
    send(1, {161, 1}, {1}, buffer);
    const auto& [first, second, third] =
        std::tie(vectors.serverSends[0], vectors.serverSends[1], vectors.serverSends[2]);

    Bytes good = withSpare(first.wire);
    EXPECT_EQ(encrypt.CrevasseBuffer(1, good, static_cast<std::uint16_t>(first.wire.size())), first.wire.size());
    Bytes bad = withSpare(second.wire);
    bad[1] ^= 0x40;
    EXPECT_EQ(encrypt.CrevasseBuffer(1, bad, static_cast<std::uint16_t>(second.wire.size())), 0);
    Bytes after = withSpare(third.wire);
    EXPECT_EQ(encrypt.CrevasseBuffer(1, after, static_cast<std::uint16_t>(third.wire.size())), third.wire.size());
    EXPECT_EQ(Bytes(after.begin() + 8, after.begin() + after.size() - 3), third.payload);
}

TEST_F(Scrambler, PacketsOfEverySizeRoundTripOnIndependentConnections)
{
    // Lengths that need 0 to 3 fill bytes, on two connections whose streams interleave.
    ScrambleState peer[2];
    for (int round = 0; round < 3; ++round)
        for (std::size_t payload : {0, 1, 2, 3, 4, 8176})
            for (int tag : {1, 2})
            {
                Bytes plain(payload);
                for (std::size_t i = 0; i < payload; ++i)
                    plain[i] = static_cast<std::uint8_t>(i * 7 + tag);
                Bytes buffer;
                std::size_t size = send(tag, {44, static_cast<std::uint16_t>(payload)}, plain, buffer);
                ScrambleState& state = peer[tag - 1];
                if (round == 0 && payload == 0)
                {
                    ASSERT_EQ(size, packet::HeadSize + PacketScrambler::KeyBytes);
                    EXPECT_EQ(buffer[2], size);
                    size = PacketScrambler::removeKey(buffer, size, state.key);
                }
                ASSERT_EQ(size, payload + packet::HeadSize);
                ASSERT_TRUE(PacketScrambler::unscramble(buffer, size, state));
                EXPECT_EQ(buffer[6], static_cast<std::uint8_t>(payload));
                EXPECT_TRUE(std::equal(plain.begin(), plain.end(), buffer.begin() + 8));
            }
}

TEST_F(Scrambler, AResetStartsAgainWithANewKeyAndZeroOffsets)
{
    Bytes buffer;
    send(1, {161, 2}, {}, buffer);
    send(1, {161, 2}, {}, buffer);
    vectors.randomBytes[3] ^= 1;
    encrypt.ResetFlags(1);
    EXPECT_EQ(encrypt.addOrGetKey(1).send.offset, 0);

    EXPECT_EQ(send(1, {161, 2}, {}, buffer), packet::HeadSize + PacketScrambler::KeyBytes);
    std::uint32_t key;
    std::memcpy(&key, buffer.data() + 8, sizeof key);
    EXPECT_EQ(key, PacketScrambler::firstKey(vectors.randomBytes));
    EXPECT_NE(key, vectors.firstKey);
    EXPECT_EQ(encrypt.addOrGetKey(1).receive.key, key);
}

}
