/*
 * Drives the message banner through a launched game screen and checks what it shows, how long it
 * stays and what it reports. The fixture registers a recorder as the banner's event target, and
 * each test builds a message with a type and a text of tokens split by "|", adds the banner to the
 * message layer and lets time run. Notices leave by themselves, while requests wait for a tap on
 * agree or refuse. Either way the banner ends by reporting "delete" and then "deal" for its queue,
 * 1 for notices and 2 for requests.
 */
#include "UILayer/Common/MessageTop.h"
#include "Classes/UILayer/GameScreen.h"
#include "Classes/UILayer/TestPanel.h"
#include "Data/Payload.h"

#include <stage/Label.h>

namespace
{

// Writes each callback with its arguments into one list, so that a test can check the order across
// different callbacks as well as the values.
struct Answers final : IMessageTopEvent
{
    void onRequestFriendAddAcc(std::int32_t user) override { calls.push_back("accept friend " + std::to_string(user)); }
    void onRequestFriendAddRefuse(std::int32_t user) override
    {
        calls.push_back("refuse friend " + std::to_string(user));
    }
    void actFriendInviteToGame(std::int32_t room, std::int32_t user) override
    {
        calls.push_back("join room " + std::to_string(room) + " of " + std::to_string(user));
    }
    void onRequestRefuseJoinGame(std::int32_t user) override
    {
        calls.push_back("refuse game of " + std::to_string(user));
    }
    void deleteMesgEvent(std::int32_t queue) override { calls.push_back("delete " + std::to_string(queue)); }
    void dealMesgEvent(std::int32_t queue) override { calls.push_back("deal " + std::to_string(queue)); }

    std::vector<std::string> calls;
};

struct MessageBanner : GameScreen
{
    MessageBanner()
    {
        launch();
        // The target is set through a static call with a pointer to this fixture's own member. The
        // destructor has to clear it, because answers is destroyed before the GameScreen base is
        // torn down.
        CMessageTop::setEventTarget(&answers);
    }
    ~MessageBanner() override { CMessageTop::setEventTarget(nullptr); }

    /// As the message module shows a message of a queue.
    CMessageTop* show(std::int32_t queue, std::uint16_t type, std::string_view text)
    {
        CMD_GF_Message message{};
        message.wType = type;
        setFieldText(message.szContent, text);
        CMessageTop* banner = CMessageTop::create(queue, message);
        // When create gives nothing back, nothing is added and the caller gets null. Time still
        // runs.
        if (banner)
            ui().getMessageLayer()->addChild(banner, CMessageTop::ZOrder);
        // These 0.6 seconds count towards the banner's life, so the waits in the tests below are
        // shorter than the full time by this much.
        harness.run(0.6);
        return banner;
    }

    std::string message() { return showing<stage::Label>("tfMessageContent")->text(); }
    std::size_t banners() { return ui().getMessageLayer()->children().size(); }

