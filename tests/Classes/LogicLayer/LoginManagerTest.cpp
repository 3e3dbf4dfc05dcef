/*
 * Checks the login manager alone, in one thread, from both sides of its traffic. What it sends is
 * read as bytes by a loopback peer that logOn() accepts, while answers go straight into onUpdate
 * through answer(), with no socket between. The outcome is read from the listener's notes, the
 * player's record, the current state and the open dialogs. All of these hang on singletons, which
 * the fixture sets up before each test and releases after it.
 */
#include "Classes/ComLayer/LoopbackPeer.h"
#include "Classes/ReleaseServices.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "Data/PacketHelper.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "Platform/FacebookProxy.h"
#include "ScreenProbe.h"
#include "ServerParams.h"
#include "UILayer/DailyLog/DailylogReward.h"
#include "UILayer/NewerGuide/NewerGuide.h"
#include "support/PackedField.h"

#include <stage/Clock.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using loopback::Bytes;
using testing::ElementsAre;

// The letters run through the alphabet and start again, so roleOf(32) is the first 32 characters
// of roleOf(40) and can stand as the expected text of a field that cuts the name there.
std::string roleOf(std::size_t length)
{
    std::string role;
    for (std::size_t i = 0; i < length; ++i)
        role += static_cast<char>('a' + i % 26);
    return role;
}

/// The login manager with a loopback peer as its login server, and a listener that writes down what it is told.
struct Logon : testing::Test, ILoginEvent
{
    Logon()
    {
        stage::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        states->init();
        CLoginManager::instance()->init();
        CLoginManager::instance()->addEventListener(this);
    }
    ~Logon() override
    {
        // The managers go first, while the listener and the log they may still report to exist;
        // the sink holds this fixture and is cleared before the members go.
        releaseServices();
        stage::setLogSink({});
    }

    void onLoginSuccess() override { told.push_back("success"); }
    void onLoginFail(const std::string& text) override { told.push_back("fail " + text); }
    void actNewerGuideState() override
    {
        // Reads the value as it stands at the moment of the call, so the note shows whether the
        // manager had stored it before telling its listeners.
        told.push_back("guide bits " + std::to_string(CLoginManager::instance()->getGuideValue()));
    }

    /// The logon request that the login server receives once the connection is up.
    loopback::Packet logOn(const std::string& role, std::int32_t loginType, PlatformUserInfo* record = nullptr)
    {
        useServerParams(server.port(), role);
        MyServerList::instance()->setLoginType(loginType);
        // Set for a guest as well, which lets the guest test show that the id is left out of its
        // request.
        MyServerList::instance()->setFaceBookid("fb-77");
        CLoginManager::instance()->setIdentifierInfo(role, role);
        if (record)
            CLoginManager::instance()->requestLogin(record);
        else
            CLoginManager::instance()->requestLogin(nullptr, nullptr);
        // The system completes the connection in the listener's queue before accept is called, so
        // one thread can play both ends. This pass lets the manager find the connection up and
        // send its request.
        CSocketManager::instance()->onRecvData();
        peer = std::make_unique<loopback::Peer>(server.accept());
        return peer->receive();
    }

    void answer(std::uint16_t sub, const Bytes& payload)
    {
        // The call is direct, so its effects can be checked on the next line without any pumping.
        CLoginManager::instance()->onUpdate({MDM_GP_LOGON, sub}, Payload(payload));
    }

    static Bytes successWith(std::initializer_list<std::pair<std::uint16_t, Bytes>> blocks)
    {
        LogonSuccessMessage success{};
        success.dwUserID = 321;
        // Above 2,147,483,647, so a score squeezed into a signed 32-bit field on the way would
        // show.
        success.lScore = 3'000'000'000;
        success.fTavoCoin = 2.5f;
        success.wPresentCount = 4;
        // Room for the blocks, cut to the used length below. The fullest answer here carries 109
        // bytes of data in six blocks, each with a head of its own.
        Bytes bytes(sizeof success + 200);
        std::memcpy(bytes.data(), &success, sizeof success);
        // The packer writes into the vector's own storage behind the fixed part, so the vector
        // must not grow while it is in use.
        CSendPacketHelper packer(std::span(bytes).subspan(sizeof success));
        for (const auto& [kind, data] : blocks)
            packer.AddPacket(Payload(data), kind);
        bytes.resize(sizeof success + packer.GetDataSize());
        return bytes;
    }

    stage::SteppedClock clock;
    CGameStateManager* states = CGameStateManager::instance();
    loopback::Listener server;
    std::unique_ptr<loopback::Peer> peer;
    std::vector<std::string> told, log;
    ScreenProbe screens;
};

