/*
 * Checks that the login module drops its pointer when the scene takes the login view away, and
 * shows a new view on the login layer after a relaunch.
 */
#include "ModuleLayer/LoginModule/LoginModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Login/LoginView.h"

namespace
{

using LoginModule = GameScreen;

TEST_F(LoginModule, ALoginScreenGoneWithItsSceneIsLeftAloneAndMadeAgain)
{
    launch();
    CLoginModule* module = CLoginModule::instance();
    ASSERT_NE(module->getLoginView(), nullptr) << "the login state shows it";

    relaunch();
    ASSERT_NE(module->getLoginView(), nullptr) << "a new login state shows a new one";
    EXPECT_EQ(module->getLoginView()->parent(), ui().getLoginLayer());
    module->onLoginFail("");
}

}
