#include "EngineTest.h"

#include "stage/Sprite.h"
#include "stage/TextureCache.h"

namespace
{

using namespace stage;

using Textures = EngineTest;

TEST_F(Textures, LoadInTheBackgroundAndArriveOnTheMainThreadInALaterFrame)
{
    writePicture("ui/chip.png", 16, 16, {255, 200, 0});
    auto& cache = TextureCache::instance();
    std::vector<Ref<Texture>> arrived;
    cache.loadAsync("ui/chip.png", [&](Ref<Texture> texture) { arrived.push_back(texture); });
    cache.loadAsync("ui/chip.png", [&](Ref<Texture> texture) { arrived.push_back(texture); });
    EXPECT_TRUE(arrived.empty());
    cache.waitForLoads();
    harness.frame();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0], arrived[1]) << "one load for the two requests";
    ASSERT_TRUE(arrived[0]);
    EXPECT_EQ(arrived[0]->pixelWidth(), 16);
    EXPECT_TRUE(cache.contains("ui/chip.png"));

    arrived.clear();
    cache.loadAsync("ui/chip.png", [&](Ref<Texture> texture) { arrived.push_back(texture); });
    EXPECT_TRUE(arrived.empty()) << "a cached texture too comes in a later frame";
    harness.frame();
    EXPECT_EQ(arrived.size(), 1u);
}

TEST_F(Textures, AMissingPictureIsAnAssetFaultAndArrivesAsNothing)
{
    faultsExpected = true;
    bool arrived = false;
    Ref<Texture> got;
    TextureCache::instance().loadAsync("ui/none.png", [&](Ref<Texture> texture) {
        arrived = true;
        got = texture;
    });
    TextureCache::instance().waitForLoads();
    harness.frame();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(create<Sprite>("ui/gone.png")->texture(), nullptr);
    EXPECT_EQ(faults, (std::vector<std::string>{"picture ui/none.png", "picture ui/gone.png"}));
}

TEST_F(Textures, UnusedOnesAreDroppedAndAllComeBackAfterALostContext)
{
    writePicture("a.png", 4, 4, {0, 0, 255});
    writePicture("b.png", 4, 4, {0, 255, 0});
    auto& cache = TextureCache::instance();
    Sprite* shown = create<Sprite>("a.png");
    shown->setPosition({50, 50});
    scene->addChild(shown);
    cache.load("b.png");
    cache.removeUnused();
    EXPECT_TRUE(cache.contains("a.png"));
    EXPECT_FALSE(cache.contains("b.png"));

    cache.reloadAll();
    EXPECT_EQ(pixelAt(harness.shot(), {50, 50}), Color4(0, 0, 255)) << "the sprite draws its reloaded texture";
}

}
