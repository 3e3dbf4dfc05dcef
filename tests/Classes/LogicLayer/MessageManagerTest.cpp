/*
 * Checks how incoming system messages are queued and when the head of a queue reaches the banner
 * listener. Packets go onto the message subject, the manager takes them from there, and the
 * fixture records each show event as one text line. Closing a banner is the step that frees its
 * queue, so the tests alternate between sending and closing.
 */
#include "LogicLayer/MessageManager/MessageManager.h"
#include "Classes/ReleaseServices.h"
#include "Core/MessageSubject.h"
#include "Data/HandRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/UIModule/UIModule.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

CMD_GF_Message messageOf(std::uint16_t type, const char* text)
{
    CMD_GF_Message message{};
    message.wType = type;
    setFieldText(message.szContent, text);
    return message;
}

/// The message queues, with a listener that writes down what it would put on banners.
struct Messages : testing::Test, IMessageEvent
{
    Messages()
    {
        stage::setLogSink([](std::string_view) {});
        manager->init();
        manager->addEventListener(this);
    }
    ~Messages() override
    {
        // The silent sink stays in place while the services go, so whatever they log on the way
        // out is swallowed too.
        releaseServices();
        stage::setLogSink({});
    }

    void actShowMessageDistribute(std::int32_t queue, CMD_GF_Message message) override
    {
        // The line is queue, type, then text: a friend request from Ann on queue 2 reads "2 2030
        // Ann|7".
        shown.push_back(stage::format("%d %d ", queue, message.wType) + fieldText(message.szContent));
    }
    void actChangeLayerModule() override {}

    void push(std::uint16_t main, std::uint16_t sub, const CMD_GF_Message& message)
    {
        CMessageSubject::instance()->OnMessage({main, sub}, Payload::of(message));
    }
    void fromLogin(const CMD_GF_Message& message) { push(MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE, message); }
    /// A banner closing, as the banner does it.
    void close(std::int32_t queue)
    {
        // The delete has to come first: dealing alone shows nothing new while the queue's banner
        // still counts as up.
        manager->deleteMesgEvent(queue);
        manager->dealWaiting();
    }

    CMessageManager* manager = CMessageManager::instance();
    std::vector<std::string> shown;
};

TEST_F(Messages, ARepeatedRequestIsDroppedUntilTheFirstIsAnswered)
{
    const auto request = messageOf(SMT_FRIEND_REQUEST, "Ann|7");
    fromLogin(request);
    // The same request arrives by the frame command as well, and one entry in the queue shows that
    // duplicates are matched across both commands.
    push(MDM_GF_FRAME, SUB_GF_MESSAGE, request);
    EXPECT_EQ(manager->queued(CMessageManager::RequestQueue), 1u);
    close(CMessageManager::RequestQueue);
    // After the close the same text is accepted again, hence the two equal lines.
    fromLogin(request);
    EXPECT_THAT(shown, ElementsAre("2 2030 Ann|7", "2 2030 Ann|7"));
}

TEST_F(Messages, EachQueueShowsItsFirstAndTheNextWaitsForTheClose)
{
    fromLogin(messageOf(SMT_GAME_INVITATION, "Ann|7|1201"));
    fromLogin(messageOf(SMT_GAME_INVITATION, "Bob|8|1202"));
    // Type 2028 goes to queue 1, so it is shown at once although queue 2 is already busy with
    // Ann's invitation.
    fromLogin(messageOf(2028, "welcome|100"));
    EXPECT_THAT(shown, ElementsAre("2 2033 Ann|7|1201", "1 2028 welcome|100"));
    manager->dealWaiting();
    EXPECT_EQ(shown.size(), 2u) << "no message gets two banners";
    close(CMessageManager::RequestQueue);
    EXPECT_EQ(shown.back(), "2 2033 Bob|8|1202");
}

TEST_F(Messages, TypesOutsideTheRangeAndShortRecordsAreIgnored)
{
    // 2027 and 2035 are refused, while 2028 to 2033 appear as accepted types in these tests.
    fromLogin(messageOf(2027, "a"));
    fromLogin(messageOf(2035, "b"));
    CMessageSubject::instance()->OnMessage({MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE},
                                           Payload::of(messageOf(2028, "")).first(6));
    EXPECT_TRUE(shown.empty());
    // A short record that holds its type counts as filled with zeros.
    CMessageSubject::instance()->OnMessage({MDM_GP_SYSTEM_MESSAGE, SUB_GP_SYSTEM_MESSAGE},
                                           Payload::of(messageOf(2029, "hi")).first(8));
    EXPECT_THAT(shown, ElementsAre("1 2029 hi"));
}

TEST_F(Messages, BannersTakenDownWithTheScreenComeBack)
{
    fromLogin(messageOf(SMT_GAME_INVITATION, "Ann|7|1201"));
    fromLogin(messageOf(2031, "notice"));
    // Forgetting the banners keeps the messages: the next deal shows both heads again, queue 1
    // before queue 2.
    manager->forgetBanners();
    manager->dealWaiting();
    EXPECT_THAT(shown, ElementsAre("2 2033 Ann|7|1201", "1 2031 notice", "1 2031 notice", "2 2033 Ann|7|1201"));
}

TEST_F(Messages, AnotherPlayersLogonForgetsTheLastOnesMessages)
{
    fromLogin(messageOf(SMT_FRIEND_REQUEST, "Ann|7"));
    // The id has to change before init, because init for a different user is what empties the
    // queues.
    CUserManager::instance()->getGlobalUserData().dwUserID = 99;
    manager->init();
    EXPECT_EQ(manager->queued(CMessageManager::RequestQueue), 0u);
}

}
