/*
 * Opens the message dialog over a launched screen and checks its texts, its button kinds, the ways
 * it closes and how it holds its callback target. There is at most one dialog at a time, reached
 * through UIDialog::current(), so a test has to close one before it opens the next. The Asker
 * object counts the OK presses and shows whether a way of closing runs the callback.
 */
#include "UILayer/Common/UIDialog.h"
#include "Classes/UILayer/GameScreen.h"

#include <stage/Button.h>
#include <stage/Label.h>

namespace
{

/// Counts its OK presses; reference counted, so that the dialog can hold it.
struct Asker : stage::Object
{
    void agreed() { ++agreements; }
    int agreements = 0;
};

struct MessageDialog : GameScreen
{
    MessageDialog()
    {
        launch();
        asker = stage::makeRef<Asker>();
    }

    void open(std::string title, DialogButtons kind)
    {
        UIDialog::show(title, "The table is full.", kind, asker.get(), &Asker::agreed);
        // Gives the dialog time to come up before a test looks for its widgets or taps them.
        harness.run(0.5);
    }

    std::string title() { return showing<stage::Label>("lab_bmf_pageName")->text(); }

    stage::Ref<Asker> asker;
    // Between the two buttons, on the panel.
    const stage::Vec2 onPanel{568, 200};
    const stage::Vec2 outside{60, 60};
};

TEST_F(MessageDialog, ShowsOneDialogAtATimeAndDropsTheRest)
{
    open("Seats", DialogButtons::OkCancel);
    // This call comes while "Seats" is open and is dropped, not queued: after OK below there is no
    // dialog, and the count stays at one.
    UIDialog::show("Second", "Dropped", DialogButtons::Ok, asker.get(), &Asker::agreed);
    harness.run(0.1);

    EXPECT_EQ(title(), "Seats");
    EXPECT_EQ(showing<stage::Label>("txa_msgContent")->text(), "The table is full.");
    ASSERT_TRUE(harness.tap("btn_ok"));
    EXPECT_EQ(asker->agreements, 1);
    EXPECT_EQ(UIDialog::current(), nullptr);
    EXPECT_EQ(harness.showing("btn_ok"), nullptr);
    EXPECT_EQ(asker->agreements, 1);
}

TEST_F(MessageDialog, ABlankTitleKeepsTheDefaultTitle)
{
    // A title of spaces alone counts as blank, just as an empty one does.
    for (const std::string blank : {"", "   "})
    {
        open(blank, DialogButtons::Ok);
        EXPECT_EQ(title(), "Notice");
        ASSERT_TRUE(harness.tap("btn_close"));
    }
}

TEST_F(MessageDialog, TheOneButtonKindPutsOkInCancelsPlace)
{
    open("", DialogButtons::OkCancel);
    // Measured on the two-button kind first, since the one-button kind has no cancel button to
    // compare with.
    const float cancelX = showing("btn_cancel")->screenBox().centre().x;
    ASSERT_TRUE(harness.tap("btn_cancel"));

    open("", DialogButtons::Ok);
    EXPECT_EQ(harness.showing("btn_cancel"), nullptr);
    EXPECT_FLOAT_EQ(showing("btn_ok")->screenBox().centre().x, cancelX);
    EXPECT_EQ(showing<stage::Label>("lab_bmf_OK")->text(), "OK");
    ASSERT_TRUE(harness.tap("btn_ok"));
    // The cancel tap on the first dialog added nothing, so the one agreement is from this OK.
    EXPECT_EQ(asker->agreements, 1);
}

TEST_F(MessageDialog, TheButtonKindsNameTheirButtons)
{
    // The last entry, 7, is none of the kinds above it and falls back to the captions OK and
    // Cancel.
    const std::pair<DialogButtons, std::pair<std::string, std::string>> kinds[] = {
        {DialogButtons::OkCancel, {"OK", "Cancel"}},
        {DialogButtons::YesNo, {"Yes", "No"}},
        {DialogButtons::RetryCancel, {"Retry", "Cancel"}},
        {static_cast<DialogButtons>(7), {"OK", "Cancel"}},
    };
    for (const auto& [kind, captions] : kinds)
    {
        open("", kind);
        EXPECT_EQ(showing<stage::Label>("lab_bmf_OK")->text(), captions.first);
        EXPECT_EQ(showing<stage::Label>("lab_bmf_Cancel")->text(), captions.second);
        // Without closing here, the next kind's dialog would be dropped and the captions of this
        // one read again.
        ASSERT_TRUE(harness.tap("btn_cancel"));
    }
}

TEST_F(MessageDialog, CancelCloseAndATapOutsideCloseWithoutTheCallbackAndThePanelTakesItsTaps)
{
    // The unary plus turns each lambda into a plain function pointer. The lambdas have different
    // types otherwise, and the braced list needs a single one.
    for (const auto close : {+[](Harness& h) { h.tap("btn_cancel"); }, +[](Harness& h) { h.tap("btn_close"); },
                             +[](Harness& h) {
                                 h.tap({60, 60});
                             }})
    {
        open("", DialogButtons::OkCancel);
        // Neither a tap on the panel nor the back key may close the dialog, which is why it must
        // still be current before the way of closing under test is tried.
        harness.tap(onPanel);
        harness.back();
        ASSERT_NE(UIDialog::current(), nullptr);
        close(harness);
        EXPECT_EQ(UIDialog::current(), nullptr);
    }
    EXPECT_EQ(asker->agreements, 0);
}

TEST_F(MessageDialog, KeepsItsTargetAliveUntilItCloses)
{
    open("", DialogButtons::Ok);
    const stage::Weak<Asker> target = asker.get();
    // Drops the fixture's reference, so that the one held by the dialog is what keeps the target
    // alive. The weak pointer watches it without holding it.
    asker = nullptr;
    harness.run(0.1);
    ASSERT_NE(target.get(), nullptr);

    // The callback runs on the target while the dialog still holds it; after closing, the weak
    // pointer reads null.
    ASSERT_TRUE(harness.tap("btn_ok"));
    harness.run(0.1);
    EXPECT_EQ(target.get(), nullptr);
}

TEST_F(MessageDialog, TheLoadingMaskCoversTheDialog)
{
    open("", DialogButtons::Ok);
    ui().ShowLoading(std::nullopt, 0, false);
    harness.run(0.1);

    // The tap goes to the button's place on the screen, where the mask takes it. Once the mask is
    // hidden the same button works.
    harness.tap(showing("btn_ok")->screenBox().centre());
    EXPECT_EQ(asker->agreements, 0);
    ui().HideLoading(0);
    ASSERT_TRUE(harness.tap("btn_ok"));
    EXPECT_EQ(asker->agreements, 1);
}

}
