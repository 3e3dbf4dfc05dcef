/*
 * Drives a LoginService directly, with no socket between: requests go in through deliver or
 * onMessage, and the answers are taken from a RecordingOutbox, whose closed set tells which links
 * the service ended. The AccountBook is shared by the fixture and the service, so a test can hold
 * a packet's fields against the account behind them. The guide test logs on first, because its
 * reports carry the user number that the logon hands out.
 */
#include "servers/ServerHarness.h"

namespace practice
{
namespace
{

using testing::ElementsAre;

class LoginServiceTest : public testing::Test
{
protected:
    AccountBook accounts{7};
    RecordingOutbox outbox;
    // Built from accounts and outbox, so both have to stay declared above it: members are set up
    // in the order of their declaration.
    LoginService login{
        accounts, outbox, {roomRecord(practiceRooms()[0], 4001, 3), roomRecord(practiceRooms()[5], 4002, 0)}};
    const std::string roleName = accounts.roleNameFor(1, "device-1");

    std::vector<SentPacket> logOn(LinkId link)
    {
        deliver(login, link, MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest(roleName));
        return outbox.take(link);
    }
};

TEST_F(LoginServiceTest, AnswersALogonWithTheUserTheRoomsTheFinishAndThenTheOption)
{
    const auto answer = logOn(1);
    ASSERT_EQ(answer.size(), 4u);
    EXPECT_TRUE(answer[0].is(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS));
    EXPECT_TRUE(answer[1].is(MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST));
    EXPECT_TRUE(answer[2].is(MDM_GP_LOGON, SUB_GP_LOGON_FINISH));
    // After the finish, so that what the option opens stands over the lobby that the finish shows.
    EXPECT_TRUE(answer[3].is(MDM_GP_LOGON, SUB_GP_LOGON_OPTION));

    const auto user = Payload(answer[0].payload).leading<LogonSuccessMessage>();
    ASSERT_TRUE(user);
    EXPECT_EQ(copied(user->lScore), AccountBook::kStartingChips);
    const std::string password = roomPasswordIn(answer[0]);
    EXPECT_EQ(password.size(), 32u);
    // The password sent to the client has to be one that the shared book accepts for this same
    // user.
    EXPECT_TRUE(accounts.checkRoomPassword(user->dwUserID, password));

    const auto rooms = Payload(answer[1].payload).array<tagGameServer>();
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->size(), 2u);
    EXPECT_EQ(copied((*rooms)[1].wOpenFlag), 0) << "the closed room is listed as closed";
}

TEST_F(LoginServiceTest, OffersTheGuideAndTheDailyRewardOnlyOnce)
{
    const auto first = logOn(1)[3].as<CMD_GP_LogonOption>();
    EXPECT_EQ(copied(first.dwGuideFlag), 0u);
    EXPECT_EQ(copied(first.wLoginDays), 1);
    // The client logs on twice on its way back to the lobby, and both are answered.
    const auto again = logOn(2);
    ASSERT_EQ(again.size(), 4u);
    const auto second = again[3].as<CMD_GP_LogonOption>();
    // The first logon showed flag 0 and 1 day. The second comes on another link and must show 1
    // and 0, so what was offered has to be remembered beyond the link.
    EXPECT_EQ(copied(second.dwGuideFlag), 1u);
    EXPECT_EQ(copied(second.wLoginDays), 0);
}

TEST_F(LoginServiceTest, KeepsTheGuideStepsThatThePlayerReportsForItself)
{
    const auto user = Payload(logOn(1)[0].payload).leading<LogonSuccessMessage>()->dwUserID;
    deliver(login, 1, MDM_GP_USER, SUB_GP_GUIDE_STEP, GuideStepReport{user, 4});
    deliver(login, 1, MDM_GP_USER, SUB_GP_GUIDE_STEP, GuideStepReport{user, 1});
    // 5 is 4 and 1 together: the second report joins the first and does not replace it, and the
    // next logon gives the same 5 back.
    EXPECT_EQ(accounts.byUser(user)->guideSteps, 5u);
    EXPECT_EQ(copied(logOn(2)[3].as<CMD_GP_LogonOption>().dwNoviceStep), 5u);

    // Link 1 is logged on as user, so a report under user + 1 ends that link, while link 2 stays
    // open.
    deliver(login, 1, MDM_GP_USER, SUB_GP_GUIDE_STEP, GuideStepReport{user + 1, 8});
    EXPECT_TRUE(outbox.closed.contains(1)) << "another player's steps";
    EXPECT_FALSE(outbox.closed.contains(2));
}

TEST_F(LoginServiceTest, RefusesAnUnknownRoleNameAndDropsAMalformedLogon)
{
    deliver(login, 1, MDM_GP_LOGON, SUB_GP_LOGON_REQUEST, logonRequest("nobody"));
    const auto refused = outbox.take(1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(copied(refused[0].as<CMD_GP_LogonError>().lErrorCode), LoginService::kUnknownAccount);
    EXPECT_FALSE(outbox.closed.contains(1));

    // Four bytes are too few for a logon request, so the link is closed, whereas the well-formed
    // request above got an error and kept its link.
    login.onMessage(2, {MDM_GP_LOGON, SUB_GP_LOGON_REQUEST}, Payload::of(std::uint32_t{0}));
    EXPECT_TRUE(outbox.closed.contains(2));
}

}
}
