/*
 * Checks how the renderer gathers drawings into submissions without changing what is seen. The
 * fixture writes small pictures that can share a page and one that cannot, and its helpers place
 * squares and texts in the scene. A test counts the submissions of one shot, compares pixels where
 * drawings overlap, or does both. The order in which children are added matters, as later ones
 * have to lie over earlier ones.
 */
#include "EngineTest.h"

#include "stage/Label.h"
#include "stage/Renderer.h"
#include "stage/Sprite.h"
#include "stage/Widget.h"

namespace
{

using namespace stage;

class Batching : public EngineTest
{
protected:
    Batching()
    {
        writePicture("red.png", 8, 8, {255, 0, 0});
        writePicture("green.png", 8, 8, {0, 255, 0});
        writePicture("gray.png", 8, 8, {128, 128, 128});
        writePicture("white.png", 8, 8, {255, 255, 255});
        // Too large to share a page.
        writePicture("blue.png", 300, 200, {0, 0, 255});
    }

    Sprite* square(std::string_view picture, Vec2 at, float side)
    {
        Sprite* sprite = create<Sprite>(picture);
        sprite->setContentSize({side, side});
        // Keeps the picture whole when it is drawn at another size than its own 8 by 8 pixels.
        sprite->setStretches(false);
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }

    Label* text(std::string_view shown, Vec2 at)
    {
        auto* label = create<Label>();
        label->setText(shown);
        label->setPosition(at);
        scene->addChild(label);
        return label;
    }

    std::size_t submissionsOfAShot(Image* shot = nullptr)
    {
        // The counter runs on from shot to shot, so the cost of one is the difference around it.
        const std::size_t before = Director::instance().renderer()->submissions();
        const Image taken = harness.shot();
        if (shot)
            *shot = taken;
        return Director::instance().renderer()->submissions() - before;
    }
};

TEST_F(Batching, DrawingsApartShareASubmissionAndOverlappingOnesKeepTheirOrder)
{
    square("red.png", {100, 100}, 40);
    square("blue.png", {300, 100}, 40);
    square("green.png", {500, 100}, 40);
    Image shot;
    EXPECT_EQ(submissionsOfAShot(&shot), 2u) << "the red and green pictures share a page and touch nothing between";
    EXPECT_EQ(pixelAt(shot, {100, 100}), Color4(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, {300, 100}), Color4(0, 0, 255));
    EXPECT_EQ(pixelAt(shot, {500, 100}), Color4(0, 255, 0));

    // Green from red's page over blue, which lies over red.
    scene->removeAllChildren(true);
    // The squares span 80 to 120, 110 to 150 and 140 to 180. Joining green with red would put it
    // under blue, and x = 145 would show blue.
    square("red.png", {100, 300}, 40);
    square("blue.png", {130, 300}, 40);
    square("green.png", {160, 300}, 40);
    EXPECT_EQ(submissionsOfAShot(&shot), 3u);
    EXPECT_EQ(pixelAt(shot, {90, 300}), Color4(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, {125, 300}), Color4(0, 0, 255));
    EXPECT_EQ(pixelAt(shot, {145, 300}), Color4(0, 255, 0));
}

TEST_F(Batching, ATextDrawnForTheFirstTimeLeavesTheFramesBatchesWhole)
{
    text("Fold", {100, 100});
    text("Call 200", {300, 100});
    // This shot gives the first two texts their pictures, so in the next one only the third is
    // new.
    submissionsOfAShot();
    // Drawn after the others from their page, its picture goes to a new place there, which nothing drawn reads.
    text("Raise", {500, 100});
    Image first, again;
    const std::size_t submitted = submissionsOfAShot(&first);
    // Asks for the unchanged scene to be drawn again, so that both counts stand for a full
    // drawing.
    Director::instance().setNeedsRedraw();
    EXPECT_EQ(submitted, submissionsOfAShot(&again));
    EXPECT_EQ(submitted, 1u);
    EXPECT_TRUE(first.pixels == again.pixels);
}

TEST_F(Batching, KeepsTheOrderAcrossBlendModes)
{
    // Gray, gray added over it, then gray over the sum again.
    square("gray.png", {100, 100}, 40);
    // Where it meets the first square, from 100 to 120, 128 + 128 is held at 255. From 120 to 140
    // the third, opaque square replaces the sum with 128.
    square("gray.png", {120, 100}, 40)->setBlend(Blend::Additive);
    square("gray.png", {140, 100}, 40);
    Image shot;
    EXPECT_EQ(submissionsOfAShot(&shot), 3u);
    EXPECT_EQ(pixelAt(shot, {90, 100}), Color4(128, 128, 128));
    EXPECT_EQ(pixelAt(shot, {110, 100}), Color4(255, 255, 255));
    EXPECT_EQ(pixelAt(shot, {130, 100}), Color4(128, 128, 128)) << "the last gray lies over the sum";
}

TEST_F(Batching, KeepsTheOrderAcrossTargets)
{
    square("red.png", {100, 300}, 40);
    // A clipping widget over the red square's right side draws its children into a target of its own.
    Widget* clip = create<Widget>();
    clip->setAnchorPoint({0, 0});
    clip->setPosition({100, 290});
    clip->setContentSize({60, 40});
    clip->setClipsChildren(true);
    scene->addChild(clip);
    Sprite* inside = create<Sprite>("green.png");
    inside->setContentSize({40, 40});
    inside->setStretches(false);
    // The green square reaches from 130 to 170 on the screen, while the widget ends at 160: x =
    // 165 would be green without the clipping.
    inside->setPosition({50, 20});
    clip->addChild(inside);
    square("white.png", {150, 300}, 20)->setColor({0, 0, 255});

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {90, 300}), Color4(255, 0, 0)) << "drawn on the screen before the target";
    EXPECT_EQ(pixelAt(shot, {135, 320}), Color4(0, 255, 0));
    EXPECT_EQ(pixelAt(shot, {165, 320}), Color4(0, 0, 0)) << "cut at the widget's edge";
    EXPECT_EQ(pixelAt(shot, {150, 300}), Color4(0, 0, 255)) << "drawn after the target, over it";
}

}

namespace
{

using namespace stage;

TEST_F(Batching, LeavesOutWhatLiesOffTheTarget)
{
    square("red.png", {-100, 100}, 40);
    // A clipping widget slid off the screen, as a closed panel is, makes no target for its children.
    Widget* clip = create<Widget>();
    clip->setContentSize({60, 40});
    clip->setClipsChildren(true);
    clip->setPosition({1300, 300});
    clip->addChild(create<Sprite>("green.png"));
    scene->addChild(clip);
    // With a side of 41 it begins at 1135.5, half a unit inside the width of 1136. A side of 40
    // would begin right at the edge and leave nothing to draw.
    square("green.png", {1156, 100}, 41);
    EXPECT_EQ(submissionsOfAShot(), 1u) << "only the square that reaches into the screen";
}

}
