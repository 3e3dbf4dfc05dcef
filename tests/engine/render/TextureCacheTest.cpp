/*
 * Checks the life of textures: loading in the background, sharing pages, being dropped, coming
 * back after a lost context and changing with the density of the window. Background loads take two
 * steps, decoding, which waitForLoads waits for, and delivery to the callback, which happens in a
 * frame; many tests act between the two. The cache, the texture counts and the design size outlive
 * a test's local objects, so counts are compared with a value taken beforehand and the design size
 * is set back.
 */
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
    // Nothing may call back from within loadAsync, so a caller can finish its own setup before the
    // texture arrives.
    EXPECT_TRUE(arrived.empty());
    // Waiting only finishes the decoding. The callbacks still need the frame that follows.
    cache.waitForLoads();
    harness.frame();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0], arrived[1]) << "one load for the two requests";
    ASSERT_TRUE(arrived[0]);
    EXPECT_EQ(arrived[0]->pixelWidth(), 16);
    EXPECT_TRUE(cache.contains("ui/chip.png"));

    arrived.clear();
    // Even with the texture at hand the callback is put off, so callers meet the same order of
    // events either way.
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

TEST_F(Textures, NeededAtOnceAfterTheBackgroundDecodedItItTakesThosePixelsAndStillArrives)
{
    writePicture("ui/felt.png", 8, 8, {0, 128, 0});
    auto& cache = TextureCache::instance();
    Ref<Texture> arrived;
    cache.loadAsync("ui/felt.png", [&](Ref<Texture> texture) { arrived = texture; });
    // No frame runs after this, so the decoded pixels are still waiting to be delivered when the
    // sprite asks for the picture.
    cache.waitForLoads();
    // Were the file read again, the sprite would show the new colour.
    writePicture("ui/felt.png", 8, 8, {255, 0, 0});
    Sprite* felt = create<Sprite>("ui/felt.png");
    felt->setPosition({40, 40});
    scene->addChild(felt);
    EXPECT_EQ(pixelAt(harness.shot(), {40, 40}), Color4(0, 128, 0));

    // Dropped by everyone before the load hands it over, it still arrives whole.
    const Texture* loaded = felt->texture();
    // The pointer kept above holds no reference, so from here on only the pending load can keep
    // the texture alive.
    felt->removeFromParent();
    cache.removeUnused();
    harness.frame();
    ASSERT_TRUE(arrived);
    // The same object arrives: the load hands over the texture the sprite had used and does not
    // make a second one.
    EXPECT_EQ(arrived.get(), loaded);
    EXPECT_TRUE(cache.contains("ui/felt.png"));
}

