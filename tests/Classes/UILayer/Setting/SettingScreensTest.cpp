/*
 * Plays through the settings window by taps and checks each result in up to three places: the
 * widgets, the client's own user data and the account on the practice server. A test logs in as a
 * guest first, then opens the window, changes something, and closes it by the button or the back
 * key. What has to reach the server is waited for, since it arrives some frames after the tap. The
 * last test needs no screen: it checks the addresses of the help pages as plain strings.
 */
#include "../LobbyScreens.h"

#include "Core/SoundManager.h"
#include "Data/Payload.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/WebPageView.h"
#include "UILayer/Setting/SettingHelpView.h"

#include <stage/CheckBox.h>
#include <stage/Keyboard.h>
#include <stage/Label.h>
#include <stage/Panel.h>
#include <stage/UserDefaults.h>

namespace
{

struct SettingScreens : LobbyScreens
{
    // These helpers return void because the ASSERT macros leave a function without a value; a
    // failed one ends the helper, not the test that called it.
    void openSettings()
    {
        ASSERT_TRUE(harness.tap("btn_setting"));
        ASSERT_TRUE(runUntilShowing("txf_displayName"));
    }
    void closeSettings(bool byBackKey)
    {
        if (byBackKey)
            harness.back();
        else
            ASSERT_TRUE(harness.tap("btn_return"));
        // The window takes some frames to go, so its absence is waited for before the module is
        // asked whether it has dropped the view too.
        ASSERT_TRUE(runUntil([&] { return !harness.showing("sl_setting"); }));
        ASSERT_EQ(CTopControlModule::instance()->getSettingView(), nullptr);
    }
    /// Types into the name field as a player does: a tap for the keyboard, the old name rubbed out, the new one typed.
    void retype(const std::string& name)
    {
        ASSERT_TRUE(harness.tap("txf_displayName"));
        // size() counts bytes, so there are at least as many key presses as characters: a name of
        // ten three-byte characters gets 30.
        for (std::size_t left = showing<stage::Label>("txf_displayName")->text().size(); left > 0; --left)
            stage::Keyboard::instance().backspace();
        harness.type(name);
    }
    // A copy of the server's record as it is at this moment, so a wait has to call it anew in each
    // round. The user must be logged in, as the lookup is dereferenced unchecked.
    const practice::Account account()
    {
        return *servers.accounts().byUser(CUserManager::instance()->getGlobalUserID());
    }
    std::string myName() { return fieldText(CUserManager::instance()->getGlobalUserData().szName); }
    // Gives "(none)" for a label that is not on the screen, so a wait may ask before it appears.
    // The two helpers below dereference at once and need their widget showing.
    std::string textOf(std::string_view name) { return showing(name) ? showing(name)->text() : std::string("(none)"); }
    bool selected(std::string_view box) { return showing<stage::CheckBox>(box)->isSelected(); }
    std::string pictureOf(std::string_view name) { return showing(name)->picture(); }
};

TEST_F(SettingScreens, TheNameFieldStartsWithTheWholeNameAndLeavingSendsWhatItHolds)
{
    logInAsGuest();
    const std::string before = myName();
    openSettings();
    harness.run(0.5);
    shot("settings");
    EXPECT_EQ(textOf("txf_displayName"), before);
    EXPECT_EQ(textOf("lab_playerName"), before);
    EXPECT_EQ(textOf("lab_bmf_tavoID"), std::to_string(CUserManager::instance()->getGlobalUserData().dwGameID));
    closeSettings(false);
    // Half a second for a rename that should not come: without it the check could pass before the
    // server had heard anything.
    harness.run(0.5);
    EXPECT_EQ(account().name, before) << "an unedited field renames nobody";

    // Typed names: the label follows the typing, the name sent is cut to 30 bytes of whole characters, a taken or
    // a blank name leaves the name as it was.
    const std::string eleven = "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D"
                               "\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D\xE5\x90\x8D";
    // A computer friend's name is taken.
    const std::string computer = "Lucia";
    // The case below is only worth something while another account really holds this name.
    ASSERT_TRUE(
        std::ranges::any_of(servers.accounts().all(), [&](const auto& other) { return other.name == computer; }));
    // The rows build on each other in one account. The long name has 11 characters of 3 bytes, 33
    // in all, and is kept as its first 30 bytes, ten whole characters; the taken and the blank
    // name that follow must leave exactly that.
    const struct
    {
        std::string typed, kept;
        bool byBackKey;
    } cases[] = {{"Alice Wonder", "Alice Wonder", true},
                 {eleven, eleven.substr(0, 30), false},
                 {computer, eleven.substr(0, 30), true},
                 {"   ", eleven.substr(0, 30), false}};
    for (const auto& [typed, kept, byBackKey] : cases)
    {
        openSettings();
        retype(typed);
        if (typed == "Alice Wonder")
        {
            EXPECT_EQ(textOf("lab_playerName"), typed) << "the label follows the typing";
            shot("settings_typed");
        }
        closeSettings(byBackKey);
        ASSERT_TRUE(runUntil([&] { return account().name == kept && myName() == kept; })) << typed;
        // For a refused name the condition above holds before any answer has come, so the name is
        // checked again after half a second.
        harness.run(0.5);
        EXPECT_EQ(account().name, kept) << typed;
        // Only the first three bytes are compared, "Ali" or one whole character of the long name,
        // so a label that shortens the rest still passes.
        EXPECT_EQ(textOf("lab_userName").substr(0, 3), kept.substr(0, 3)) << "the top bar shows it: " << typed;
    }
}

TEST_F(SettingScreens, TheGenderTheSwitchesTheTabsAndTheHelpPages)
{
    logInAsGuest();
    openSettings();
    const int gender = CUserManager::instance()->getGlobalUserData().cbGender;
    // The guest's gender is read, not assumed: 1 means the man's box is chosen and the other box
    // is the one to switch to.
    const std::string mine = gender == 1 ? "chb_man" : "chb_woman", other = gender == 1 ? "chb_woman" : "chb_man";
    EXPECT_TRUE(selected(mine));
    EXPECT_FALSE(selected(other));
    ASSERT_TRUE(harness.tap(mine));
    EXPECT_TRUE(selected(mine)) << "the chosen box stays chosen";
    ASSERT_TRUE(harness.tap(other));
    EXPECT_TRUE(selected(other));
    EXPECT_FALSE(selected(mine));
    // The test has switched by now, so a start at gender 1 expects the picture for the other
    // gender, t9.
    EXPECT_EQ(pictureOf("imgHead"), gender == 1 ? "ui/userInfo/t9.png" : "ui/userInfo/t10.png")
        << "the default head follows the gender";
    EXPECT_NE(CLoginManager::instance()->getGuideValue() & GuideBit::Gender, 0u);

    // The switches take effect and are stored, so that the next start finds them.
    EXPECT_TRUE(CSoundManager::instance()->isBackgroundMusicPlaying()) << "the music of the login screen plays on";
    for (const auto [box, key] : {std::pair{"chb_background", "musicState"}, {"chb_gameSound", "effectState"}})
    {
        EXPECT_TRUE(selected(box)) << box;
        ASSERT_TRUE(harness.tap(box));
        EXPECT_FALSE(selected(box)) << box;
        // The default passed is the opposite of what is expected, so a key that was never stored
        // fails the check. The same holds for the music switch further down, with false as the
        // default.
        EXPECT_FALSE(stage::defaults::getBool(key, true)) << key;
    }
    EXPECT_FALSE(CSoundManager::instance()->getMusicState());
    EXPECT_FALSE(CSoundManager::instance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(CSoundManager::instance()->getEffectState());
    closeSettings(true);
    // Genders are 0 and 1, so 1 - gender is the other one. It is looked for on the server once the
    // window has closed.
    ASSERT_TRUE(runUntil([&] { return account().gender == 1 - gender; }));

    openSettings();
    EXPECT_FALSE(selected("chb_background")) << "the switch shows what was stored";
    ASSERT_TRUE(harness.tap("chb_background"));
    EXPECT_TRUE(CSoundManager::instance()->getMusicState());
    EXPECT_TRUE(CSoundManager::instance()->isBackgroundMusicPlaying()) << "the music comes back";
    EXPECT_TRUE(stage::defaults::getBool("musicState", false));

    // The tabs: the help page's buttons open their pages, the about page names the version.
    ASSERT_TRUE(harness.tap("btn_settingType1"));
    ASSERT_TRUE(runUntilShowing("btnPokerHands"));
    EXPECT_EQ(harness.showing("txf_displayName"), nullptr);
    harness.run(0.4);
    shot("settings_help");
    const std::string version = CDeviceProxy::instance()->appVersion();
    const std::string base = CDeviceProxy::instance()->getWebBaseUrl();
    // The first four addresses are fixed; the contact page also carries the client id, the role
    // name and the version, so its query is put together at run time.
    const struct
    {
        const char* button;
        std::string query;
    } pages[] = {{"btnPokerHands", "?m=Public&a=handRanking"},
                 {"btnTutorial", "?m=Public&a=tutorial"},
                 {"btnServiceTerms", "?m=Public&a=termOfService"},
                 {"btnPrivacy", "?m=Public&a=privacyPolicy"},
                 {"btnContact", "?m=Public&a=feedback&client_id=tests&feedback_from=" +
                                    MyServerList::instance()->getRoleName() + "&client_version=" + version}};
    for (const auto& [button, query] : pages)
    {
        ASSERT_TRUE(harness.tap(button)) << button;
        ASSERT_TRUE(runUntilShowing("friend_title")) << button;
        EXPECT_EQ(textOf("friend_title"), ViewRecipe::text("Word_SettingAndHelp"));
        // Exactly one: a tap that opened its page twice would fail here as well as one that opened
        // none.
        EXPECT_EQ(loggedCount("showWebView " + base + query), 1u) << button;
        EXPECT_NE(root().childByTag(CUIModule::WebPageTag), nullptr);
        if (std::string_view(button) == "btnPokerHands" || std::string_view(button) == "btnContact")
        {
            harness.wait(1.5);
            shot(std::string("help_") + button);
        }
        // The page loads under the loading mask, which holds the touches and the back key meanwhile. Until the Java
        // layer has begun loading there is no mask yet: the wait is for the page drawn.
        ASSERT_TRUE(runUntil([&] { return harness.showing(WebPageView::Name) && !ui().isLoadingShown(); })) << button;
        // One page is closed by its own button and the others by the back key. Either way the web
        // page must go from the root and the help tab must still be there beneath it.
        if (std::string_view(button) == "btnTutorial")
            ASSERT_TRUE(harness.tap("btnClose"));
        else
            harness.back();
        ASSERT_TRUE(runUntil([&] { return !harness.showing("friend_title"); })) << button;
        EXPECT_EQ(root().childByTag(CUIModule::WebPageTag), nullptr) << "no page is left behind " << button;
        EXPECT_NE(showing("btnPokerHands"), nullptr) << "the back key reached the page first";
    }
    EXPECT_NE(CLoginManager::instance()->getGuideValue() & GuideBit::Help, 0u);

    ASSERT_TRUE(harness.tap("btn_settingType2"));
    ASSERT_TRUE(runUntilShowing("lab_bmf_line_1"));
    // The tabs take no touch until the mark has moved, so the tap on btn_settingType0 below
    // depends on this wait.
    harness.run(0.4);
    shot("settings_about");
    EXPECT_EQ(textOf("lab_bmf_line_1"), ViewRecipe::text("AboutLine1") + " " + version);
    EXPECT_EQ(textOf("lab_bmf_line_3"), ViewRecipe::text("AboutLine3"));
    ASSERT_TRUE(harness.tap("btn_settingType0"));
    ASSERT_TRUE(runUntilShowing("txf_displayName"));
    closeSettings(false);
}

TEST_F(SettingScreens, TheLobbysHelpButtonOpensTheHelpTabAndPagesTheTabsOnlyOnceTheMarkHasMoved)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_help"));
    ASSERT_TRUE(runUntilShowing("btnTutorial"));
    // The page's own buttons can be touched as soon as they show, while the tabs cannot. Both are
    // checked before any further frame is run, since 0.4 seconds later the tabs are open to
    // touches again.
    EXPECT_TRUE(showing("btnTutorial")->isTouchable());
    EXPECT_EQ(harness.showing("txf_displayName"), nullptr);
    EXPECT_FALSE(showing("btn_settingType0")->isTouchable()) << "the tabs wait for the mark";
    harness.run(0.4);
    EXPECT_TRUE(showing("btn_settingType0")->isTouchable());
    closeSettings(true);
}

TEST_F(SettingScreens, TheHeadChooserSetsAPresetHeadThatEveryScreenShows)
{
    logInAsGuest();
    openSettings();
    ASSERT_TRUE(harness.tap("imgHead"));
    ASSERT_TRUE(runUntilShowing("btnSet"));
    harness.run(0.4);
    shot("heads");
    EXPECT_FALSE(showing("btnUpload")->enabled()) << "uploading is not offered";
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(selected("chb_head" + std::to_string(n))) << "a new player shows no preset";

    // Set without a choice: face 1000, no preset.
    ASSERT_TRUE(harness.tap("btnSet"));
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    EXPECT_EQ(textOf("txa_msgContent"), ViewRecipe::text("head_success"));
    // The face is read from the server as soon as the message shows, with no further wait: the
    // message must not come before the change is stored.
    EXPECT_EQ(account().faceId, 1000);
    ASSERT_TRUE(harness.tap("btn_ok"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("txa_msgContent"); }));

