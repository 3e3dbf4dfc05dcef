#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Plaza/PlazaView.h"

namespace
{

using PlazaModule = GameScreen;

TEST_F(PlazaModule, NewsForALobbyViewThatHasGoneWithItsLayerIsLeftAlone)
{
    launch();
    CPlazaModule* module = CPlazaModule::instance();
    module->init();
    harness.run(0.2);
    CPlazaView* view = module->get_m_pPlazaView();
    ASSERT_NE(view, nullptr);
    view->removeFromParent(true);
    harness.run(0.2);
    EXPECT_EQ(module->get_m_pPlazaView(), nullptr);
    module->actNewerGuideState();
    module->changeScrollSize(1);
    module->destroy();
}

}
