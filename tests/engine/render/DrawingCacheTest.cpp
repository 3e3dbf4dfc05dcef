#include "EngineTest.h"

#include "stage/ClippingNode.h"
#include "stage/DrawingCache.h"
#include "stage/Label.h"
#include "stage/Sprite.h"

#include <functional>

namespace
{

using namespace stage;

/// A small table: an opaque felt, a translucent pane and a chip, a seat over the chip, light added over the seat, and
/// a text.
struct Table
{
    Sprite* felt;
    Sprite* pane;
    Sprite* chip;
    Sprite* seat;
    Sprite* light;
    Sprite* card;
    Label* label;
};

class Kept : public EngineTest
{
protected:
    Kept()
    {
        writePicture("felt.png", 64, 64, {20, 90, 40});
        writePicture("pane.png", 8, 8, {0, 0, 255, 128});
        writePicture("chip.png", 8, 8, {230, 200, 0});
        writePicture("seat.png", 8, 8, {120, 60, 20, 200});
        writePicture("light.png", 8, 8, {60, 60, 60, 160});
        writePicture("other.png", 8, 8, {250, 250, 250});
        const std::vector<std::uint8_t> red{255, 0, 0, 255};
        face = Texture::fromPixels(1, 1, red, 4, PixelFormat::Rgba);
        cache = create<DrawingCache>();
        plain = create<Node>();
        scene->addChild(cache);
        scene->addChild(plain);
        cached = build(*cache);
        direct = build(*plain);
    }

    Table build(Node& parent)
    {
        const auto add = [&](Sprite* sprite, Vec2 at, Size size) {
            sprite->setStretches(false);
            sprite->setContentSize(size);
            sprite->setPosition(at);
            parent.addChild(sprite);
            return sprite;
        };
        Table table{};
        table.felt = add(create<Sprite>("felt.png"), {568, 320}, {1000, 560});
        table.pane = add(create<Sprite>("pane.png"), {300, 300}, {200, 120});
        table.chip = add(create<Sprite>("chip.png"), {500, 300}, {40, 40});
        table.seat = add(create<Sprite>("seat.png"), {520, 310}, {100, 60});
        table.light = add(create<Sprite>("light.png"), {540, 320}, {60, 60});
        table.light->setBlend(Blend::Additive);
        table.card = add(create<Sprite>(face), {800, 200}, {50, 70});
        table.label = create<Label>();
        table.label->setText("Pot 1,200");
        table.label->setPosition({800, 450});
        parent.addChild(table.label);
        return table;
    }

    Image shotOf(Node& shown)
    {
        cache->setVisible(&shown == cache.get());
        plain->setVisible(&shown == plain.get());
        return harness.shot();
    }

    /// Frames enough for what stands still to be drawn from the picture.
    void settle()
    {
        for (int frame = 0; frame < 10; ++frame)
            shotOf(*cache);
    }

    void expectAsDrawnDirectly(std::string_view what)
    {
        const Image kept = shotOf(*cache);
        const Image drawn = shotOf(*plain);
        ASSERT_EQ(kept.pixels.size(), drawn.pixels.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.pixels.size(); i += 4)
            differing += std::memcmp(&kept.pixels[i], &drawn.pixels[i], 4) != 0 ? 1 : 0;
        EXPECT_EQ(differing, 0u) << what;
    }

