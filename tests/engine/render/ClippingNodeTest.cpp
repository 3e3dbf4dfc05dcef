/*
 * Draws a white cover through a clipping node and reads single pixels back to check what the
 * stencil's alpha lets through. The tests build their scene with one helper, which adds the node
 * to the scene and returns it, and then take a shot. They differ in inversion and threshold, and
 * one adds to the stencil after the node is in the scene.
 */
#include "EngineTest.h"

#include "stage/ClippingNode.h"
#include "stage/Layer.h"
#include "stage/Sprite.h"

namespace
{

using namespace stage;

struct Clipping : EngineTest
{
    /// A 40 x 40 cover of white with, as its stencil, a hole whose left half is faint and right half solid.
    ClippingNode* coverWithHole(bool inverted, float threshold)
    {
        Image hole{20, 20, {}};
        // Alpha 10 of 255 is about 0.039, so a threshold of 0.05 rejects the left half and 0.01
        // lets it pass.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                hole.pixels.insert(hole.pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(x < 10 ? 10 : 255)});
        writeImage("hole.png", hole);
        Node* stencil = create<Node>();
        Sprite* brush = create<Sprite>("hole.png");
        // With the node at (100, 100), the hole covers 110 to 130 on both axes and is solid from x
        // = 120.
        brush->setPosition({20, 20});
        stencil->addChild(brush);

        auto* clip = create<ClippingNode>(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->setPosition({100, 100});
        clip->addChild(create<ColorLayer>(Color4{255, 255, 255}, Size{40, 40}));
        scene->addChild(clip);
        return clip;
    }
};

TEST_F(Clipping, AnInvertedStencilCutsHolesWhereItsAlphaPassesTheThreshold)
{
    coverWithHole(true, 0.05f);
    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {105, 120}), Color4(255, 255, 255)) << "outside the hole the cover shows";
    EXPECT_EQ(pixelAt(shot, {125, 120}), Color4(0, 0, 0)) << "where the hole is solid, nothing";
    EXPECT_EQ(pixelAt(shot, {115, 120}), Color4(255, 255, 255)) << "a faint part is below the threshold";
}

TEST_F(Clipping, APlainStencilShowsOnlyWhereItIs)
{
    coverWithHole(false, 0.01f);
    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {105, 120}), Color4(0, 0, 0));
    EXPECT_EQ(pixelAt(shot, {125, 120}), Color4(255, 255, 255));
    EXPECT_EQ(pixelAt(shot, {115, 120}), Color4(255, 255, 255)) << "the faint part passes a lower threshold";
}

TEST_F(Clipping, HolesAddedLaterShowInTheNextDrawing)
{
    ClippingNode* clip = coverWithHole(true, 0.05f);
    Sprite* second = create<Sprite>("hole.png");
    // This hole spans x 120 to 140 and y 95 to 115, solid from 130, so (135, 102) lies in it.
    second->setPosition({30, 5});
    clip->stencil()->addChild(second);
    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {135, 102}), Color4(0, 0, 0));
    EXPECT_EQ(pixelAt(shot, {105, 102}), Color4(255, 255, 255));
}

}
