/*
 * Plays the profile dialog as a user would, by taps and typing, against practice servers running
 * beside the test. Figures shown in the dialog are prepared beforehand, either in the global user
 * data or in the stored account, and then read back from the widgets by name. Answers arrive over
 * several frames, so the helpers wait for a visible result before they go on. The last test needs
 * no screen and calls the view's formatting functions directly.
 */
#include "../LobbyScreens.h"

#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "UILayer/UserInfo/UserInfoView.h"
#include "web/SponsorDesk.h"

#include <stage/CheckBox.h>
#include <stage/Java.h>
#include <stage/Keyboard.h>
#include <stage/Label.h>

namespace
{

struct ProfileScreen : LobbyScreens
{
    // The asserts return from this helper only. After a failure the calling test carries on with
    // whatever is on the screen.
    void openProfile()
    {
        ASSERT_TRUE(harness.tap("btn_userInfo"));
        ASSERT_TRUE(runUntilShowing("lab_winRate"));
        // The sponsor figures arrive from the web services.
        ASSERT_TRUE(runUntil([&] { return textOf("lab_bmf_sponsorCode") == myCode() && !ui().isLoadingShown(); }));
    }
    bool profileOpen() { return CTopControlModule::instance()->getUserInfoView() != nullptr; }
    // A missing widget gives "(none)", so it can't be mistaken for a widget whose text is empty.
    std::string textOf(std::string_view name) { return showing(name) ? showing(name)->text() : std::string("(none)"); }
    std::string myCode() { return practice::SponsorDesk::codeOf(CUserManager::instance()->getGlobalUserID()); }
    /// A code typed into the referral field and sent; the dialog it brings, or "" for none.
    std::string bindWith(const std::string& code)
    {
        EXPECT_TRUE(harness.tap("txf_referralCode"));
        // The length is taken once, before the first backspace, because the text shrinks during
        // the loop. It counts bytes, which equals the key presses needed only while codes are
        // plain ASCII.
        for (std::size_t left = textOf("txf_referralCode").size(); left > 0; --left)
            stage::Keyboard::instance().backspace();
        harness.type(code);
        EXPECT_TRUE(harness.tap("btn_sponsorRequest"));
        runUntil([&] { return !ui().isLoadingShown(); });
        // The answer hides the loading sign first; these frames give a message dialog the time to
        // appear before its absence is taken as "no dialog".
        harness.run(0.3);
        if (!showing("txa_msgContent"))
            return "";
        const std::string text = textOf("txa_msgContent");
        EXPECT_TRUE(harness.tap("btn_ok"));
        // Waits until the message is gone, so that the next call doesn't read this dialog's text
        // as its own result.
        runUntil([&] { return !harness.showing("txa_msgContent"); });
        return text;
    }
    // Returns a copy, so a change on the server shows only after another call. The account must
    // exist, as the lookup is dereferenced unchecked.
    practice::Account account() { return *servers.accounts().byUser(CUserManager::instance()->getGlobalUserID()); }
};

TEST_F(ProfileScreen, ShowsThePlayersFiguresAndBestHandAndClosesOutsideItsPanelOrByTheBackKey)
{
    logInAsGuest();
    GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    // 12 won of 32 played is 0.375, shown as "37.500%". The figures are set before the dialog
    // opens, so that it has them when it fills its labels.
    me.dwWinCount = 12;
    me.dwLostCount = 20;
    me.dwDrawCount = 0;
    me.lScore = 12345;
    me.lHighestScore = 2'500'000;
    me.cbMonthCardType = 2;
    me.cbDiamondType = 5;
    // The high four bits choose the first number of the picture's name and the low four the
    // second: 0x2C is 2 and 12, hence card_2_12. The closing 0x00 stands for no card and shows the
    // back.
    const std::uint8_t best[5] = {0x2C, 0x31, 0x0D, 0x1A, 0x00};
    std::copy(std::begin(best), std::end(best), me.cbBestCard);
    openProfile();
    harness.run(0.5);
    shot("profile");
    EXPECT_EQ(textOf("lab_handsPlayed"), "32");
    EXPECT_EQ(textOf("lab_handsWin"), "12");
    EXPECT_EQ(textOf("lab_winRate"), "37.500%");
    EXPECT_EQ(textOf("lab_chip"), "12.3K");
    EXPECT_EQ(textOf("lab_highestChips"), "2,500,000");
    EXPECT_EQ(showing("img_vip")->picture(), "ui/userInfo/vip_2.png");
    EXPECT_EQ(showing("img_jewel")->picture(), "ui/userInfo/jewel_0.png") << "kind 5 is no jewel";
    EXPECT_EQ(showing("img_poker_1")->picture(), "ui/tables/pokers/card_2_12.png");
    EXPECT_EQ(showing("img_poker_5")->picture(), "ui/tables/pokers/back.png");
    EXPECT_EQ(textOf("lab_wordWinRate"), ViewRecipe::text("Word_WinningRate") + " : ");

    // A touch on the panel leaves it open; one outside closes it.
    harness.tap(stage::Vec2{300, 200});
    // A wrongly triggered close would need frames to take effect, so some are played before the
    // dialog is checked to be still open.
    harness.run(0.2);
    EXPECT_TRUE(profileOpen());
    harness.tap(stage::Vec2{40, 20});
    ASSERT_TRUE(runUntil([&] { return !profileOpen(); }));
    EXPECT_EQ(harness.showing("lab_winRate"), nullptr);

    openProfile();
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !profileOpen(); }));
    openProfile();
    ASSERT_TRUE(harness.tap("btn_close"));
    ASSERT_TRUE(runUntil([&] { return !profileOpen(); }));
}

