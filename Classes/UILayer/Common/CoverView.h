// A carousel of cards in a row inside a clipped viewport. A drag moves the row; each card grows the nearer it stands
// to the viewport's centre line and is drawn over the farther ones, and on release the row glides until the nearest
// card stands on that line.
#pragma once

#include <stage/Geometry.h>
#include <stage/Node.h>
#include <stage/TouchDispatcher.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace stage
{
class ScrollView;
}

class CoverView : public stage::Node, public stage::TouchListener
{
public:
    using DragListener = std::function<void(CoverView&, const stage::Touch&)>;
    using StopListener = std::function<void(std::int32_t index)>;

    /// A card's scale on the centre line.
    static constexpr float FullScale = 1.6f;
    /// The depth of a card on the centre line; farther cards lie lower.
    static constexpr int TopDepth = 1000;

    /// A new carousel, autoreleased for its parent to hold; null if it cannot be made.
    static CoverView* create(stage::Rect box, stage::Size layerSize, float disDistance, float disScale);
    ~CoverView() override;

    bool init(stage::Rect box, stage::Size layerSize, float disDistance, float disScale);
    void initData();

    void addCard(stage::Node* card);
    void addCard(stage::Node* card, int z);
    void addCard(stage::Node* card, int z, int tag);
    /// Places the first card here and the others in a row after it.
    void setOffsetPosition(stage::Vec2 position);
    stage::Vec2 getOffsetPosition() const { return offsetPosition; }
    /// The card on or nearest after the centre line, from 0 to the card count less one; 0 without cards.
    std::int32_t getCurCardIndex() const;
    /// Forgets the cards without taking them off the row.
    void resetCardArray();
    void cardViewEnd_callBack(stage::Node* node);

    /// Runs on every step of a drag, inside the viewport or not.
    void setDragListener(DragListener listener) { m_dragListener = std::move(listener); }
    /// Runs with the current card's index when the row has stopped.
    void setStopListener(StopListener listener) { m_stopListener = std::move(listener); }
    /// Where distances are measured from, across the viewport; its middle unless set.
    void setCentreX(float x) { m_fCentreX = x; }

    stage::Vec2 getSwPosition() const { return swPosition; }
    void setSwPosition(stage::Vec2 position) { swPosition = position; }
    stage::Size getSwSize() const { return swSize; }
    void setSwSize(stage::Size size) { swSize = size; }
    stage::Size getSlSize() const { return slSize; }
    void setSlSize(stage::Size size) { slSize = size; }
    float getDisDistance() const { return disDistance; }
    void setDisDistance(float distance) { disDistance = distance; }
    float getDisScale() const { return disScale; }
    void setDisScale(float scale) { disScale = scale; }
    stage::Rect getSwBox() const { return swBox; }
    void setSwBox(stage::Rect box) { swBox = box; }
    stage::Node* getscrollLayer() const { return scrollLayer; }
    void setscrollLayer(stage::Node* layer) { scrollLayer = layer; }
    std::int32_t getCardNum() const { return cardNum; }
    void setCardNum(std::int32_t count) { cardNum = count; }

    // What the scroll view tells its delegate; the carousel moves the row itself.
    void scrollViewDidScroll(stage::ScrollView&) {}
    void scrollViewDidZoom(stage::ScrollView&) {}

    void onEnter() override;
    void onExit() override;

    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;

private:
    void adjustScrollView(stage::Vec2 moved);
    void adjustCardScale(stage::Vec2 moved);
    void adjusetEndScrollView();
    /// How far the row has moved from where it began.
    float contentOffsetX() const;
    /// The signed distance from a card to the centre line.
    float gapOf(const stage::Node& card) const;
    /// The scale and depth of a card at that distance from the centre line.
    float scaleAt(float distance) const;
    static int depthAt(float distance);

    stage::Vec2 swPosition;
    stage::Size swSize;
    stage::Size slSize;
    float disDistance = 0;
    float disScale = 0;
    stage::Rect swBox;
    stage::Node* scrollLayer = nullptr;
    std::int32_t cardNum = 0;
    stage::Vec2 offsetPosition;
    stage::Size m_windowSize;
    std::vector<stage::Ref<stage::Node>> m_cards;
    stage::ScrollView* m_pScrollView = nullptr;
    float m_fCentreX = 0;
    DragListener m_dragListener;
    StopListener m_stopListener;
};
