/*
 * Draws one screen of layers, chips, a progress ring, a clipped cover, a flipping card and a
 * streak, and saves it as a picture. The scene is built first, then frames run so that the flip
 * and the trail advance, and the shot comes last. Two pixels are compared, on the background and
 * on the card; the rest is for the eye.
 */
#include "EngineTest.h"

#include "stage/Action.h"
#include "stage/ClippingNode.h"
#include "stage/Layer.h"
#include "stage/MotionStreak.h"
#include "stage/ProgressTimer.h"
#include "stage/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace
{

using namespace stage;

using Shots = EngineTest;

/// A round, soft-edged picture: a chip or a hole.
Image disc(int size, Color4 colour)
{
    Image image{size, size, {}};
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Measures from the pixel's centre, hence the half, which keeps the disc symmetric for
            // an even size.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // Alpha falls from full to nothing over the last pixel of the radius: with r = 32, a
            // distance of 31.5 gives 127 and anything from 32 on gives 0.
            const auto alpha = static_cast<std::uint8_t>(255 * std::clamp(r - d, 0.0f, 1.0f));
            image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, alpha});
        }
    return image;
}

// One screen with every kind of drawing, written where TAVO_SHOTS names (or beside the test's assets) to be looked at.
TEST_F(Shots, EveryKindOfDrawingInOneScreen)
{
    writeImage("chip.png", disc(64, {251, 216, 122}));
    writeImage("hole.png", disc(40, {255, 255, 255}));
    writePicture("ring.png", 96, 96, {53, 191, 131});
    writePicture("card.png", 50, 70, {244, 241, 232});

    scene->addChild(create<ColorLayer>(Color4{27, 50, 71}));
    auto* panel = create<ColorLayer>(Color4{29, 46, 64}, Size{500, 300});
    panel->setPosition({80, 170});
    scene->addChild(panel);

    for (int i = 0; i < 5; ++i)
    {
        Sprite* chip = create<Sprite>("chip.png");
        chip->setPosition({160.0f + 80 * i, 400});
        chip->setScale(0.6f + 0.1f * static_cast<float>(i));
        // Runs from 120 to 240 over the five chips, which stays within a byte.
        chip->setOpacity(static_cast<std::uint8_t>(120 + 30 * i));
        scene->addChild(chip);
    }

    auto* ring = create<ProgressTimer>(create<Sprite>("ring.png"));
    ring->setPosition({750, 450});
    ring->setPercentage(70);
    scene->addChild(ring);

    Node* stencil = create<Node>();
    for (int i = 0; i < 6; ++i)
    {
        Sprite* hole = create<Sprite>("hole.png");
        // Odd holes stand 10 units higher. Spaced 28 apart and 40 wide, neighbours overlap in the
        // stencil.
        hole->setPosition({30.0f + 28 * i, 60.0f + 10 * static_cast<float>(i % 2)});
        stencil->addChild(hole);
    }
    auto* cover = create<ClippingNode>(stencil);
    cover->setInverted(true);
    cover->setAlphaThreshold(0.05f);
    cover->setPosition({650, 150});
    cover->addChild(create<ColorLayer>(Color4{200, 200, 210}, Size{220, 120}));
    scene->addChild(cover);

    Sprite* card = create<Sprite>("card.png");
    card->setPosition({950, 450});
    scene->addChild(card);
    card->runAction(flip(0.3f, 0, 180));

    auto* streak = create<MotionStreak>(0.5f, 3, 10, colors::White, "hole.png");
    scene->addChild(streak);
    for (int step = 0; step < 12; ++step)
    {
        streak->setPosition({150.0f + 25 * step, 250.0f + 30 * std::sin(static_cast<float>(step) / 2)});
        harness.frame();
    }
    // As long as the flip itself, so the card has finished turning before the shot.
    harness.run(0.3);

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {10, 10}), Color4(27, 50, 71));
    EXPECT_EQ(pixelAt(shot, {950, 450}), Color4(244, 241, 232)) << "the card ends face on";
    const char* folder = std::getenv("TAVO_SHOTS");
    EXPECT_TRUE(shot.savePng(((folder ? std::filesystem::path(folder) : assets) / "engine.png").string()));
}

}