    Answers answers;
};

TEST_F(MessageBanner, ANoticeShowsItsLastTokenAndLeavesTwoSecondsAfterItCame)
{
    show(CMessageTop::NoticeKind, 2028, "a|b|The tables close at midnight");

    EXPECT_EQ(message(), "The tables close at midnight");
    EXPECT_EQ(harness.showing("btnAgree"), nullptr);
    EXPECT_FLOAT_EQ(showing("pnl_messageTop")->screenBox().maxY(), 640);
    EXPECT_EQ(loggedCount("GF_MESSAGE_ID34: "), 3);
    // 0.6 seconds from show and 1.3 here make 1.9, so the banner is still there; the next 0.2 make
    // 2.1 and it has gone.
    harness.run(1.3);
    EXPECT_EQ(banners(), 1);
    harness.run(0.2);
    EXPECT_EQ(banners(), 0);
    EXPECT_THAT(answers.calls, testing::ElementsAre("delete 1", "deal 1"));
}

TEST_F(MessageBanner, AnEmptyNoticeShowsItsTextWithNothingInIt)
{
    show(CMessageTop::NoticeKind, 2031, "");
    EXPECT_EQ(message(), "");
    // A type that the banner has no text for leaves the label empty although the message carries a
    // text. Such a banner still leaves in time like the others.
    show(CMessageTop::NoticeKind, 1999, "unknown");
    EXPECT_EQ(message(), "");
    harness.run(2);
    EXPECT_EQ(banners(), 0);
}

TEST_F(MessageBanner, AFriendRequestWaitsForTheAnswerAndThenLetsTheNextCome)
{
    show(CMessageTop::RequestKind, SMT_FRIEND_REQUEST, "Ana|12345");
    EXPECT_EQ(message(), "Ana would like to be your friend.");
    // Far longer than a notice's two seconds: a request has no such limit and stays until it is
    // answered.
    harness.run(10);
    ASSERT_TRUE(harness.tap("btnAgree"));
    // The answer goes out before the message is deleted and the next one dealt. The user number
    // comes from the second token.
    EXPECT_THAT(answers.calls, testing::ElementsAre("accept friend 12345", "delete 2", "deal 2"));
    EXPECT_EQ(banners(), 0);

    show(CMessageTop::RequestKind, SMT_FRIEND_REQUEST, "Ben|77");
    ASSERT_TRUE(harness.tap("btnRefuse"));
    // The first request left three calls at indexes 0 to 2, so the refusal is the fourth.
    EXPECT_EQ(answers.calls[3], "refuse friend 77");
}

TEST_F(MessageBanner, AnInvitationsAgreeShowsTheMaskForAMinuteAndJoinsTheRoom)
{
    // The tokens are name, user and room; the fourth is ignored. The callback takes the room
    // first, so 12345 and 1003 arrive in the opposite order to the text.
    show(CMessageTop::RequestKind, SMT_GAME_INVITATION, "Ana|12345|1003|extra");
    EXPECT_EQ(message(), "Ana invites you to join a game.");
    ASSERT_TRUE(harness.tap("btnAgree"));

    EXPECT_THAT(answers.calls, testing::ElementsAre("join room 1003 of 12345", "delete 2", "deal 2"));
    EXPECT_TRUE(ui().isLoadingShown());
    // 59.9 seconds after the tap the mask still shows, and at 60.1 it has gone without any reply
    // from a server.
    harness.run(59.9);
    EXPECT_TRUE(ui().isLoadingShown());
    harness.run(0.2);
    EXPECT_FALSE(ui().isLoadingShown());
}

TEST_F(MessageBanner, ARequestWithoutTheTokensItNeedsSendsNoAnswerAndCloses)
{
    // The room is missing here and the user number in the request below. Each tap on agree then
    // reports no answer and shows no mask, but the queue still moves on, so a short message can't
    // block those behind it.
    show(CMessageTop::RequestKind, SMT_GAME_INVITATION, "Ana|12345");
    ASSERT_TRUE(harness.tap("btnAgree"));
    EXPECT_FALSE(ui().isLoadingShown());
    show(CMessageTop::RequestKind, SMT_FRIEND_REQUEST, "Ana");
    ASSERT_TRUE(harness.tap("btnAgree"));

    EXPECT_THAT(answers.calls, testing::ElementsAre("delete 2", "deal 2", "delete 2", "deal 2"));
    EXPECT_EQ(banners(), 0);
}

TEST_F(MessageBanner, ARequestsTextSitsABUttonWidthFurtherLeftThanANotices)
{
    show(CMessageTop::NoticeKind, 2029, "Notice");
    const float notice = showing("tfMessageContent")->screenBox().centre().x;
    // The notice has to be gone first, as both kinds name their label tfMessageContent and the
    // lookup below must find the request's.
    harness.run(2);
    show(CMessageTop::RequestKind, SMT_FRIEND_REQUEST, "Ana|1");
    const float request = showing("tfMessageContent")->screenBox().centre().x;
    EXPECT_FLOAT_EQ(notice - request, showing("btnRefuse")->screenBox().size.width);
}

TEST_F(MessageBanner, ClosingTheStoreLetsTheHeldBackRequestsCome)
{
    ui().CloseStore();
    // Nothing was on show, so there is no "delete" before the "deal".
    EXPECT_THAT(answers.calls, testing::ElementsAre("deal 2"));
}

TEST_F(MessageBanner, TakesTheBackKeyFromTheLayersBelowUntilItHasGone)
{
    int backs = 0;
    ui().getPlazaLayer()->addChild(CViewBase::make<TestPanel>("lobby", &backs));
    show(CMessageTop::NoticeKind, 2028, "Hello");
    harness.back();
    EXPECT_EQ(backs, 0);
    // With the 0.6 seconds from show the notice is past its life, and the same key press now
    // reaches the lobby panel.
    harness.run(2);
    harness.back();
    EXPECT_EQ(backs, 1);
}

}
