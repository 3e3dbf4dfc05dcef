/*
 * Checks a row of cards that slides under a viewport, the card on the centre line being the
 * largest. The fixture puts a CoverView in the dialog layer and notes each index its stop listener
 * reports. Tests add cards, swipe or move the row directly, then compare the cards' places, scales
 * and order with values worked out from Distance and ScaleStep.
 */
#include "UILayer/Common/CoverView.h"
#include "Classes/UILayer/GameScreen.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Director.h>
#include <stage/Layer.h>

namespace
{

struct Carousel : GameScreen
{
    static constexpr float Distance = 160;
    static constexpr float ScaleStep = 0.3f;

    Carousel()
    {
        launch();
        // Whatever the screen below has stays out of reach.
        ViewRecipe::addTapCatcher(*ui().getDialogLayer(), 0, 0, {});
        cover = CoverView::create(box, {2000, 300}, Distance, ScaleStep);
        ui().getDialogLayer()->addChild(cover);
        cover->setStopListener([this](std::int32_t index) { stops.push_back(index); });
    }

    void addCards(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* card = stage::create<stage::ColorLayer>(stage::Color4(200, 60, 60, 255), stage::Size{80, 120});
            // With its own anchor in force and set to the middle, a card's position is that of its
            // centre, which is also what screenX() measures.
            card->setIgnoresAnchorForPosition(false);
            card->setAnchorPoint({0.5f, 0.5f});
            cards.push_back(card);
            cover->addCard(card);
        }
    }

    /// A stroke through the middle of the viewport, then time for the row to settle.
    void swipe(float by)
    {
        // The stroke is centred on x 568, so it stays within the viewport: by = -210 goes from x
        // 673 to 463.
        harness.drag({568 - by / 2, 320}, {568 + by / 2, 320});
        harness.run(0.4);
    }

    /// Where a card stands on the screen, across.
    float screenX(int index) const { return cards[index]->convertToWorldSpace(cards[index]->anchorInPoints()).x; }

    // A viewport of 800 by 300 units in the middle of the screen; its centre line is at x 568.
    const stage::Rect box{{168, 170}, {800, 300}};
    CoverView* cover = nullptr;
    std::vector<stage::Node*> cards;
    std::vector<std::int32_t> stops;
};

TEST_F(Carousel, TheFirstCardIsTheLargestAndEachFurtherOneStandsFartherAndSmaller)
{
    addCards(3);
    EXPECT_EQ(cover->getCardNum(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Positions count from the viewport's left edge at x 168, so card 0 at 400 stands at 568
        // on the screen. The cards follow at 560 and 720.
        EXPECT_FLOAT_EQ(cards[i]->position().x, 400 + Distance * i);
        // Half the viewport's height less half the card's: 150 - 60 = 90.
        EXPECT_FLOAT_EQ(cards[i]->position().y, 150 - 60);
        // Scales of 1.6, 1.3 and 1.0 for the three cards.
        EXPECT_FLOAT_EQ(cards[i]->scale(), 1.6f - ScaleStep * i);
    }
    EXPECT_GT(cards[0]->zOrder(), cards[1]->zOrder());
    // The first card starts on the centre line, which is the viewport's middle.
    EXPECT_FLOAT_EQ(screenX(0), 568);
    EXPECT_EQ(cover->getCurCardIndex(), 0);
}

TEST_F(Carousel, AReleaseSettlesTheNearestCardOnTheCentreLine)
{
    addCards(4);
    // Somewhat more than one card to the left: the second card is nearest.
    swipe(-(Distance + 50));
    EXPECT_FLOAT_EQ(screenX(1), 568);
    EXPECT_FLOAT_EQ(cards[1]->scale(), 1.6f);
    EXPECT_NEAR(cards[0]->scale(), 1.6f - ScaleStep, 1e-4);
    EXPECT_GT(cards[1]->zOrder(), cards[0]->zOrder());
    EXPECT_GT(cards[1]->zOrder(), cards[2]->zOrder());
    EXPECT_THAT(stops, testing::ElementsAre(1));
    EXPECT_EQ(cover->getCurCardIndex(), 1);

    // Card 0 stands 160 left of the centre line; a stroke of 120 to the right brings it within 40
    // and takes card 1 120 away, so card 0 wins.
    swipe(Distance - 40);
    EXPECT_FLOAT_EQ(screenX(0), 568);
    EXPECT_THAT(stops, testing::ElementsAre(1, 0));
}

TEST_F(Carousel, TheIndexStaysAmongTheCardsHoweverFarTheRowGoes)
{
    addCards(3);
    cover->setCentreX(-5000);
    EXPECT_EQ(cover->getCurCardIndex(), 0);
    cover->setCentreX(5000);
    EXPECT_EQ(cover->getCurCardIndex(), 2);
}

TEST_F(Carousel, ADragOutsideTheViewportMovesNothingButIsStillHeard)
{
    addCards(3);
    int drags = 0;
    cover->setDragListener([&](CoverView&, const stage::Touch&) { ++drags; });
    // At y 600 the stroke runs above the viewport, which ends at y 470.
    harness.drag({300, 600}, {100, 600});
    EXPECT_GT(drags, 0);
    EXPECT_FLOAT_EQ(screenX(0), 568);
    EXPECT_FLOAT_EQ(cards[0]->scale(), 1.6f);
}

TEST_F(Carousel, WithoutCardsTheRowStillGlidesByTheWindowHeight)
{
    swipe(0);
    // The stop listener is told index 0 even though no card has that index.
    EXPECT_THAT(stops, testing::ElementsAre(0));
    EXPECT_EQ(cover->getCurCardIndex(), 0);
    // The scroll layer's origin measured from the viewport's left edge, which is how far the row
    // has glided.
    const float moved = cover->getscrollLayer()->convertToWorldSpace({0, 0}).x - box.origin.x;
    EXPECT_FLOAT_EQ(moved, stage::Director::instance().windowSize().height);
}

TEST_F(Carousel, RearrangedCardsTakeTheirScaleFromTheirDistance)
{
    addCards(3);
    // Card 0 goes to 408 and card 1 to 568. Card 1 is then 168 from the middle at 400, so its
    // scale is 1.6 - 168 / 160 * 0.3 = 1.285.
    cover->setOffsetPosition({568 - Distance, 150});
    EXPECT_FLOAT_EQ(cards[1]->position().x, 568);
    EXPECT_FLOAT_EQ(cards[1]->scale(), 1.6f - (568.0f - 400) / Distance * ScaleStep);
    cover->resetCardArray();
    EXPECT_EQ(cards[0]->parent(), cover->getscrollLayer());
    swipe(-Distance);
    // This position is within the scroll layer, so the swipe leaves it at 408.
    EXPECT_FLOAT_EQ(cards[0]->position().x, 568 - Distance);
}

}