    ASSERT_TRUE(harness.tap("chb_head3"));
    EXPECT_TRUE(selected("chb_head3"));
    // The drag of 400 units to the left brings the seventh head within reach, and the one back
    // returns to the second. The half seconds let the row come to rest before the next tap.
    harness.drag({700, 330}, {300, 330});
    harness.run(0.5);
    ASSERT_TRUE(harness.tap("chb_head7"));
    EXPECT_TRUE(selected("chb_head7"));
    harness.drag({300, 330}, {700, 330});
    harness.run(0.5);
    ASSERT_TRUE(harness.tap("chb_head2"));
    EXPECT_TRUE(selected("chb_head2"));
    // Heads 3, 7 and 2 were tapped in turn; a later choice clears the earlier one, and only the
    // last is set. Preset n is face 1000 + n, so head 2 is stored as 1002 and shown as t2.png.
    EXPECT_FALSE(selected("chb_head3"));
    ASSERT_TRUE(harness.tap("btnSet"));
    ASSERT_TRUE(runUntilShowing("txa_msgContent"));
    EXPECT_EQ(account().faceId, 1002);
    ASSERT_TRUE(harness.tap("btn_ok"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("txa_msgContent"); }));
    EXPECT_EQ(CUserManager::instance()->getGlobalUserData().wFaceID, 1002);

    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btnSet"); }));
    EXPECT_EQ(pictureOf("imgHead"), "ui/userInfo/t2.png");
    EXPECT_EQ(pictureOf("img_userIco"), "ui/userInfo/t2.png") << "the top bar";
    ASSERT_TRUE(harness.tap("imgHead"));
    ASSERT_TRUE(runUntilShowing("btnSet"));
    EXPECT_TRUE(selected("chb_head2")) << "the chooser shows the head in use";
    ASSERT_TRUE(harness.tap("btn_back"));
    ASSERT_TRUE(runUntil([&] { return !harness.showing("btnSet"); }));
    EXPECT_NE(CLoginManager::instance()->getGuideValue() & GuideBit::Head, 0u);
    closeSettings(false);
    EXPECT_EQ(account().faceId, 1002) << "the profile change keeps the face";
}

TEST(SettingHelpViewAddress, EachKindHasItsPageAndTheFeedbackValuesAreEncoded)
{
    // Each sample value holds a character that would spoil a query: a bare & would start a new
    // parameter and a bare + would be read as a space. So the space becomes +, & becomes %26 and +
    // becomes %2B.
    const auto page = [](int kind) {
        return CSettingHelpView::pageAddress("http://h/", kind, "id 1", "tp&1", "1.0+b").value_or("(none)");
    };
    EXPECT_EQ(page(0), "http://h/?m=Public&a=handRanking");
    EXPECT_EQ(page(1), "http://h/?m=Public&a=tutorial");
    EXPECT_EQ(page(2), "http://h/?m=Public&a=termOfService");
    EXPECT_EQ(page(3), "http://h/?m=Public&a=privacyPolicy");
    EXPECT_EQ(page(4), "http://h/?m=Public&a=feedback&client_id=id+1&feedback_from=tp%261&client_version=1.0%2Bb");
    // One past each end of the kinds 0 to 4: no address is given, which value_or turns into
    // "(none)".
    EXPECT_EQ(page(5), "(none)");
    EXPECT_EQ(page(-1), "(none)");
}

}
