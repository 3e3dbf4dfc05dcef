/*
 * Feeds answers of the user service to the settings manager through the message subject and checks
 * what they leave behind: the ranking list, the player's global record, and the dialogs and views
 * on screen. The tests put raw record bytes on the bus and read the result straight after, so the
 * handling has to finish before OnMessage returns. Refused and broken answers are sent beside good
 * ones to show that they leave the records alone.
 */
#include "LogicLayer/SettingManager/SettingManager.h"
#include "Classes/Data/RecordBytes.h"
#include "Classes/ReleaseServices.h"
#include "Core/LanguageTemplate.h"
#include "Core/MessageSubject.h"
#include "Data/LogonRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ScreenProbe.h"
#include "UILayer/Common/UIGoldRain.h"
#include "UILayer/Ranking/RankingView.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// A record carries the total of the whole ranking beside its own rank; the view's page count comes
// from that total.
tagUserRankInfo rankRecord(std::int32_t total, std::uint16_t rank)
{
    tagUserRankInfo record{};
    record.nTotal = total;
    record.wRank = rank;
    return record;
}

/// The user-service manager with the screens it reaches.
struct UserService : testing::Test
{
    UserService()
    {
        stage::setLogSink([](std::string_view) {});
        manager->init();
    }
    ~UserService() override
    {
        // The services go while the silent sink is still in place. The screens are a member, so
        // they are torn down only after this body.
        releaseServices();
        stage::setLogSink({});
    }

    void answer(std::uint16_t sub, const Bytes& payload)
    {
        CMessageSubject::instance()->OnMessage({MDM_GP_USER, sub}, Payload(payload));
    }

    CSettingManager* manager = CSettingManager::instance();
    GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    ScreenProbe screens;
};

TEST_F(UserService, ARankingAnswerReplacesTheListAndCountsPagesOfTen)
{
    // This answer comes while no ranking view is open, and its single row must not survive the
    // next answer.
    answer(SUB_GP_RANKING_LIST, bytesOf({rankRecord(25, 1)}));
    CDialogModule::instance()->createRankingLayer();
    auto* view = dynamic_cast<CRankingView*>(CDialogModule::instance()->get(CDialogModule::Dialog::Ranking));
    ASSERT_NE(view, nullptr);
    std::vector<std::int32_t> pages;
    const auto pagesAfter = [&](const Bytes& records) {
        answer(SUB_GP_RANKING_LIST, records);
        pages.push_back(view->pageCount());
    };

    // At ten a page, 25 entries make 3 pages and 20 make 2; the count follows the total, not the
    // number of rows sent.
    pagesAfter(bytesOf({rankRecord(25, 1), rankRecord(25, 2), rankRecord(25, 9)}));
    ASSERT_EQ(manager->getUserRank().size(), 3u);
    EXPECT_EQ(manager->getUserRank().at(2).wRank, 9);
    pagesAfter(bytesOf({rankRecord(20, 11)}));
    ASSERT_EQ(manager->getUserRank().size(), 1u) << "a later page shows none of an earlier one's rows";
    EXPECT_EQ(manager->getUserRank().at(0).wRank, 11);
    pagesAfter(bytesOf({rankRecord(0, 1), rankRecord(-1, 2)}));
    pagesAfter({});
    // After the broken answer the view still has the 0 pages that the empty answer gave it.
    pagesAfter(Bytes(89));
    EXPECT_THAT(pages, ElementsAre(3, 2, 1, 0, 0)) << "the broken answer reaches no view";
    EXPECT_TRUE(manager->getUserRank().empty());
}

TEST_F(UserService, TheDailyRewardAddsToTheChipsOnlyWhenGranted)
{
    me.lScore = 1'000;
    CDialogModule::instance()->actDailylogRewardFinish(CMD_GP_LogonOption{.wLoginDays = 1});
    const auto rewardOpen = [] { return CDialogModule::instance()->isOpen(CDialogModule::Dialog::DailylogReward); };
    const auto goldRain = [this] { return screens.root().childByTag(UIGoldRain::Tag) != nullptr; };
    ASSERT_TRUE(rewardOpen());
    answer(SUB_GP_DAILY_LOGIN_RESULT, bytesOf({CMD_GP_DailyLoginRet{0, 500}}));
    EXPECT_EQ(me.lScore, 1'000);
    EXPECT_TRUE(rewardOpen());
    // Parentheses make this eight bytes of value 1, not a list of two bytes. It grants nothing,
    // although its bytes are not zero.
    answer(SUB_GP_DAILY_LOGIN_RESULT, Bytes(8, 1));
    EXPECT_TRUE(rewardOpen());
    EXPECT_FALSE(goldRain());

    // A granted reward is added to the chips, 1,000 + 500 = 1,500, and the dialog gives way to the
    // gold rain.
    answer(SUB_GP_DAILY_LOGIN_RESULT, bytesOf({CMD_GP_DailyLoginRet{1, 500}}));
    EXPECT_EQ(me.lScore, 1'500);
    EXPECT_FALSE(rewardOpen());
    EXPECT_TRUE(goldRain());
}

TEST_F(UserService, ProfileAndFaceAnswersChangeTheRecordOnlyOnSuccess)
{
    me.wFaceID = 3;
    CMD_GP_ModifyIndividualResult change{};
    setFieldText(change.szNickName, "Zoe");
    change.wGender = 0;
    change.wFaceID = 4;
    // cbSuccess is still 0 here, so face 4 is not taken over and 3 stays.
    answer(SUB_GP_MODIFY_INDIVIDUAL_RESULT, bytesOf({change}));
    EXPECT_EQ(me.wFaceID, 3);
    change.cbSuccess = 1;
    answer(SUB_GP_MODIFY_INDIVIDUAL_RESULT, bytesOf({change}));
    EXPECT_EQ(fieldText(me.szName), "Zoe");
    EXPECT_EQ(me.wFaceID, 4);
    EXPECT_EQ(me.cbGender, 0);

    // The expected dialog texts are looked up by key, so the language file is loaded before the
    // first face answer.
    CLanguageTemplate::instance()->init("en_US/language.xml");
    const auto text = [](const char* key) { return CLanguageTemplate::instance()->getValue(key); };
    answer(SUB_GP_SET_FACE_RESULT, bytesOf({SetFaceResult{0, 1003}}));
    EXPECT_EQ(me.wFaceID, 4);
    EXPECT_EQ(screens.takeDialog(), text("head_Fail"));
    answer(SUB_GP_SET_FACE_RESULT, bytesOf({SetFaceResult{1, 1003}}));
    EXPECT_EQ(me.wFaceID, 1003);
    EXPECT_EQ(screens.takeDialog(), text("head_success"));
}

TEST_F(UserService, TheMoorMachineFlagFollowsOnlySuccessfulNotices)
{
    // The single byte is a result code in which 0 means success, unlike the success flags of the
    // answers above: 2 leaves the flag alone, 0 sets or clears it.
    answer(SUB_GP_MOOR_MACHINE_SET, {2});
    EXPECT_EQ(me.cbMoorMachine, 0);
    answer(SUB_GP_MOOR_MACHINE_SET, {0});
    EXPECT_EQ(me.cbMoorMachine, 1);
    answer(SUB_GP_MOOR_MACHINE_CLEAR, {0});
    EXPECT_EQ(me.cbMoorMachine, 0);
}

}
