/*
 * Checks what views share through their base class: which view gets the back key, how taps outside
 * the panel close a view, and that nothing below it reacts. Test panels are put on the lobby and
 * dialog layers, the dialog layer being above, and each counts its back keys in a counter of the
 * fixture.
 */
#include "UILayer/Common/ViewBase.h"
#include "Classes/UILayer/GameScreen.h"
#include "Classes/UILayer/TestPanel.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Menu.h>

namespace
{

struct ViewBase : GameScreen
{
    ViewBase() { launch(); }

    TestPanel* add(stage::Layer* layer, std::string name, int* backs)
    {
        TestPanel* view = CViewBase::make<TestPanel>(std::move(name), backs);
        layer->addChild(view);
        return view;
    }

    int lobbyBacks = 0, dialogBacks = 0;
};

TEST_F(ViewBase, TheBackKeyGoesToTheTopmostViewAlone)
{
    // The references keep both panels alive after they close, so that isExiting() can still be
    // read.
    const stage::Ref<TestPanel> lobby = add(ui().getPlazaLayer(), "lobby", &lobbyBacks);
    const stage::Ref<TestPanel> dialog = add(ui().getDialogLayer(), "dialog", &dialogBacks);
    harness.frame();

    harness.back();
    EXPECT_EQ(dialogBacks, 1);
    EXPECT_EQ(lobbyBacks, 0);
    EXPECT_TRUE(dialog->isExiting());
    harness.back();
    EXPECT_EQ(lobbyBacks, 1);
}

TEST_F(ViewBase, AHiddenViewOrOneWithItsKeysOffIsPassedBy)
{
    // The lobby panel must stay open after a back key, as it has to count two of them.
    add(ui().getPlazaLayer(), "lobby", &lobbyBacks)->closesOnBack = false;
    TestPanel* dialog = add(ui().getDialogLayer(), "dialog", &dialogBacks);
    dialog->setVisible(false);
    harness.back();
    dialog->setVisible(true);
    dialog->setKeysEnabled(false);
    harness.back();
    EXPECT_EQ(dialogBacks, 0);
    // One press came while the dialog was hidden and one while its keys were off; both fell
    // through to the lobby.
    EXPECT_EQ(lobbyBacks, 2);
}

TEST_F(ViewBase, TheMessageDialogAndTheMaskTakeTheBackKeyAndDoNothing)
{
    add(ui().getDialogLayer(), "dialog", &dialogBacks);
    UIDialog::show("", "Quit?");
    harness.frame();
    // The message dialog takes the key without closing, and the panel below it hears nothing.
    harness.back();
    EXPECT_NE(UIDialog::current(), nullptr);
    ASSERT_TRUE(harness.tap("btn_close"));
    EXPECT_EQ(UIDialog::current(), nullptr);
    EXPECT_EQ(dialogBacks, 0);

    ui().ShowLoading(std::nullopt, 0, false);
    // The loading mask swallows this press as well; after HideLoading the panel gets the next one.
    harness.back();
    EXPECT_EQ(dialogBacks, 0);
    ui().HideLoading(0);
    harness.back();
    EXPECT_EQ(dialogBacks, 1);
}

TEST_F(ViewBase, ATapOnThePanelKeepsTheViewAndATapOutsideClosesIt)
{
    const stage::Ref<TestPanel> dialog = add(ui().getDialogLayer(), "dialog", &dialogBacks);
    const stage::Rect panel = dialog->panel->screenBox();
    // The corner itself still belongs to the panel, while one unit to its left, tapped below, is
    // outside and closes the view.
    harness.tap(panel.origin);
    harness.tap({panel.centre().x, panel.minY() + 10});
    EXPECT_FALSE(dialog->isExiting());
    harness.tap({panel.minX() - 1, panel.minY()});
    EXPECT_TRUE(dialog->isExiting());
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(ViewBase, TheLayoutIsCentredAndNothingBelowTheViewReacts)
{
    int clicks = 0;
    ViewRecipe::addTapCatcher(*ui().getPlazaLayer(), 0, 0, [&] { ++clicks; });
    const stage::Ref<TestPanel> dialog = add(ui().getDialogLayer(), "dialog", &dialogBacks);
    const stage::Rect panel = dialog->panel->screenBox();
    EXPECT_FLOAT_EQ(panel.centre().x, 568);
    EXPECT_FLOAT_EQ(panel.centre().y, 320);

    harness.tap(panel.centre());
    // The tap that closes the view is used up by it and does not reach the catcher below. The next
    // tap at the same point does, so one click is counted.
    harness.tap({20, 20});
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(clicks, 0);
    harness.tap({20, 20});
    EXPECT_EQ(clicks, 1);
}

}
