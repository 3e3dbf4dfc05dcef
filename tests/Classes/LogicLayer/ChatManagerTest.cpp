/*
 * Feeds chat records to the chat manager through the message subject and checks its two outputs,
 * the event that the table hears and the log that the manager keeps. A text carries its kind and
 * length in front, as in XIAOX:005:hello, and the tests cover building, parsing, logging and
 * refusing such texts. One test sends over a loopback connection and reads the packet back. The
 * managers are shared singletons, so the fixture sets them up for each test and releases them
 * afterwards.
 */
#include "Classes/ComLayer/LoopbackPeer.h"
#include "Classes/ReleaseServices.h"

#include "ComLayer/SocketManager.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "support/PackedField.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using loopback::Bytes;
using testing::ElementsAre;

// Builds a record with the head and only the used part of the text field. The length counts the
// terminating zero, which is there because chat starts zeroed: the 15 characters of
// "XIAOX:005:hello" give 16. The text must be shorter than the field.
Bytes chatRecord(std::uint32_t sender, std::uint32_t target, std::string_view text)
{
    CMD_GF_UserChat chat{};
    chat.dwSendUserID = sender;
    chat.dwTargetUserID = target;
    std::ranges::copy(text, chat.szChatMessage);
    chat.wChatLength = static_cast<std::uint16_t>(text.size() + 1);
    const auto bytes = Payload::of(chat).first(ChatHeadSize + chat.wChatLength).bytes();
    return {bytes.begin(), bytes.end()};
}

/// The chat manager with a room server on loopback, and the table's chat events written down.
struct Chat : testing::Test
{
    // Writes down sender, target and text of a chat event. The other events do nothing, so they
    // leave no trace in told.
    struct Table : IGameEvent
    {
        void actPopChatContent(std::int32_t sender, std::int32_t target, std::string_view text) override
        {
            told.push_back(stage::format("%d %d ", sender, target) + std::string(text));
        }
        void actEnterGame(std::uint32_t, std::uint16_t, ChairId) override {}
        void actGameStart() override {}
        void actGameEnd() override {}
        void actUserQuitGame(std::uint32_t, ChairId) override {}
        void actSendCard(ChairId, CardKind, std::uint8_t) override {}
        void actUserSitDown(std::uint32_t, ChairId) override {}
        void actUserPlayGame(std::uint32_t, ChairId) override {}
        void actUserOffLine(std::uint32_t, ChairId) override {}
        void actUserReady(std::uint32_t, ChairId) override {}
        void actUserAddScore(ChairId, std::int64_t) override {}
        void actUserFollowScore(ChairId, std::int64_t) override {}
        void actUserPass(ChairId) override {}
        void actUserShowHand(ChairId, std::int64_t) override {}
        void actUserGiveUp(ChairId) override {}
        void actUserLookOn(std::uint16_t, ChairId) override {}
        void actUserNextRound() override {}
        void actUserGameEndScore(ChairId, std::int64_t, bool, std::uint8_t) override {}
        void setCenterScore(std::int64_t) override {}
        void actGameOutLine() override {}
        void setDFlag(ChairId) override {}
        void setNextChairPlay() override {}
        void actEliminateGameEnd(std::int32_t, std::int32_t, std::int32_t) override {}

        std::vector<std::string> told;
    };

    // The sink is set first so that lines logged during init are caught. Ann, user 7, is the only
    // user added, so a record from 8 comes from someone unknown to the room.
    Chat()
    {
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        manager->init();
        manager->addEventListener(&table);
        CMD_GR_UserData ann{};
        ann.dwUserID = 7;
        setFieldText(ann.szUserName, "Ann");
        CUserManager::instance()->OnAddUserItem(ann);
    }
    ~Chat() override
    {
        // The services go first: the manager was given the address of table, and the sink writes
        // to log, so both members must still exist while the services shut down.
        releaseServices();
        stage::setLogSink({});
    }

    void receive(std::uint16_t sub, const Bytes& payload)
    {
        CMessageSubject::instance()->OnMessage({MDM_GF_FRAME, sub}, Payload(payload));
    }

    CChatManager* manager = CChatManager::instance();
    Table table;
    std::vector<std::string> log;
};

TEST_F(Chat, MessagesAndEmoticonsAreLoggedAndEveryTextIsTold)
{
    receive(SUB_GF_USER_CHAT, chatRecord(7, 0, "XIAOX:005:hello"));
    receive(SUB_GF_USER_CHAT, chatRecord(8, 0, CChatManager::emoticonText(17)));
    receive(SUB_GF_USER_MAGIC, chatRecord(7, 8, "MAGIC:rose:50"));
    receive(SUB_GF_USER_CHAT, chatRecord(7, 0, "HELLO:001:x"));
    EXPECT_THAT(table.told,
                ElementsAre("7 0 XIAOX:005:hello", "8 0 BIAOQ:005:10017", "7 8 MAGIC:rose:50", "7 0 HELLO:001:x"));
    // Four texts were told but only two are logged. The magic one came under its own sub command,
    // and HELLO is neither a message nor an emoticon. Emoticon 17 travels as the five digits
    // 10017.
    const auto logged = manager->getUserChatList();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].strContent, "hello");
    EXPECT_EQ(logged[0].strSendName, "Ann");
    EXPECT_EQ(logged[0].nKind, ChatKind::Message);
    EXPECT_THAT(logged[0].strTime, testing::MatchesRegex("[0-9]+:[0-9]+:[0-9]+"));
    EXPECT_EQ(logged[1].strContent, "10017");
    EXPECT_EQ(logged[1].strSendName, "") << "a sender outside the room has no name";
    EXPECT_EQ(logged[1].nKind, ChatKind::Emoticon);
}