TEST_F(Textures, AMissingPictureIsAnAssetFaultAndArrivesAsNothing)
{
    // Tells the fixture that the faults below belong to the test.
    faultsExpected = true;
    bool arrived = false;
    Ref<Texture> got;
    TextureCache::instance().loadAsync("ui/none.png", [&](Ref<Texture> texture) {
        arrived = true;
        got = texture;
    });
    TextureCache::instance().waitForLoads();
    harness.frame();
    // The flag tells a callback that came with nothing from one that never came, as the reference
    // is null in both cases.
    EXPECT_TRUE(arrived);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(create<Sprite>("ui/gone.png")->texture(), nullptr);
    // Both ways of loading report a missing file, once for each path and in the order they were
    // asked for.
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
    // The reference returned is not kept, so this texture counts as unused, while the sprite in
    // the scene holds the other.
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
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(opaque, (assets / "opaque.png").c_str()), 0);
    SDL_FreeSurface(opaque);
    writePicture("clear.png", 4, 4, {10, 30, 200, 255});

    auto& cache = TextureCache::instance();
    // Textures of earlier work may still live, so the test compares with this count and not with
    // zero.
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
    // Has to come after the frame: until then references made in it could keep the textures in
    // use.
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
    // Takes one pixel a unit, so the box's units serve as columns, and rows are turned over
    // because the image starts at the top. The first pixel of another colour ends the search and
    // is named in the failure.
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
    // The same native texture under both means that a sprite reading past its own edge would show
    // a neighbour's colour.
    EXPECT_EQ(red->native(), left->native()) << "small pictures share one page";
    EXPECT_EQ(red->pixelWidth(), 6) << "and keep their own size";

    Sprite* scaled = create<Sprite>("red.png");
    scaled->setStretches(false);
    // 6 pixels times 13.3 make 79.8 units, which with the position puts the edges between whole
    // pixels, where sampling most easily reaches beyond the picture.
    scaled->setScale(13.3f);
    scaled->setPosition({100.25f, 100.5f});
    Sprite* sliced = create<Sprite>("red.png");
    // The sliced sprite spans 325.5 to 475.5 by 79.75 to 120.75, so the box checked below also
    // takes in a margin around it.
    sliced->setContentSize({150, 41});
    sliced->setPosition({400.5f, 100.25f});
    Sprite* part = create<Sprite>("red.png");
    // The cut at column 3 runs through the picture's own red, so a blend with the other half would
    // not show; the outer edges are what is tested here.
    part->setTextureRect({{0, 0}, {3, 6}});
    part->setScale(10);
    part->setPosition({600, 100});
    for (Node* sprite : {static_cast<Node*>(scaled), static_cast<Node*>(sliced), static_cast<Node*>(part)})
        scene->addChild(sprite);

    const Image shot = harness.shot();
    const Color4 red4(255, 0, 0), black(0, 0, 0);
    EXPECT_EQ(pixelAt(shot, {100, 100}), red4);
    // Only pure red and black pass, so even a faint mix with blue, green or white at an edge
    // fails.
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
    // Copied before the texture goes, to compare with the place of the next one.
    const Rect room = a->area();
    EXPECT_EQ(Texture::count(), before + 2) << "pictures are counted, their page is not";
    // The cache drops only what nobody else holds, so the test's own reference has to go first.
    a = nullptr;
    cache.removeUnused();
    EXPECT_FALSE(cache.contains("a.png"));

    Ref<Texture> c = cache.load("c.png");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->area(), room) << "the next picture of that size takes the room that was left";
    // The page lived on because the second picture was still on it.
    EXPECT_EQ(c->native(), b->native());
    Sprite* shown = create<Sprite>("c.png");
    shown->setPosition({50, 50});
    scene->addChild(shown);
    EXPECT_EQ(pixelAt(harness.shot(), {50, 50}), Color4(0, 0, 255));

    // Pictures drawn in a frame and dropped in the next leave no trace of themselves.
    scene->removeAllChildren(true);
    harness.frame();
    // With the last references gone, the page has no picture left and goes too, which brings both
    // counts back to their start.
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
    // Taken before the reload as the measure: the texts have no picture file to be read from
    // again, yet must come back pixel for pixel.
    const Image before = harness.shot();
    ASSERT_GE(Texture::pageCount(), 1u);
    TextureCache::instance().reloadAll();
    const Image after = harness.shot();
    EXPECT_TRUE(before.pixels == after.pixels);
    EXPECT_TRUE(std::ranges::any_of(after.pixels, [](std::uint8_t byte) { return byte > 128; })) << "texts show";
}

}

