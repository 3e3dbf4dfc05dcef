#include "EngineTest.h"

#include "stage/Label.h"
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

    // Asked for while cached and dropped from the cache before the next frame, it still arrives, and is cached again.
    arrived.clear();
    cache.loadAsync("ui/chip.png", [&](Ref<Texture> texture) { arrived.push_back(texture); });
    cache.removeUnused();
    harness.frame();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0]);
    EXPECT_TRUE(cache.contains("ui/chip.png"));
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

namespace
{

using namespace stage;

using Pages = EngineTest;

/// Every pixel of the shot inside the box, in design units, is one of the colours.
::testing::AssertionResult only(const Image& shot, Rect box, std::initializer_list<Color4> colours)
{
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
            if (const Color4 c = shot.at(x, shot.height - 1 - y); std::ranges::find(colours, c) == colours.end())
                return ::testing::AssertionFailure() << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", "
                                                     << int(c.a) << ") at " << x << ", " << y;
    return ::testing::AssertionSuccess();
}

TEST_F(Pages, ASharedPictureDrawsOnlyItsOwnPixelsStretchedSlicedOrInPart)
{
    // Neighbours of other colours on every side, one of them clear.
    writePicture("left.png", 6, 6, {0, 0, 255});
    writePicture("red.png", 6, 6, {255, 0, 0});
    writePicture("right.png", 6, 6, {0, 255, 0});
    writePicture("clear.png", 6, 6, {255, 255, 255, 0});
    writeFile("pictures.json", R"({ "red.png": { "size": [6, 6], "slice": [2, 2, 2, 2] } })");
    auto& cache = TextureCache::instance();
    const Ref<Texture> left = cache.load("left.png"), red = cache.load("red.png"), right = cache.load("right.png"),
                       clear = cache.load("clear.png");
    ASSERT_TRUE(left && red && right && clear);
    ASSERT_TRUE(red->shared());
    EXPECT_EQ(red->native(), left->native()) << "small pictures share one page";
    EXPECT_EQ(red->pixelWidth(), 6) << "and keep their own size";

    Sprite* scaled = create<Sprite>("red.png");
    scaled->setStretches(false);
    scaled->setScale(13.3f);
    scaled->setPosition({100.25f, 100.5f});
    Sprite* sliced = create<Sprite>("red.png");
    sliced->setContentSize({150, 41});
    sliced->setPosition({400.5f, 100.25f});
    Sprite* part = create<Sprite>("red.png");
    part->setTextureRect({{0, 0}, {3, 6}});
    part->setScale(10);
    part->setPosition({600, 100});
    for (Node* sprite : {static_cast<Node*>(scaled), static_cast<Node*>(sliced), static_cast<Node*>(part)})
        scene->addChild(sprite);

    const Image shot = harness.shot();
    const Color4 red4(255, 0, 0), black(0, 0, 0);
    EXPECT_EQ(pixelAt(shot, {100, 100}), red4);
    EXPECT_TRUE(only(shot, {{50, 50}, {100, 100}}, {red4, black}));
    EXPECT_TRUE(only(shot, {{320, 70}, {160, 60}}, {red4, black}));
    EXPECT_TRUE(only(shot, {{570, 60}, {60, 80}}, {red4, black}));
}

TEST_F(Pages, ADroppedPictureLeavesItsRoomForTheNextAndTheLastTakesThePageAlong)
{
    writePicture("a.png", 30, 20, {255, 0, 0});
    writePicture("b.png", 30, 20, {0, 255, 0});
    writePicture("c.png", 30, 20, {0, 0, 255});
    auto& cache = TextureCache::instance();
    const std::size_t before = Texture::count(), pages = Texture::pageCount();
    Ref<Texture> a = cache.load("a.png");
    Ref<Texture> b = cache.load("b.png");
    ASSERT_TRUE(a && b && a->shared());
    const Rect room = a->area();
    EXPECT_EQ(Texture::count(), before + 2) << "pictures are counted, their page is not";
    a = nullptr;
    cache.removeUnused();
    EXPECT_FALSE(cache.contains("a.png"));

    Ref<Texture> c = cache.load("c.png");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->area(), room) << "the next picture of that size takes the room that was left";
    EXPECT_EQ(c->native(), b->native());
    Sprite* shown = create<Sprite>("c.png");
    shown->setPosition({50, 50});
    scene->addChild(shown);
    EXPECT_EQ(pixelAt(harness.shot(), {50, 50}), Color4(0, 0, 255));

    // Pictures drawn in a frame and dropped in the next leave no trace of themselves.
    scene->removeAllChildren(true);
    harness.frame();
    b = c = nullptr;
    cache.removeAll();
    EXPECT_EQ(Texture::count(), before);
    EXPECT_EQ(Texture::pageCount(), pages);
}

TEST_F(Pages, TextsInAPageComeBackAfterALostContext)
{
    for (const auto& [text, y] : {std::pair{"Call 200", 100.0f}, std::pair{"Fold", 200.0f}})
    {
        auto* label = create<Label>();
        label->setText(text);
        label->setPosition({300, y});
        scene->addChild(label);
    }
    const Image before = harness.shot();
    ASSERT_GE(Texture::pageCount(), 1u);
    TextureCache::instance().reloadAll();
    const Image after = harness.shot();
    EXPECT_TRUE(before.pixels == after.pixels);
    EXPECT_TRUE(std::ranges::any_of(after.pixels, [](std::uint8_t byte) { return byte > 128; })) << "texts show";
}

}
