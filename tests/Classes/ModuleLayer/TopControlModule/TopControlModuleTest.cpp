/*
 * Checks that the top control module outlives a relaunch that frees its bar: the getter gives
 * null, updates without a bar pass quietly, and a second init() hangs a new bar on the current
 * layer.
 */
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/TopControl/TopControlView.h"

namespace
{

using TopControlModule = GameScreen;

TEST_F(TopControlModule, ABarFreedWithItsSceneIsLeftAloneAndMadeAgain)
{
    launch();
    CTopControlModule* module = CTopControlModule::instance();
    module->init();
    harness.frame();
    ASSERT_NE(module->getView(), nullptr);

    relaunch();
    EXPECT_EQ(module->getView(), nullptr);
    module->updateUserLscore(5);
    module->UpdateUserInfo();
    module->setTopControlViewVisible(false);
    module->createSettingView();
    // Without a bar, createSettingView() leaves no settings view behind.
    EXPECT_EQ(module->getSettingView(), nullptr);

    module->init();
    ASSERT_NE(module->getView(), nullptr);
    EXPECT_EQ(module->getView()->parent(), ui().getTopControlLayer());
    module->destroy();
}

}