namespace
{

using namespace stage;

using Densities = EngineTest;

/// A picture of two colours, the left half and the right, of that many pixels a unit for a picture of 4 by 4 units.
Image halves(int perUnit, Color4 left, Color4 right)
{
    // For example, 2 pixels a unit give a side of 8, with columns 0 to 3 in the left colour and 4
    // to 7 in the right.
    const int side = 4 * perUnit;
    Image image{side, side, {}};
    for (int i = 0; i < side * side; ++i)
    {
        const Color4 c = i % side < side / 2 ? left : right;
        image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
    return image;
}

/// Shows the design at two pixels a unit on the same window while it lives.
struct TwoPixelsAUnit
{
    // Half as many units over the same window give each unit twice the pixels.
    TwoPixelsAUnit() { Director::instance().setDesignSize(Director::DefaultDesignSize * 0.5f); }
    // Runs also when a failed ASSERT leaves the test early, so the next test finds the usual
    // design size.
    ~TwoPixelsAUnit() { Director::instance().setDesignSize(Director::DefaultDesignSize); }
};

TEST_F(Densities, PicturesComeFromTheWindowsSetAndKeepTheirUnitsAcrossAChangeOfDensity)
{
    const Color4 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // The built picture at two pixels a unit and its 1x file, told apart by their colours; the small ones share a
    // page at both densities, the wide one has a texture of its own at two pixels a unit only.
    writeImage("small.png", halves(2, red, green));
    writeImage("1x/small.png", halves(1, blue, white));
    writeImage("wide.png", halves(40, red, green));
    writeImage("1x/wide.png", halves(20, blue, white));
    writeImage("plain.png", halves(2, green, red));
    writeFile("pictures.json", R"({ "small.png": { "size": [4, 4] }, "wide.png": { "size": [4, 4] },
                                    "plain.png": { "size": [4, 4] } })");
    auto& cache = TextureCache::instance();
    // The colours and sizes expected below hold only if the test starts at one pixel a unit.
    ASSERT_EQ(Director::instance().pixelsPerUnit(), 1);

    const auto show = [&](std::string_view path, Vec2 at, float scale) {
        Sprite* sprite = create<Sprite>(path);
        sprite->setScale(scale);
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    };
    Sprite* small = show("small.png", {50, 50}, 10);
    Sprite* wide = show("wide.png", {150, 50}, 10);
    Sprite* plain = show("plain.png", {250, 50}, 10);
    // The right half of the small picture, by its pixels as loaded at one pixel a unit.
    Sprite* part = show("small.png", {50, 150}, 10);
    // The 1x file is 4 pixels wide, so its right half starts at 2. At two pixels a unit the same
    // half starts at 4.
    part->setTextureRect({{2, 0}, {2, 4}});
    writeImage("late.png", halves(2, red, green));
    writeImage("1x/late.png", halves(1, blue, white));
    std::vector<Ref<Texture>> arrived;
    cache.loadAsync("late.png", [&](Ref<Texture> texture) { arrived.push_back(texture); });

    // Where each half of each picture shows, and in which colours at the density.
    const auto looks = [&](float perUnit, Color4 left, Color4 right) {
        const Image shot = harness.shot();
        const auto at = [&](Vec2 units) {
            // At two pixels a unit, (60, 50) is column 120 and, in a height of 640, row 539.
            return shot.at(static_cast<int>(units.x * perUnit), shot.height - 1 - static_cast<int>(units.y * perUnit));
        };
        for (const float x : {50.0f, 150.0f})
        {
            // Scaled by 10, the 4 units reach 20 to either side of the centre, so 10 falls inside
            // a half and 25 outside the picture.
            EXPECT_EQ(at({x - 10, 50}), left) << x;
            EXPECT_EQ(at({x + 10, 50}), right) << x;
            EXPECT_EQ(at({x + 25, 50}), Color4(0, 0, 0)) << x << ": 40 units across, no more";
        }
        EXPECT_EQ(at({240, 50}), green) << "a picture without a 1x file shows as before";
        EXPECT_EQ(at({260, 50}), red);
        // Both points lie in the part, which spans 40 to 60. A rectangle left at its old pixels
        // would show the left half's colour after the change.
        for (const float x : {47.0f, 53.0f})
            EXPECT_EQ(at({x, 150}), right) << "a part keeps its part of the picture";
        EXPECT_EQ(at({65, 150}), Color4(0, 0, 0));
        for (const Sprite* sprite : {small, wide, plain})
            EXPECT_EQ(sprite->contentSize(), Size(4, 4));
        EXPECT_EQ(part->contentSize(), Size(2, 4));
    };

    looks(1, blue, white);
    EXPECT_EQ(small->texture()->pixelWidth(), 4);
    EXPECT_TRUE(small->texture()->shared());
    EXPECT_TRUE(wide->texture()->shared()) << "80 pixels across fits a page";
    // Without a 1x file the built picture of 8 pixels is used at this density too.
    EXPECT_EQ(plain->texture()->pixelWidth(), 8);
    const Ref<Texture> kept = wide->texture();
    {
        // Finishes decoding the late picture while the old density holds. No frame follows, so it
        // is delivered only after the change.
        cache.waitForLoads();
        const TwoPixelsAUnit twice;
        // Until its pixels for the new density have been decoded in the background, a picture shows as it was.
        looks(2, blue, white);
        cache.waitForLoads();
        // The frame puts the newly decoded pixels into the existing textures.
        harness.frame();
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0]->pixelWidth(), 8) << "decoded for the window before, delivered for this one";
        looks(2, red, green);
        EXPECT_EQ(wide->texture(), kept) << "the same texture, made again";
        EXPECT_EQ(wide->texture()->pixelWidth(), 160);
        EXPECT_FALSE(wide->texture()->shared()) << "160 pixels across has a texture of its own";
        EXPECT_TRUE(small->texture()->shared());
        EXPECT_EQ(plain->texture()->pixelWidth(), 8);
    }
    // The design size is back, but the pixels for it are not decoded yet, so the colours of the
    // denser set still show.
    looks(1, red, green);
    cache.waitForLoads();
    harness.frame();
    looks(1, blue, white);
    EXPECT_TRUE(wide->texture()->shared());
    // The texture handed to the callback earlier follows the change as well, from 8 pixels to 4.
    EXPECT_EQ(arrived[0]->pixelWidth(), 4);

    // A lost context brings them back at the density in use.
    cache.reloadAll();
    looks(1, blue, white);
}

}
