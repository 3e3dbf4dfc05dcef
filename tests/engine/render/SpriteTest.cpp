/*
 * Checks where a sprite puts its picture and in which colours, by comparing pixels inside and just
 * outside its expected edges. Each test writes its own picture, adds a sprite to the scene and
 * takes one shot. Together they cover the anchor, the sliced stretching, the inherited opacity and
 * the texture rectangle.
 */
#include "EngineTest.h"

#include "stage/Sprite.h"

namespace
{

using namespace stage;

using Sprites = EngineTest;

TEST_F(Sprites, DrawAtTheirAnchorInDesignUnitsFromTheLowerLeft)
{
    writePicture("red.png", 40, 20, {255, 0, 0});
    Sprite* sprite = create<Sprite>("red.png");
    // A 40 by 20 picture centred here covers 80 to 120 and 90 to 110, so the last two points
    // checked lie 5 units outside it.
    sprite->setPosition({100, 100});
    scene->addChild(sprite);

    const Image shot = harness.shot();
    ASSERT_EQ(shot.width, 1136);
    EXPECT_EQ(pixelAt(shot, {85, 95}), Color4(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, {115, 105}), Color4(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, {125, 100}), Color4(0, 0, 0));
    EXPECT_EQ(pixelAt(shot, {100, 115}), Color4(0, 0, 0));
}

TEST_F(Sprites, TakeTheirSizeInUnitsFromThePictureListAndStretchByNineSlices)
{
    // 8 pixels a unit: a blue border around a green middle, inside a 1-unit bleed of red.
    Image image{48, 48, {}};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
        {
            // 48 pixels are 6 units: the size of 4 and a bleed of 1 on either side.
            const bool bleed = x < 8 || y < 8 || x >= 40 || y >= 40;
            // A slice of 1.5 units is 12 pixels, counted from inside the bleed: 8 + 12 = 20 is
            // where the middle begins.
            const bool middle = x >= 20 && x < 28 && y >= 20 && y < 28;
            const Color4 c = bleed ? Color4(255, 0, 0) : middle ? Color4(0, 255, 0) : Color4(0, 0, 255);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    writeImage("panel.png", image);
    writeFile("pictures.json", R"({ "panel.png": { "size": [4, 4], "bleed": 1, "slice": [1.5, 1.5, 1.5, 1.5] } })");

    Sprite* panel = create<Sprite>("panel.png");
    EXPECT_EQ(panel->contentSize(), Size(4, 4));
    panel->setAnchorPoint({0, 0});
    panel->setPosition({100, 100});
    // The left slice still takes 1.5 units, from 100 to 101.5, and the middle fills the width up
    // to 298.5.
    panel->setContentSize({200, 100});
    scene->addChild(panel);

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {200, 150}), Color4(0, 255, 0)) << "the middle stretches";
    EXPECT_EQ(pixelAt(shot, {100.5f, 150}), Color4(0, 0, 255)) << "the left slice keeps its width";
    EXPECT_EQ(pixelAt(shot, {120, 150}), Color4(0, 255, 0));
    EXPECT_EQ(pixelAt(shot, {99.5f, 150}), Color4(255, 0, 0)) << "the bleed lies outside the size";
    EXPECT_EQ(pixelAt(shot, {97, 150}), Color4(0, 0, 0));
}

TEST_F(Sprites, TakeTheirAncestorsOpacityButNotTheirColour)
{
    writePicture("white.png", 20, 20, {255, 255, 255});
    Node* parent = create<Node>();
    parent->setOpacity(128);
    // Were the colour handed down, the plain child would come out red and the blue one black.
    parent->setColor({255, 0, 0});
    Sprite* tinted = create<Sprite>("white.png");
    tinted->setColor({0, 0, 255});
    tinted->setPosition({50, 50});
    Sprite* plain = create<Sprite>("white.png");
    plain->setPosition({100, 50});
    parent->addChild(tinted);
    parent->addChild(plain);
    scene->addChild(parent);

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {50, 50}), Color4(0, 0, 128));
    EXPECT_EQ(pixelAt(shot, {100, 50}), Color4(128, 128, 128));
}

TEST_F(Sprites, ShowOnlyTheirTextureRectangle)
{
    // Red on the left half, blue on the right.
    Image image{40, 20, {}};
    for (int i = 0; i < 40 * 20; ++i)
    {
        const Color4 c = i % 40 < 20 ? Color4(255, 0, 0) : Color4(0, 0, 255);
        image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
    writeImage("halves.png", image);
    Sprite* right = create<Sprite>("halves.png");
    // The rectangle is in pixels of the picture. Drawn 20 wide around x = 200, it ends at 210.
    right->setTextureRect({{20, 0}, {20, 20}});
    EXPECT_EQ(right->contentSize(), Size(20, 20));
    right->setPosition({200, 200});
    scene->addChild(right);

    const Image shot = harness.shot();
    EXPECT_EQ(pixelAt(shot, {192, 200}), Color4(0, 0, 255));
    EXPECT_EQ(pixelAt(shot, {208, 200}), Color4(0, 0, 255));
    EXPECT_EQ(pixelAt(shot, {212, 200}), Color4(0, 0, 0));
}

}
