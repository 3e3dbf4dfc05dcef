#include "ComLayer/Socket.h"
#include "ComLayer/SocketManager.h"
#include "LoopbackPeer.h"

#include <gmock/gmock.h>

namespace
{

using loopback::Bytes;

struct SimpleSocket : testing::Test
{
    ~SimpleSocket() override { CSocketManager::release(); }

    std::unique_ptr<loopback::Peer> connect(loopback::Listener& server)
    {
        EXPECT_TRUE(socket.Create("127.0.0.1", server.port(), 0, false));
        return std::make_unique<loopback::Peer>(server.accept());
    }

    loopback::Listener listener;
    CSocket socket;
};

TEST_F(SimpleSocket, CreateSucceedsOnlyWhenTheConnectionIsMade)
{
    loopback::Listener closed;
    closed.close();
    for (const std::string_view host : {"localhost", "127.000.000.0001", ""})
        EXPECT_FALSE(CSocket().Create(host, listener.port(), 0, false)) << host;
    EXPECT_FALSE(CSocket().Create("127.0.0.1", closed.port(), 0, false));
    EXPECT_TRUE(connect(listener)->connected());
}

TEST_F(SimpleSocket, SendsWholeMessagesOfSixTo8192Bytes)
{
    const auto peer = connect(listener);
    EXPECT_FALSE(socket.SendMsg(Bytes(5, 1)));
    EXPECT_FALSE(socket.SendMsg(Bytes(CSocket::SendBufferSize + 1, 2)));
    EXPECT_TRUE(socket.SendMsg(Bytes(6, 3)));
    EXPECT_TRUE(socket.SendMsg(Bytes(CSocket::SendBufferSize, 4)));
    EXPECT_EQ(peer->read(6), Bytes(6, 3));
    EXPECT_EQ(peer->read(CSocket::SendBufferSize), Bytes(CSocket::SendBufferSize, 4));
    EXPECT_FALSE(peer->readable(50));
}

TEST_F(SimpleSocket, APartlySentMessageIsNotReportedAsSentAndItsRestGoesFirst)
{
    loopback::Listener stalled(4096);
    const auto peer = connect(stalled);
    std::size_t whole = 0;
    while (whole < 1000 && socket.SendMsg(Bytes(CSocket::SendBufferSize, static_cast<std::uint8_t>(whole))))
        ++whole;
    ASSERT_LT(whole, 1000);
    EXPECT_FALSE(socket.SendMsg(Bytes(CSocket::SendBufferSize, 0xEE))) << "the rest of the last one is still waiting";

    Bytes stream;
    for (int turns = 0; turns < 1000 && stream.size() < (whole + 1) * CSocket::SendBufferSize; ++turns)
    {
        socket.Flush();
        const Bytes some = peer->readSome();
        stream.insert(stream.end(), some.begin(), some.end());
    }
    EXPECT_TRUE(socket.Flush());
    ASSERT_EQ(stream.size(), (whole + 1) * CSocket::SendBufferSize);
    for (std::size_t message = 0; message <= whole; ++message)
        EXPECT_EQ(stream[message * CSocket::SendBufferSize], static_cast<std::uint8_t>(message));
}

TEST_F(SimpleSocket, CollectsReceivedBytesAndStartsOverWhenTheAreaIsMostlyFull)
{
    const auto peer = connect(listener);
    peer->sendRaw(Bytes{1, 2, 3});
    ASSERT_TRUE(socket.ReceiveMsg());
    EXPECT_EQ(Bytes(socket.received().begin(), socket.received().end()), (Bytes{1, 2, 3}));

    peer->sendRaw(Bytes(46000, 9));
    while (socket.received().size() < 46003)
        ASSERT_TRUE(socket.ReceiveMsg());
    peer->sendRaw(Bytes{4});
    ASSERT_TRUE(socket.ReceiveMsg());
    EXPECT_EQ(Bytes(socket.received().begin(), socket.received().end()), Bytes{4});

    peer->close();
    EXPECT_FALSE(socket.ReceiveMsg());
}

}
