#include "EngineTest.h"

#include "stage/Sprite.h"
#include "stage/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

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

TEST_F(Textures, PicturesWithAndWithoutAlphaDrawTheirColoursAndAreCountedUntilDropped)
{
    // A picture without alpha, as the backdrop is built, is converted; one with alpha is taken as it decodes.
    SDL_Surface* opaque = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(opaque);
    SDL_FillRect(opaque, nullptr, SDL_MapRGB(opaque->format, 200, 30, 10));
    ASSERT_EQ(IMG_SavePNG(opaque, (assets / "opaque.png").c_str()), 0);
    SDL_FreeSurface(opaque);
    writePicture("clear.png", 4, 4, {10, 30, 200, 255});

    auto& cache = TextureCache::instance();
    const std::size_t before = Texture::count();
    for (const auto& [path, x] : {std::pair{"opaque.png", 20.0f}, std::pair{"clear.png", 80.0f}})
    {
        Sprite* sprite = create<Sprite>(path);
        sprite->setPosition({x, 50});
        scene->addChild(sprite);
    }
    EXPECT_EQ(Texture::count(), before + 2);
    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {20, 50}), Color4(200, 30, 10));
    EXPECT_EQ(pixelAt(shot, {80, 50}), Color4(10, 30, 200));

    scene->removeAllChildren(true);
    // The frame lets go of what was made in it.
    harness.frame();
    cache.removeUnused();
    EXPECT_EQ(Texture::count(), before);
}

}
