/*
 * Starts the gold rain over the lobby and checks its sound, its coins, how long it blocks taps and
 * what a second rain does to the first. A tap catcher on the lobby layer counts the taps that get
 * through, and the rains are counted by their tag among the root's children.
 */
#include "UILayer/Common/UIGoldRain.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Audio.h>
#include <stage/Menu.h>

namespace
{

struct GoldRain : GameScreen
{
    GoldRain()
    {
        launch();
        stage::audio::setPlayObserver([this](const std::string& file) { sounds.push_back(file); });
        ViewRecipe::addTapCatcher(*ui().getPlazaLayer(), 0, 0, [this] { ++lobbyTaps; });
    }
    // The observer captures this fixture, so it must be removed before the list it writes to is
    // destroyed.
    ~GoldRain() override { stage::audio::setPlayObserver({}); }

    std::size_t rains()
    {
        return std::ranges::count_if(root().children(), [](auto& child) { return child->tag() == UIGoldRain::Tag; });
    }

    std::vector<std::string> sounds;
    int lobbyTaps = 0;
};

TEST_F(GoldRain, RainsWithItsSoundBlocksTapsForTwoSecondsAndGoes)
{
    UIGoldRain::show();
    harness.run(0.5);
    EXPECT_EQ(rains(), 1);
    EXPECT_THAT(sounds, testing::Contains(testing::HasSubstr("goldrain")));
    EXPECT_THAT(harness.widgets(), testing::HasSubstr("gold_coin.png"));
    harness.tap({568, 320});
    EXPECT_EQ(lobbyTaps, 0);

    // 0.5 and 1.6 seconds make 2.1, just past the end of the rain.
    harness.run(1.6);
    EXPECT_EQ(rains(), 0);
    harness.tap({568, 320});
    EXPECT_EQ(lobbyTaps, 1);
}

TEST_F(GoldRain, ALaterRainTakesTheEarliersPlaceAtOnce)
{
    UIGoldRain::show();
    harness.run(1);
    UIGoldRain::show();
    harness.frame();
    EXPECT_EQ(rains(), 1);

    // 2.8 seconds after the first rain and 1.8 after the second: taps are still blocked, so the
    // time counts from the later one. The 0.3 seconds below end it.
    harness.run(1.8);
    harness.tap({568, 320});
    EXPECT_EQ(lobbyTaps, 0);
    harness.run(0.3);
    EXPECT_EQ(rains(), 0);
    harness.tap({568, 320});
    EXPECT_EQ(lobbyTaps, 1);
}

}