TEST_F(Chat, TheLogKeepsTheLastFifty)
{
    // An empty log answers with a blank entry, recognisable by its kind and by a sender id with
    // all bits set.
    EXPECT_EQ(manager->getNewChatLog().nKind, ChatKind::None);
    EXPECT_EQ(manager->getNewChatLog().dwSendUserID, 0xFFFFFFFFu);
    // The messages "0" to "50" are one more than the log holds, so "0" falls out and "1" becomes
    // the oldest.
    for (int i = 0; i < 51; ++i)
        receive(SUB_GF_USER_CHAT, chatRecord(7, 0, CChatManager::messageText(std::to_string(i))));
    const auto logged = manager->getUserChatList();
    ASSERT_EQ(logged.size(), CChatManager::MaxLogEntries);
    EXPECT_EQ(logged.front().strContent, "1");
    EXPECT_EQ(manager->getNewChatLog().strContent, "50");
    manager->clearUserChatList();
    EXPECT_TRUE(manager->getUserChatList().empty());
}

TEST_F(Chat, RecordsOfTheWrongSizeAreDropped)
{
    // Byte 0 is the low byte of the length. Here it says 5 while the record is cut to 20 bytes;
    // the trailing record has one byte more than its length allows.
    Bytes claimsFive = chatRecord(7, 0, "XIAOX:001:a");
    claimsFive.resize(20);
    claimsFive[0] = 5;
    Bytes trailing = chatRecord(7, 0, "XIAOX:001:a");
    trailing.push_back(0);
    for (const Bytes& broken : {Bytes(13), claimsFive, trailing})
        receive(SUB_GF_USER_CHAT, broken);
    // Length and size agree on 200 here, so this record is dropped for being too long and not for
    // a mismatch.
    Bytes tooLong(ChatHeadSize + 200);
    tooLong[0] = 200;
    receive(SUB_GF_USER_CHAT, tooLong);
    EXPECT_TRUE(table.told.empty());
    EXPECT_TRUE(manager->getUserChatList().empty());
}

TEST_F(Chat, AReaderTakesNoMoreThanArrived)
{
    // Digits that promise more than came, and a text without its zero.
    Bytes unterminated = chatRecord(7, 0, "XIAOX:099:short");
    // This overwrites the terminating zero, so the text runs to the edge of the payload. The
    // digits promise 99 characters, yet the content must end with the six that came.
    unterminated.back() = 'x';
    receive(SUB_GF_USER_CHAT, unterminated);
    ASSERT_EQ(manager->getUserChatList().size(), 1u);
    EXPECT_EQ(manager->getNewChatLog().strContent, "shortx");
    EXPECT_THAT(table.told, ElementsAre("7 0 XIAOX:099:shortx"));
    // The length must be decimal digits; with "0x5" the content stays empty.
    EXPECT_EQ(CChatManager::parse("XIAOX:0x5:abc").content, "");
}

TEST_F(Chat, ALongMessageIsCutAtAWholeCharacterAndSaysItsRealLength)
{
    loopback::Listener server;
    CSocketManager::instance()->connectServerNew("127.0.0.1", server.port());
    CSocketManager::instance()->onRecvData();
    loopback::Peer peer(server.accept());

    // The message has 137 + 3 + 3 = 143 bytes. Not even the first three-byte character fits any
    // more, so 137 letters remain and the prefix says 137, the length after the cut.
    std::string message(137, 'a');
    message += "\xE2\x82\xAC\xE2\x82\xAC";
    const std::string text = CChatManager::messageText(message);
    EXPECT_EQ(text, "XIAOX:137:" + std::string(137, 'a'));
    EXPECT_EQ(CChatManager::parse(text).content, std::string(137, 'a'));

    ASSERT_TRUE(manager->actSendChat(500, 0, text));
    const loopback::Packet sent = peer.receive();
    EXPECT_EQ(sent.command, (CMD_Command{MDM_GF_FRAME, SUB_GF_USER_CHAT}));
    // Only the used text and its zero follow the head, so the packet is shorter than the full
    // record; padded fills the rest with zeros before the fields are read.
    ASSERT_EQ(sent.payload.size(), ChatHeadSize + text.size() + 1);
    const auto chat = Payload(sent.payload).padded<CMD_GF_UserChat>();
    // EXPECT_EQ takes its arguments by reference, which a packed field does not allow, so the
    // value goes through copied first.
    EXPECT_EQ(copied(chat.wChatLength), text.size() + 1);
    EXPECT_EQ(copied(chat.dwSendUserID), 500u);
    EXPECT_EQ(fieldText(chat.szChatMessage), text);

    EXPECT_FALSE(manager->actSendMagic(CChatManager::StandingUser, 0, "MAGIC:rose:1"));
    EXPECT_THAT(log, testing::Contains("Stand State Cannot Magic"));
}

TEST_F(Chat, OnlyTheSixPropNamesChooseAProp)
{
    // Each index must survive the way into a text and back.
    for (std::size_t prop = 0; prop < CChatManager::PropNames.size(); ++prop)
        EXPECT_EQ(CChatManager::magicProp(CChatManager::magicText(prop, 50)), prop);
    EXPECT_EQ(CChatManager::magicText(4, 100), "MAGIC:cock@hand:100");
    // The name has to match an entry of PropNames as a whole, with the right kind before it and
    // one count behind it. A longer name, an empty one, a missing or extra part or another kind
    // gives no index.
    for (const std::string_view hostile : {"MAGIC:../../etc/passwd:1", "MAGIC:rose", "MAGIC::1", "MAGIC:roses:1",
                                           "XIAOX:005:water", "MAGIC:rose:1:2", ""})
        EXPECT_EQ(CChatManager::magicProp(hostile), std::nullopt) << hostile;
}

}