TEST_F(Logon, AGuestSendsTheRoleNameCutToEachFieldAndTheDeviceItem)
{
    // Forty characters are more than any of the name and password fields holds, so each has to cut
    // the role for itself.
    const loopback::Packet sent = logOn(roleOf(40), LOGIN_TYPE_GUEST);
    EXPECT_EQ(sent.command, (CMD_Command{MDM_GP_LOGON, SUB_GP_LOGON_REQUEST}));
    ASSERT_EQ(sent.payload.size(), CLoginManager::LogonRequestSize);
    EXPECT_EQ(sent.payload.size(), 193u);
    const auto request = Payload(sent.payload).leading<RegisterAccounts>();
    // EXPECT_EQ takes its arguments by reference, which a packed field cannot be bound to, so
    // copied() passes the value instead.
    EXPECT_EQ(copied(request->wFaceID), 1);
    // A guest's gender is held only to the range 0 to 1, with no fixed value expected.
    EXPECT_LE(request->cbGender, 1);
    EXPECT_EQ(copied(request->dwPlazaVersion), PLAZA_VERSION);
    EXPECT_EQ(fieldText(request->szSpreader), "");
    EXPECT_EQ(fieldText(request->szAccounts), roleOf(32));
    EXPECT_EQ(fieldText(request->szPassWord), roleOf(33));
    EXPECT_EQ(fieldText(request->szNickName), roleOf(32));
    EXPECT_EQ(copied(request->wReserved), 1);
    EXPECT_EQ(copied(request->wLoginType), LOGIN_TYPE_GUEST);
    EXPECT_EQ(fieldText(request->szFacebookID), "");
    // The item fills the last 20 of the 193 bytes: a size of 16, a kind of 0x03E8, which is 1000,
    // both low byte first, and then the 16 bytes of data.
    const Bytes tail(sent.payload.begin() + 173, sent.payload.end());
    EXPECT_EQ(tail, (Bytes{16, 0, 0xE8, 3, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Logon, AFacebookLogonCarriesTheProfile)
{
    // Only "male" gives 1; "female" and an empty gender both give 0.
    for (const auto& [gender, expected] : {std::pair{"male", 1}, {"female", 0}, {"", 0}})
    {
        PlatformUserInfo profile{"fb-77", gender, "Ann Lee", "en"};
        const loopback::Packet sent = logOn("role-1", LOGIN_TYPE_FACEBOOK, &profile);
        const auto request = Payload(sent.payload).leading<RegisterAccounts>();
        ASSERT_TRUE(request);
        EXPECT_EQ(copied(request->wFaceID), 10);
        EXPECT_EQ(request->cbGender, expected) << gender;
        EXPECT_EQ(fieldText(request->szNickName), "Ann Lee");
        EXPECT_EQ(fieldText(request->szFacebookID), "fb-77");
        EXPECT_EQ(copied(request->wLoginType), LOGIN_TYPE_FACEBOOK);
        // A fresh connection for the next profile, with the manager listening to it.
        CSocketManager::release();
        CLoginManager::instance()->init();
    }
}

TEST_F(Logon, TheAnswerFillsThePlayersRecordAndKeepsEveryFieldInItsWidth)
{
    const Bytes name32(32, 'x'), pass40(40, 'p');
    // 32 letters and a closing zero, which just fit. The 32-byte name has no zero, so its last
    // letter gives way and 31 remain.
    Bytes pass(33, 'k');
    pass.back() = 0;
    // The order matters: the 40-byte password follows the good one and would overwrite it if it
    // were taken, and the account name comes last, so reading it proves that the walk got past the
    // empty block and the unknown kind 77.
    answer(SUB_GP_LOGON_SUCCESS, successWith({{DTP_USER_NAME, name32},
                                              {DTP_USER_PASS, pass},
                                              {DTP_USER_PASS, pass40},
                                              {DTP_UNDER_WRITE, {}},
                                              {77, {1, 2}},
                                              {DTP_USER_ACCOUNTS, {'r', 0}}}));
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    EXPECT_EQ(me.dwUserID, 321u);
    EXPECT_EQ(me.lScore, 3'000'000'000);
    EXPECT_FLOAT_EQ(me.fTavoCoin, 2.5f);
    EXPECT_EQ(CFriendManager::instance()->getPresentCount(), 4);
    EXPECT_EQ(fieldText(me.szName), std::string(31, 'x'));
    EXPECT_EQ(fieldText(me.szPassWord), std::string(32, 'k')) << "the 40-byte password is skipped";
    EXPECT_EQ(fieldText(me.szAccounts), "r");
    // Four letters in a row are enough to catch a password that is logged only in part.
    for (const std::string& line : log)
        EXPECT_EQ(line.find("kkkk"), std::string::npos) << "the room password is never logged";

    // A block that runs past the payload ends the walk; what came before it stays.
    Bytes broken = successWith({{DTP_USER_ACCOUNTS, {'s', 0}}});
    // The head announces 40 bytes of name but a single 'z' follows. The name from the first answer
    // is still in the record, so a wrongly taken block would show.
    broken.insert(broken.end(), {40, 0, DTP_USER_NAME, 0, 'z'});
    answer(SUB_GP_LOGON_SUCCESS, broken);
    EXPECT_EQ(fieldText(me.szAccounts), "s");
    EXPECT_EQ(fieldText(me.szName), std::string(31, 'x'));

    answer(SUB_GP_LOGON_SUCCESS, Bytes(126));
    EXPECT_EQ(fieldText(me.szAccounts), "s") << "a short answer is dropped";
}

TEST_F(Logon, AnErrorIsToldWithItsCodeAndText)
{
    // Four bytes are the code 7, low byte first, with no text behind it, so the detail stays
    // empty. The next answer is a byte short of a code and adds nothing to the notes.
    answer(SUB_GP_LOGON_ERROR, {7, 0, 0, 0});
    answer(SUB_GP_LOGON_ERROR, {7, 0, 0});
    EXPECT_THAT(told, ElementsAre("fail Login Error Code:<7> /n Detail:"));
    EXPECT_TRUE(states->GetCurrentState() == states->GetLoginState());
}

TEST_F(Logon, TheFinishMovesOnFromTheLoginScreenOnly)
{
    answer(SUB_GP_LOGON_FINISH, {});
    EXPECT_TRUE(states->GetCurrentState() == states->GetPlazaState());
    int lobbyEntries = 0;
    // Added once the lobby has been entered, so it counts only a second entry.
    states->GetPlazaState()->steps.enter.push_back([&] { ++lobbyEntries; });
    answer(SUB_GP_LOGON_FINISH, {});
    EXPECT_EQ(lobbyEntries, 0) << "a logon after a reconnection leaves the screen";
    EXPECT_THAT(told, ElementsAre("success", "success"));
}

TEST_F(Logon, TheOptionOpensTheGuideAndTheRewardWhenTheyAreDue)
{
    CMD_GP_LogonOption option{};
    option.dwGuideFlag = 1;
    // 0x0B is 8 + 2 + 1, the 11 that the listener notes down.
    option.dwNoviceStep = 0x0B;
    answer(SUB_GP_LOGON_OPTION, Bytes(Payload::of(option).bytes().begin(), Payload::of(option).bytes().end()));
    EXPECT_THAT(told, ElementsAre("guide bits 11"));
    // A reference to the live list, so the dialogs opened further down show up in it without
    // asking again.
    const auto& dialogs = CDialogModule::instance()->getRoot()->children();
    EXPECT_TRUE(dialogs.empty());

    told.clear();
    // dwNoviceStep keeps its value, so the listener is told the same 11 again while the dialogs
    // now open.
    option.dwGuideFlag = 0;
    option.wLoginDays = 3;
    answer(SUB_GP_LOGON_OPTION, Bytes(Payload::of(option).bytes().begin(), Payload::of(option).bytes().end()));
    // An option of 57 bytes is not taken: the notes stay at one entry and the dialogs at two.
    answer(SUB_GP_LOGON_OPTION, Bytes(57));
    EXPECT_THAT(told, ElementsAre("guide bits 11"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_NE(dynamic_cast<CNewerGuide*>(dialogs[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CDailylogReward*>(dialogs[1].get()), nullptr) << "the reward stands over the guide";
}

TEST_F(Logon, AGuideStepGoesToTheLoginServer)
{
    logOn("role-2", LOGIN_TYPE_GUEST);
    // No answer has filled the record in this test, so the id that the step carries is set by
    // hand.
    CUserManager::instance()->getGlobalUserData().dwUserID = 99;
    ASSERT_TRUE(CLoginManager::instance()->onRequestGuideRet(GuideBit::Help));
    // logOn() has already taken the logon request off the connection, so the next packet is the
    // guide step.
    const loopback::Packet step = peer->receive();
    EXPECT_EQ(step.command, (CMD_Command{MDM_GP_USER, SUB_GP_GUIDE_STEP}));
    // The user id 99 and the bit for Help, 8, as four bytes each, low byte first.
    EXPECT_EQ(step.payload, (Bytes{99, 0, 0, 0, 8, 0, 0, 0}));
}

}
