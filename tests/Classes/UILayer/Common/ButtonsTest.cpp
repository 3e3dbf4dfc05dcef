/*
 * Checks what a button does on release: its press sound comes before its handler, and a handler
 * that calls buttonDoubleClickLimit is not run again by a quick second tap. The fixture records
 * each sound file the audio observer reports.
 */
#include "Classes/UILayer/GameScreen.h"
#include "Core/UIUnity.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Audio.h>
#include <stage/Button.h>

namespace
{

struct Buttons : GameScreen
{
    Buttons()
    {
        launch();
        stage::audio::setPlayObserver([this](const std::string& file) { sounds.push_back(file); });
    }
    // The observer holds this fixture's address, so it is replaced before sounds is destroyed.
    ~Buttons() override { stage::audio::setPlayObserver({}); }

    stage::Button* add(std::string_view name)
    {
        auto* button = stage::create<stage::Button>();
        button->setName(name);
        button->setContentSize({120, 56});
        button->setPosition({568, 320});
        button->setTouchable(true);
        ViewRecipe::addWidgetLayer(*ui().getPlazaLayer(), 0, 0)->addChild(button);
        harness.frame();
        return button;
    }

    std::vector<std::string> sounds;
};

TEST_F(Buttons, AReleasePlaysThePressSoundThenRunsTheHandler)
{
    std::vector<std::string> order;
    // The handler copies the sounds heard so far; had the press sound come after it, order would
    // be empty.
    ViewRecipe::onRelease(add("play"), [&] { order = sounds; });
    ASSERT_TRUE(harness.tap("play"));
    EXPECT_THAT(order, testing::ElementsAre(testing::HasSubstr("audio_button")));
}

TEST_F(Buttons, ASecondTapWithinAQuarterOfASecondDoesNothing)
{
    int clicks = 0;
    add("store")->setClickListener([&](stage::Widget& sender) {
        ++clicks;
        CUIUnity::buttonDoubleClickLimit(dynamic_cast<stage::Widget*>(&sender));
    });

    ASSERT_TRUE(harness.tap("store"));
    harness.frame();
    // The tap still finds the button, so only the count tells that the listener was not called.
    ASSERT_TRUE(harness.tap("store"));
    EXPECT_EQ(clicks, 1);
    harness.run(0.25);
    ASSERT_TRUE(harness.tap("store"));
    EXPECT_EQ(clicks, 2);
}

}
