/*
 * Checks on a single button that a listener which calls buttonDoubleClickLimit is not run by a tap
 * one frame later, but is run again after a further quarter of a second.
 */
#include "Classes/UILayer/GameScreen.h"
#include "Core/UIUnity.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>

namespace
{

using DoubleClick = GameScreen;

TEST_F(DoubleClick, ASecondTapWithinAQuarterOfASecondDoesNothing)
{
    launch();
    int clicks = 0;
    auto* button = stage::create<stage::Button>();
    button->setName("store");
    button->setContentSize({120, 56});
    button->setPosition({568, 320});
    button->setTouchable(true);
    button->setClickListener([&](stage::Widget& sender) {
        ++clicks;
        // The limit is set from inside the listener, so it starts with the first accepted tap.
        CUIUnity::buttonDoubleClickLimit(dynamic_cast<stage::Widget*>(&sender));
    });
    ViewRecipe::addWidgetLayer(*ui().getPlazaLayer(), 0, 0)->addChild(button);
    harness.frame();

    ASSERT_TRUE(harness.tap("store"));
    harness.frame();
    ASSERT_TRUE(harness.tap("store"));
    EXPECT_EQ(clicks, 1);
    harness.run(0.25);
    ASSERT_TRUE(harness.tap("store"));
    EXPECT_EQ(clicks, 2);
}

}
