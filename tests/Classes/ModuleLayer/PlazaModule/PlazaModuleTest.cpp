/*
 * Checks that the lobby module forgets a view removed from outside, and that later calls to it do
 * no harm.
 */
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Plaza/PlazaView.h"

#include <chrono>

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
    // Its web requests hold the view until their answers come, in real time.
    using namespace std::chrono_literals;
    // Ends as soon as the module reports no view; the 60 seconds only bound the wait if an answer
    // never comes.
    for (const auto end = std::chrono::steady_clock::now() + 60s;
         module->get_m_pPlazaView() && std::chrono::steady_clock::now() < end;)
        harness.wait(Harness::Frame);
    EXPECT_EQ(module->get_m_pPlazaView(), nullptr);
    module->actNewerGuideState();
    module->changeScrollSize(1);
    module->destroy();
}

}