    Ref<Texture> face;
    Ref<DrawingCache> cache;
    Ref<Node> plain;
    Table cached{}, direct{};
};

TEST_F(Kept, DrawsWhatStandsStillFromOnePictureWithTheSamePixels)
{
    settle();
    EXPECT_EQ(cache->pictured(), 7u) << "every drawing of the table";
    const std::size_t before = Director::instance().renderer()->submissions();
    shotOf(*cache);
    EXPECT_EQ(Director::instance().renderer()->submissions() - before, 1u);
    expectAsDrawnDirectly("still");
}

TEST_F(Kept, KeepsThePixelsOfATableLyingBetweenWholePixels)
{
    for (Node* table : {static_cast<Node*>(cache.get()), plain.get()})
        table->setPosition({0.4f, 0.7f});
    settle();
    EXPECT_EQ(cache->pictured(), 7u);
    expectAsDrawnDirectly("between whole pixels");
}

TEST_F(Kept, DrawsAgainWhatChanged)
{
    const std::vector<std::uint8_t> green{0, 255, 0, 255};
    const std::pair<const char*, std::function<void(Table&)>> changes[] = {
        {"a picture moves", [](Table& t) { t.card->setPosition({810, 205}); }},
        {"a picture turns", [](Table& t) { t.card->setRotation(10); }},
        {"a colour", [](Table& t) { t.pane->setColor({255, 128, 128}); }},
        {"an opacity", [](Table& t) { t.seat->setOpacity(100); }},
        {"a text", [](Table& t) { t.label->setText("Pot 2,400"); }},
        {"a picture's pixels", [&](Table&) { face->update(green, 4, PixelFormat::Rgba); }},
        {"another picture", [](Table& t) { t.card->setPicture("other.png"); }},
        {"gone", [](Table& t) { t.pane->setVisible(false); }},
        {"back", [](Table& t) { t.pane->setVisible(true); }},
    };
    for (const auto& [what, change] : changes)
    {
        settle();
        ASSERT_GT(cache->pictured(), 0u) << what;
        change(cached);
        change(direct);
        expectAsDrawnDirectly(what);
        settle();
        expectAsDrawnDirectly(what);
    }
}

TEST_F(Kept, WhatMovesUnderStillPicturesStaysUnderThem)
{
    settle();
    // The chip slides under the seat and the light added over it, which stand still.
    for (int frame = 0; frame < 12; ++frame)
    {
        const Vec2 at{470.0f + static_cast<float>(frame) * 7, 300};
        cached.chip->setPosition(at);
        direct.chip->setPosition(at);
        expectAsDrawnDirectly("frame " + std::to_string(frame));
    }
    EXPECT_GT(cache->pictured(), 0u) << "the felt and the pane do not meet the chip";
}

TEST_F(Kept, ClippedPartsAreDrawnInTurn)
{
    // Two clipping nodes, each drawing into the same scratch picture in turn: the first one's drawing from it has to
    // be handed over before the second draws into it.
    for (Node* parent : {static_cast<Node*>(cache.get()), plain.get()})
        for (const auto& [picture, x] : {std::pair{"chip.png", 200.0f}, std::pair{"other.png", 700.0f}})
        {
            Sprite* stencil = create<Sprite>("pane.png");
            stencil->setStretches(false);
            stencil->setContentSize({60, 60});
            stencil->setPosition({x, 500});
            auto* clip = create<ClippingNode>(stencil);
            Sprite* inside = create<Sprite>(picture);
            inside->setStretches(false);
            inside->setContentSize({80, 80});
            inside->setPosition({x + 20, 500});
            clip->addChild(inside);
            parent->addChild(clip);
        }
    settle();
    expectAsDrawnDirectly("clipped");
}

TEST_F(Kept, FollowsTheScreenToOtherSizes)
{
    // The design stretched over the window as it grows and shrinks: the picture of the table at other pixel sizes,
    // smaller, then larger than the screen, then as it was. The scales put the pictures' edges on no pixel's centre,
    // which a target and the screen, upside down to each other, would give to different rows.
    struct Restore
    {
        ~Restore() { Director::instance().setDesignSize(Director::DefaultDesignSize); }
    } restore;
    for (const float scale : {1.4f, 0.5f, 1.0f})
    {
        settle();
        Director::instance().setDesignSize(Director::DefaultDesignSize * scale);
        expectAsDrawnDirectly("changed to " + std::to_string(scale));
        settle();
        EXPECT_GT(cache->pictured(), 0u);
        expectAsDrawnDirectly("settled at " + std::to_string(scale));
    }
}

TEST_F(Kept, DrawsAgainAfterALostContext)
{
    settle();
    TextureCache::instance().reloadAll();
    expectAsDrawnDirectly("after the context came back");
    settle();
    expectAsDrawnDirectly("settled again");
    EXPECT_GT(cache->pictured(), 0u);
}

}
