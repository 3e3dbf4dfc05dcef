/*
 * Logs in as one account, leaves traces of it on several screens, then logs in as another and
 * looks for those traces. The first account gets a name, a chip count and a sponsor code that can
 * be told from the second's, and they are kept in strings before the log-out. Each screen of the
 * second account is then opened and its widgets are searched for these strings. At the end a
 * Facebook login is checked to be forgotten on logging out.
 */
#include "../LobbyScreens.h"

#include "LogicLayer/FriendManager/FriendManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "Platform/FacebookProxy.h"
#include "Platform/MyServerList.h"
#include "core/SocialBook.h"
#include "web/SponsorDesk.h"

#include <stage/Keyboard.h>

namespace
{

/// Where the friends window's gift tab stands.
constexpr stage::Vec2 GiftTab{1012, 556};

struct SwitchAccount : LobbyScreens
{
    // Waits for the loading mask to go as well as for the widget, because the mask holds back
    // touches and the next tap would be lost.
    void openAndWait(std::string_view button, std::string_view shown)
    {
        ASSERT_TRUE(harness.tap(button)) << button;
        ASSERT_TRUE(runUntil([&] { return harness.showing(shown) && !ui().isLoadingShown(); })) << button;
        harness.run(0.5);
    }
    // Starts from the lobby, where btn_setting is showing, and ends on the login screen with the
    // settings view gone.
    void logOut()
    {
        openAndWait("btn_setting", "btn_logOut");
        ASSERT_TRUE(harness.tap("btn_logOut"));
        ASSERT_TRUE(runUntilShowing("btn_guestLogin"));
        EXPECT_TRUE(inState(CGameStateManager::instance()->GetLoginState()));
        EXPECT_EQ(CTopControlModule::instance()->getSettingView(), nullptr);
    }
    void closeFriends()
    {
        // The banners of the presents come down over the close button and go again.
        harness.run(4);
        ASSERT_TRUE(runUntil([&] { return !ui().isLoadingShown(); }));
        ASSERT_TRUE(harness.tap("btnClose"));
        ASSERT_TRUE(runUntil([&] { return !harness.showing("btnClose"); }));
    }
    // Worked out from whoever is logged in now, so the first account's code has to be saved before
    // the switch.
    std::string myCode() { return practice::SponsorDesk::codeOf(CUserManager::instance()->getGlobalUserID()); }
};

TEST_F(SwitchAccount, LoggingOutAndInAsAnotherShowsNothingOfTheFirstAccount)
{
    logInAsGuest();
    const std::string firstRole = MyServerList::instance()->getRoleName();
    const std::string first = "First Account";

    // The first account: a name of its own, a present given and one taken, its sponsor code seen.
    openAndWait("btn_setting", "txf_displayName");
    ASSERT_TRUE(harness.tap("txf_displayName"));
    for (std::size_t left = textOf("txf_displayName").size(); left > 0; --left)
        stage::Keyboard::instance().backspace();
    harness.type(first);
    harness.back();
    ASSERT_TRUE(runUntil([&] { return textOf("lab_userName") == first; }));
    openAndWait("btn_friends", "tfUserName");
    ASSERT_TRUE(harness.tap("BtnGift"));
    // The list starts with kWelcomeFriends + 1 gift buttons, and the friend just given to loses
    // its own.
    ASSERT_TRUE(runUntil([&] { return showingCount("BtnGift") == practice::SocialBook::kWelcomeFriends; }));
    harness.tap(GiftTab);
    ASSERT_TRUE(runUntilShowing("BtnGetGift"));
    ASSERT_TRUE(harness.tap("BtnGetGift"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("BtnGetGift"); }));
    harness.back();
    ASSERT_TRUE(runUntilShowing("btn_friendType0"));
    closeFriends();
    // Both accounts start with 100,000 chips. Until the first one's count differs, searching for
    // it later would find the second account's own chips.
    ASSERT_TRUE(runUntil([&] { return textOf("lab_bmf_chip") != "100,000"; }));
    const std::string firstChips = textOf("lab_bmf_chip");
    openAndWait("btn_userInfo", "lab_bmf_sponsorCode");
    const std::string firstCode = myCode();
    ASSERT_EQ(textOf("lab_bmf_sponsorCode"), firstCode);
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("lab_bmf_sponsorCode"); }));

    logOut();
    shot("logged_out");
    logInWith("btn_googleLogin");
    // The rest proves nothing unless this login really is another account.
    ASSERT_NE(MyServerList::instance()->getRoleName(), firstRole);
    const auto nothingOfTheFirst = [&](const std::string& screen) {
        const std::string widgets = harness.widgets();
        EXPECT_THAT(widgets, testing::Not(testing::HasSubstr(first))) << screen;
        // The code and the chips are searched for with their quotes, as whole values, so that a
        // longer number containing them is no match. The name is searched for without quotes and
        // so is found inside a longer text too.
        EXPECT_THAT(widgets, testing::Not(testing::HasSubstr("\"" + firstCode + "\""))) << screen;
        EXPECT_THAT(widgets, testing::Not(testing::HasSubstr("\"" + firstChips + "\""))) << screen;
    };
    ASSERT_TRUE(runUntil([&] { return textOf("lab_bmf_chip") == "100,000"; }));
    shot("second_lobby");
    nothingOfTheFirst("lobby");

    // The sponsor code shows at once, before the second account's own arrives: it is not the first one's.
    ASSERT_TRUE(harness.tap("btn_userInfo"));
    // No frame is run between the tap and this look, so the label is seen as it is before the
    // server's answer.
    ASSERT_NE(showing("lab_bmf_sponsorCode"), nullptr);
    nothingOfTheFirst("profile, at once");
    ASSERT_TRUE(runUntil([&] { return textOf("lab_bmf_sponsorCode") == myCode() && !ui().isLoadingShown(); }));
    nothingOfTheFirst("profile");
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("lab_bmf_sponsorCode"); }));

    openAndWait("btn_setting", "txf_displayName");
    EXPECT_EQ(textOf("txf_displayName"), fieldText(CUserManager::instance()->getGlobalUserData().szName));
    nothingOfTheFirst("settings");
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("txf_displayName"); }));

    openAndWait("btn_friends", "tfUserName");
    // One more than the first account had left after its gift: its used-up button must not carry
    // over.
    EXPECT_EQ(showingCount("BtnGift"), practice::SocialBook::kWelcomeFriends + 1) << "every friend can be given to";
    EXPECT_EQ(CFriendManager::instance()->getPresentCount(), 1) << "the second account's own present waits";
    nothingOfTheFirst("friends");
    closeFriends();

    openAndWait("btn_mail", "cbGiftBag");
    harness.wait(1.5);
    ASSERT_TRUE(runUntil([&] { return !ui().isLoadingShown(); }));
    shot("second_mail");
    // The & after the role name ends it, so that a longer name with the same beginning is not
    // counted.
    EXPECT_EQ(loggedCount("a=message&rolename=" + firstRole + "&"), 0u) << "the mail page is the second account's";
    EXPECT_EQ(loggedCount("a=message&rolename=" + MyServerList::instance()->getRoleName() + "&"), 1u);
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("cbGiftBag"); }));

    // Logging out of a Facebook login forgets it, so that the next one asks again.
    logOut();
    logInWith("btn_facebookLogin");
    // Checked while logged in, so that the false after the log-out shows a change.
    EXPECT_TRUE(CFacebookProxy::instance()->getIsLoginSuccess());
    logOut();
    EXPECT_FALSE(CFacebookProxy::instance()->getIsLoginSuccess());
}

}