TEST_F(ProfileScreen, TheSponsorTabBindsByCodeCopiesTheOwnCodeAndRetrievesTheEarnings)
{
    logInAsGuest();
    const std::string sponsor = practice::SponsorDesk::codeOf(
        servers.accounts().byRoleName(servers.accounts().roleNameFor(1, "sponsor"))->userId);
    // Someone bound to this player already, who has earned by it.
    const std::uint32_t me = account().userId;
    // The fan points to this player, which makes the player a sponsor without having one. That is
    // why the mark is expected below while the referral field is still empty.
    servers.accounts().update(servers.accounts().byRoleName(servers.accounts().roleNameFor(1, "fan"))->userId,
                              [me](practice::Account& fan) { fan.sponsor = me; });
    // 25 is no multiple of ten on purpose: retrieving pays out 20, which tells whole lots apart
    // from paying the full sum.
    servers.accounts().update(me, [](practice::Account& stored) { stored.earnedTotal = stored.earnedLeft = 25; });
    // Read before anything is retrieved, as the base that the later figure is compared with.
    const std::string diamonds = textOf("lab_bmf_vxCoins");
    openProfile();
    EXPECT_EQ(textOf("txf_referralCode"), "") << "bound to nobody";
    EXPECT_NE(showing("img_sponsorIco"), nullptr) << "a sponsor's mark";
    ASSERT_TRUE(harness.tap("btn_copy"));
    EXPECT_EQ(
        stage::java::callStatic<std::string>("com/plugin/vx/DevicePlugin", "clipboardText", "()Ljava/lang/String;")
            .value_or(""),
        myCode());

    ASSERT_TRUE(harness.tap("chb_sponsor"));
    ASSERT_TRUE(runUntilShowing("btn_retrieve"));
    EXPECT_EQ(harness.showing("lab_winRate"), nullptr);
    EXPECT_NE(CLoginManager::instance()->getGuideValue() & GuideBit::Sponsor, 0u);
    harness.run(0.5);
    shot("profile_sponsor");
    EXPECT_EQ(textOf("lab_bmf_leftm"), "25");
    EXPECT_EQ(textOf("lab_bmf_retrieve"), "(10*N)");

    // The two refused codes bring different messages, and the sponsor's own code brings no dialog
    // at all. The stored account is then read to show that the binding reached the server.
    EXPECT_EQ(bindWith("TP1"), ViewRecipe::text("irr_error"));
    EXPECT_EQ(bindWith(myCode()), ViewRecipe::text("own_error"));
    EXPECT_EQ(bindWith(sponsor), "");
    EXPECT_EQ(practice::SponsorDesk::codeOf(account().sponsor), sponsor);

    ASSERT_TRUE(harness.tap("btn_retrieve"));
    // Waits for a change of the figure and not for the expected sum, so a wrong amount is reported
    // by the next check with its value and not as a timeout.
    ASSERT_TRUE(runUntil([&] { return textOf("lab_bmf_vxCoins") != diamonds && !ui().isLoadingShown(); }));
    EXPECT_EQ(std::stoi(textOf("lab_bmf_vxCoins")), std::stoi(diamonds) + 20) << "two lots of ten";

    ASSERT_TRUE(harness.tap("chb_profile"));
    ASSERT_TRUE(runUntilShowing("lab_winRate"));
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !profileOpen(); }));
    // Opened anew, so that the field is filled from the binding and not left over from typing.
    openProfile();
    EXPECT_EQ(textOf("txf_referralCode"), sponsor) << "the code of the sponsor bound to";
    EXPECT_NE(showing("img_sponsorIco"), nullptr) << "a sponsor's mark";
}

TEST(ProfileFigures, WinRatesAndBestHandCards)
{
    // No games at all must not divide by zero. In the last case the sum of 8,000,000,000 exceeds
    // 32 bits and would wrap to 3,705,032,704, giving a rate above 100%.
    for (const auto& [won, lost, drawn, text] :
         {std::tuple{12u, 20u, 0u, "37.500%"}, {0u, 0u, 0u, "0.000%"}, {4'000'000'000u, 4'000'000'000u, 0u, "50.000%"}})
        EXPECT_EQ(CUserInfoView::winRateText(won, lost, drawn), text) << won;
    // 0x3E has 14 in its low bits and 0x51 has 5 in its high bits; both fall outside the cards and
    // show the back, as 0x00 does.
    for (const auto& [card, picture] : {std::pair{0x2C, "ui/tables/pokers/card_2_12.png"},
                                        {0x00, "ui/tables/pokers/back.png"},
                                        {0x3E, "ui/tables/pokers/back.png"},
                                        {0x51, "ui/tables/pokers/back.png"}})
        EXPECT_EQ(CUserInfoView::cardPicture(static_cast<std::uint8_t>(card)), picture) << card;
}

}
