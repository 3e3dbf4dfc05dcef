/*
 * Starts the whole game through the GameScreen fixture and checks the root scene, the moves to and
 * from the background, and a start with damaged or absent assets. Each test prepares its files or
 * flags first, calls launch(), and then drives the application callbacks and harness frames. What
 * it looks at afterwards is the layer tree, the log, the shared managers and the dialogs on
 * screen.
 */
#include "Classes/UILayer/GameScreen.h"
#include "Core/GameMain.h"
#include "Core/TimerMgr.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/UIGoldRain.h"
#include "UILayer/Common/ViewRecipe.h"

#include <fstream>

namespace
{

using Startup = GameScreen;

// Beginning of the log entry that is counted to tell how many keep-alives were sent.
constexpr std::string_view KeepAlive = "CClientSocket::SendData 0 1 ";

TEST_F(Startup, RunsTheRootSceneWithTheNineLayersInOrderAndEntersTheLoginState)
{
    // Before the launch there is no scene, and asking for it yields null; afterwards either
    // argument returns the one running scene.
    EXPECT_EQ(CGameMain::launchGame(true), nullptr);
    launch();

    CGameMain* scene = CGameMain::launchGame(true);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(stage::Director::instance().runningScene(), scene);
    EXPECT_EQ(CGameMain::launchGame(false), scene);
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children()[0].get(), scene->getRootLayer());
    EXPECT_EQ(ui().getRoot(), scene->getRootLayer());

    std::vector<stage::Node*> layers;
    // The order of the children is part of the check: a layer added in another place fails the
    // test even if all nine exist.
    for (const auto& child : root().children())
        layers.push_back(child.get());
    EXPECT_THAT(layers, testing::ElementsAre(ui().getLoginLayer(), ui().getRegisterLayer(), ui().getPlazaLayer(),
                                             ui().getRoomPlazaLayer(), ui().getTopControlLayer(), ui().getGameLayer(),
                                             ui().getFriendLayer(), ui().getDialogLayer(), ui().getMessageLayer()));
    EXPECT_EQ(CGameStateManager::instance()->GetCurrentState(), CGameStateManager::instance()->GetLoginState());
    EXPECT_EQ(ViewRecipe::text("Word_OK"), "OK");
    EXPECT_EQ(stage::Director::instance().animationInterval(), 1.0 / 30);
}

TEST_F(Startup, TheFirstForegroundAfterEachBackgroundSendsTheKeepAlive)
{
    launch();
    // The first call sends although no background came before it; the second has no background in
    // between and sends nothing.
    application.willEnterForeground();
    application.willEnterForeground();
    EXPECT_EQ(loggedCount(KeepAlive), 1);

    application.didEnterBackground();
    EXPECT_FALSE(stage::Director::instance().isAnimating());
    application.willEnterForeground();
    EXPECT_TRUE(stage::Director::instance().isAnimating());
    EXPECT_EQ(loggedCount(KeepAlive), 2);
}

TEST_F(Startup, NoTimerFiresInTheBackgroundAndALateOneFiresOnReturn)
{
    launch();
    int fired = 0;
    TimerMgr::instance()->addTimer(500, false, [&](std::int32_t) { ++fired; });
    // From here the frames still run but no timer is polled, so the count stays at 0 until the
    // return. The first frame after it finds the timer overdue and fires it.
    application.didEnterBackground();
    harness.run(2);
    EXPECT_EQ(fired, 0);

    application.willEnterForeground();
    harness.frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(Startup, MissingOrBrokenConfigurationFilesLeaveTheGameRunning)
{
    // Broken files come first, ahead of the built assets; the pictures and layouts are still found behind them.
    const auto broken = storage / "broken";
    for (const char* file : {"script/SoundConfig.xml", "script/ImageConfig.xml", "en_US/language.xml"})
    {
        // The stream does not create directories, so the parents of each file must exist first.
        std::filesystem::create_directories((broken / file).parent_path());
        // Both elements stay open, which makes the file invalid XML.
        std::ofstream(broken / file) << "<root><unclosed>";
    }
    // The order decides: the folder listed first hides the files of the same name in the second.
    stage::files::setAssetFolders({broken, TAVO_ASSETS_DIR});
    // Set ahead of launch(), since the broken files are read during the start.
    faultsExpected = true;
    launch();

    EXPECT_EQ(root().children().size(), 9u);
    // With the language file unreadable, a text comes back empty, yet dialogs and the loading
    // display must still open.
    EXPECT_EQ(ViewRecipe::text("Word_OK"), "");
    UIDialog::show("", "The table is full.");
    ui().ShowLoading(std::nullopt, 0, false);
    harness.run(1);
    EXPECT_TRUE(ui().isLoadingShown());
    EXPECT_NE(UIDialog::current(), nullptr);
}

TEST_F(Startup, WithNoAssetsAtAllTheGameStillStarts)
{
    // The folder exists but holds nothing, so every asset looked up in it is missing.
    const auto empty = storage / "no-assets";
    std::filesystem::create_directories(empty);
    stage::files::setAssetFolders({empty});
    faultsExpected = true;
    launch();
    UIDialog::show("", "text");
    UIGoldRain::show();
    // Several frames have to pass with the dialog and the gold rain up, not just the start itself.
    harness.run(3);
    EXPECT_EQ(root().children().size(), 9u);
}

}
