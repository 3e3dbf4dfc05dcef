/*
 * Lays the mask layer over a lobby that counts its taps, and checks that a tap is held back while
 * the mask is there and gets through once it is removed.
 */
#include "UILayer/Common/UIMaskLayer.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Common/ViewRecipe.h"

namespace
{

struct MaskLayer : GameScreen
{
    MaskLayer()
    {
        launch();
        ViewRecipe::addTapCatcher(*ui().getPlazaLayer(), 0, 0, [this] { ++below; });
    }
    int below = 0;
};

TEST_F(MaskLayer, TakesEveryTouchUntilItGoes)
{
    CUIMaskLayer* mask = CUIMaskLayer::create();
    ASSERT_NE(mask, nullptr);
    ui().getDialogLayer()->addChild(mask);
    harness.frame();

    harness.tap({100, 500});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(loggedCount("CUIMaskLayer"), 1u);

    // The same point is tapped before and after, so the removed mask is the one difference between
    // the two.
    mask->removeFromParent();
    harness.tap({100, 500});
    EXPECT_EQ(below, 1);
}

}
