/*
 * Checks drawings that go through a picture or change with time: a scene rendered into a texture,
 * a cover erased by a brush, a radial progress and a fading streak. The expected colours are
 * exact, read from the picture itself or from a shot of the screen. The timed tests must run
 * frames before they look, since actions and trails advance with them.
 */
#include "EngineTest.h"

#include "stage/Layer.h"
#include "stage/MotionStreak.h"
#include "stage/ProgressTimer.h"
#include "stage/RenderTexture.h"

namespace
{

using namespace stage;

using Pictures = EngineTest;

TEST_F(Pictures, TheSceneDrawnIntoAPictureReadsBackAsOnTheScreen)
{
    auto* square = create<ColorLayer>(Color4{0, 200, 0}, Size{100, 100});
    square->setPosition({50, 50});
    scene->addChild(square);

    auto* picture = create<RenderTexture>(Director::instance().windowSize());
    picture->drawNode(*scene);
    const Image image = picture->image();
    ASSERT_EQ(image.width, 1136);
    // Rows of an image count from the top while the design counts from below: y = 100 in a height
    // of 640 is row 539.
    EXPECT_EQ(image.at(100, 639 - 100), Color4(0, 200, 0));
    EXPECT_EQ(image.at(10, 639 - 10), Color4(0, 0, 0, 0)) << "what nothing covers stays transparent";
    EXPECT_TRUE(picture->savePng((assets / "share.png").string()));
}

TEST_F(Pictures, AnErasingBrushScratchesACoverAway)
{
    auto* cover = create<RenderTexture>(Size{40, 40});
    auto* paint = create<ColorLayer>(Color4{200, 0, 0}, Size{40, 40});
    cover->drawNodeAt(*paint, {});
    writePicture("brush.png", 10, 10, {255, 255, 255});
    Sprite* brush = create<Sprite>("brush.png");
    brush->setBlend(Blend::Erase);
    // The brush covers 5 to 15 of the cover, which is 305 to 315 on the screen once the cover's
    // corner stands at (300, 300).
    brush->setPosition({10, 10});
    cover->drawNodeAt(*brush, {});

    cover->setAnchorPoint({0, 0});
    cover->setPosition({300, 300});
    scene->addChild(cover);
    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {310, 310}), Color4(0, 0, 0)) << "scratched through";
    EXPECT_EQ(pixelAt(shot, {330, 330}), Color4(200, 0, 0));
}

TEST_F(Pictures, ARadialProgressSweepsClockwiseFromTwelve)
{
    writePicture("ring.png", 100, 100, {255, 255, 0});
    auto* ring = create<ProgressTimer>(create<Sprite>("ring.png"));
    ring->setPosition({500, 300});
    scene->addChild(ring);
    ring->runAction(progressFromTo(1, 0, 50));
    harness.run(1);
    EXPECT_EQ(ring->percentage(), 50);

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {530, 340}), Color4(255, 255, 0)) << "upper right is swept";
    EXPECT_EQ(pixelAt(shot, {530, 260}), Color4(255, 255, 0)) << "lower right is swept";
    EXPECT_EQ(pixelAt(shot, {470, 340}), Color4(0, 0, 0)) << "the left half is not";
    EXPECT_EQ(pixelAt(shot, {470, 260}), Color4(0, 0, 0));
}

TEST_F(Pictures, AStreakLeavesATrailThatFades)
{
    writePicture("spark.png", 8, 8, {255, 255, 255});
    auto* streak = create<MotionStreak>(0.5f, 3, 10, colors::White, "spark.png");
    scene->addChild(streak);
    for (int step = 0; step < 10; ++step)
    {
        // Every frame sees a new position, so ten steps leave ten points.
        streak->setPosition({100.0f + 10 * step, 100});
        harness.frame();
    }
    EXPECT_EQ(streak->pointCount(), 10u);
    EXPECT_NE(pixelAt(harness.shot(), {150, 100}), Color4(0, 0, 0));
    harness.run(1);
    EXPECT_EQ(streak->pointCount(), 1u) << "only the head stays once the trail has faded";
}

}
