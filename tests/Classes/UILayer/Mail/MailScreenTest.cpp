#include "../LobbyScreens.h"

#include "ModuleLayer/DialogModule/DialogModule.h"

#include <stage/CheckBox.h>

namespace
{

using MailScreen = LobbyScreens;

TEST_F(MailScreen, TheMailDialogShowsTheMailPageAndSwitchesToTheGiftBags)
{
    logInAsGuest();
    ASSERT_TRUE(harness.tap("btn_mail"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("cbGiftBag") && !ui().isLoadingShown(); }));
    EXPECT_EQ(loggedCount("msg_type=mail"), 1u);
    harness.wait(1.5);
    // The page's own loading mask comes when the page starts, later on a busy machine, and takes taps until it ends.
    ASSERT_TRUE(runUntil([&] { return !ui().isLoadingShown(); }));
    shot("mail");
    ASSERT_TRUE(harness.tap("cbGiftBag"));
    EXPECT_EQ(loggedCount("msg_type=giftbag"), 1u);
    EXPECT_TRUE(showing<stage::CheckBox>("cbGiftBag")->isSelected());
    EXPECT_FALSE(showing<stage::CheckBox>("cbMail")->isSelected());
    harness.wait(1.5);
    shot("mail_giftbag");

    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("cbGiftBag"); }));
    EXPECT_FALSE(CDialogModule::instance()->isOpen(CDialogModule::Dialog::Mail));
}

}
