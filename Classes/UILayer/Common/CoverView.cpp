/*
 * Keeps one movable quantity, the x position of the scroll view's inner node, and works out the
 * scale and depth of the cards afresh from it, so a drag adds up no error in them. A touch passes
 * from touchMoved to adjustScrollView and then adjustCardScale; a release goes to
 * adjusetEndScrollView, whose glide ends in cardViewEnd_callBack and the stop listener. The row's
 * nodes are built by initData and dropped by onExit, after which adding cards and dragging do
 * nothing.
 */
#include "UILayer/Common/CoverView.h"

#include "UILayer/Common/ViewRecipe.h"

#include <stage/Action.h>
#include <stage/Director.h>
#include <stage/Log.h>
#include <stage/ScrollView.h>

#include <algorithm>
#include <cmath>

namespace
{

constexpr int ScrollViewDepth = 1;
constexpr float GlideSeconds = 0.2f;
/// A card's depth falls by one for each ten units from the centre line.
constexpr float DepthPerUnit = 0.1f;
/// A card a little short of the centre line still counts as on it.
constexpr float IndexSlack = 5;

}

CoverView* CoverView::create(stage::Rect box, stage::Size layerSize, float disDistance, float disScale)
{
    return ViewRecipe::create<CoverView>(&CoverView::init, box, layerSize, disDistance, disScale);
}

CoverView::~CoverView()
{
    stage::TouchDispatcher::instance().remove(this);
}

// The sizes must be stored before initData runs, as it builds the layer and the scroll view from
// them.
bool CoverView::init(stage::Rect box, stage::Size layerSize, float distance, float scale)
{
    swBox = box;
    swPosition = box.origin;
    swSize = box.size;
    slSize = layerSize;
    disDistance = distance;
    disScale = scale;
    setContentSize(swSize);
    // The viewport lies where its box says, in a parent that spans the screen.
    setPosition(swPosition);
    initData();
    return true;
}

void CoverView::initData()
{
    m_windowSize = stage::Director::instance().windowSize();
    m_cards.clear();
    cardNum = 0;
    // Cards start from the middle of the viewport until setOffsetPosition moves them, so the first
    // one begins on the centre line.
    offsetPosition = {swSize.width / 2, swSize.height / 2};
    m_fCentreX = swSize.width / 2;

    auto* layer = stage::create<stage::Node>();
    layer->setAnchorPoint({0, 0});
    layer->setPosition({0, 0});
    layer->setContentSize(slSize);
    scrollLayer = layer;

    auto* view = stage::create<stage::ScrollView>();
    view->setContentSize(swSize);
    view->setHorizontal(true);
    view->setInnerSize(slSize);
    // The carousel moves the row itself, from touches that it hears first.
    view->setTouchable(false);
    view->setScrollListener([this](stage::ScrollView& scrolled) { scrollViewDidScroll(scrolled); });
    view->inner()->setPosition({0, 0});
    view->inner()->addChild(layer);
    addChild(view, ScrollViewDepth);
    m_pScrollView = view;
}

void CoverView::addCard(stage::Node* card)
{
    // Each later card starts one level lower, 1000, 999, 998 and so on, so the first lies on top
    // until a drag or release sets depths by distance.
    addCard(card, TopDepth - cardNum);
}

void CoverView::addCard(stage::Node* card, int z)
{
    addCard(card, z, 0);
}

void CoverView::addCard(stage::Node* card, int z, int tag)
{
    // A carousel that has left the screen has given up its row.
    if (!card || !scrollLayer)
        return;
    // The step is the card's place in the row. With a distance of 200 and a scale step of 0.4, the
    // third card stands 400 to the right of the first at a scale of 1.6 - 0.8 = 0.8.
    const float step = static_cast<float>(cardNum);
    card->setPosition({offsetPosition.x + disDistance * step, offsetPosition.y - card->contentSize().height / 2});
    card->setScale(FullScale - disScale * step);
    m_cards.emplace_back(card);
    scrollLayer->addChild(card, z, tag);
    ++cardNum;
}

void CoverView::setOffsetPosition(stage::Vec2 position)
{
    offsetPosition = position;
    // The count is rebuilt from the cards held, serving as the step for each. The y is taken as
    // given, without the half height that addCard subtracts. Scales and depths are set afterwards
    // because they depend on the new places.
    cardNum = 0;
    for (const auto& card : m_cards)
        card->setPosition({position.x + disDistance * static_cast<float>(cardNum++), position.y});
    adjustCardScale({0, 0});
}

std::int32_t CoverView::getCurCardIndex() const
{
    if (cardNum <= 0 || disDistance == 0 || !scrollLayer)
        return 0;
    // The row moves inside the scroll view, so the layer's own place and the row's offset both count.
    const float along = m_fCentreX - offsetPosition.x - scrollLayer->position().x - contentOffsetX() + IndexSlack;
    // Clamping before the cast keeps a row dragged past either end within range, and the last line
    // brings the upper end down to the last card. With cards 200 apart starting on the centre
    // line, a row moved by -396 gives (396 + 5) / 200, so index 2; moved by -390 it gives 395 /
    // 200, still index 1.
    const auto index = static_cast<std::int32_t>(std::clamp(along / disDistance, 0.0f, static_cast<float>(cardNum)));
    return std::min(index, cardNum - 1);
}

void CoverView::resetCardArray()
{
    m_cards.clear();
    stage::log("resetCardArray");
}

void CoverView::cardViewEnd_callBack(stage::Node*)
{
    const std::int32_t index = getCurCardIndex();
    if (m_stopListener)
        m_stopListener(index);
    stage::log("cardViewEnd_callBack = %d", index);
}

void CoverView::onEnter()
{
    Node::onEnter();
    stage::TouchDispatcher::instance().add(this, stage::TouchDispatcher::DefaultPriority, false);
}

void CoverView::onExit()
{
    stage::TouchDispatcher::instance().remove(this);
    // Dropping the children may let go of whatever else holds the carousel, so this reference
    // keeps it alive until Node::onExit has run.
    const stage::Ref<CoverView> alive(this);
    m_cards.clear();
    removeAllChildren(true);
    scrollLayer = nullptr;
    m_pScrollView = nullptr;
    Node::onExit();
}

bool CoverView::touchBegan(const stage::Touch&)
{
    // Every touch is accepted wherever it falls, because the drag listener also hears drags
    // outside the viewport; touchMoved tests the box itself.
    return true;
}

void CoverView::touchMoved(const stage::Touch& touch)
{
    // The drag listener runs first and may take the carousel off the screen. The reference keeps
    // the object valid, and the scroll view is tested only afterwards because onExit sets it to
    // null.
    const stage::Ref<CoverView> alive(this);
    if (m_dragListener)
        m_dragListener(*this, touch);
    if (!m_pScrollView || !swBox.contains(touch.location))
        return;
    const stage::Vec2 moved = touch.location - touch.previous;
    adjustScrollView(moved);
    adjustCardScale(moved);
    stage::log("touchMoved: %f, %f", moved.x, moved.y);
}

void CoverView::touchEnded(const stage::Touch&)
{
    if (m_pScrollView)
        adjusetEndScrollView();
}

void CoverView::adjustScrollView(stage::Vec2 moved)
{
    stage::Node* container = m_pScrollView->inner();
    // A new drag stops a glide still under way, and with it the call at its end, so the stop
    // listener doesn't run for a glide that was cut short.
    container->stopAllActions();
    container->setPosition(container->position() + stage::Vec2{moved.x, 0});
    stage::log("adjustScrollView : %f, %f", moved.x, moved.y);
}

// The movement passed in is not used: the row has already moved, and the cards' present places
// decide everything.
void CoverView::adjustCardScale(stage::Vec2)
{
    for (const auto& card : m_cards)
    {
        const float distance = std::abs(gapOf(*card));
        card->setScale(scaleAt(distance));
        card->setZOrder(depthAt(distance));
    }
}

void CoverView::adjusetEndScrollView()
{
    float best = m_windowSize.height;
    // The smallest gap wins by size but keeps its sign, since it is also the way the row must
    // move. On a tie the earlier card stays chosen.
    for (const auto& card : m_cards)
        if (const float gap = gapOf(*card); std::abs(gap) < std::abs(best))
            best = gap;
    for (const auto& card : m_cards)
    {
        // Subtracting the chosen gap gives the distance each card will have once the glide is
        // over. With gaps of 60 and -140 the row moves by 60, and the cards end at distances 0 and
        // 200. Scale grows over the glide, while depth changes at once.
        const float distance = std::abs(gapOf(*card) - best);
        card->runAction(stage::scaleTo(GlideSeconds, scaleAt(distance)));
        card->setZOrder(depthAt(distance));
    }
    stage::Node* container = m_pScrollView->inner();
    container->stopAllActions();
    // The callback comes last in the sequence because getCurCardIndex reads the row's position,
    // which is final only after the move.
    container->runAction(stage::sequence(
        {stage::moveBy(GlideSeconds, {best, 0}), stage::call([this, container] { cardViewEnd_callBack(container); })}));
}

float CoverView::contentOffsetX() const
{
    return m_pScrollView ? m_pScrollView->inner()->position().x : 0;
}

float CoverView::gapOf(const stage::Node& card) const
{
    // Positive when the card stands left of the centre line. It counts on the row's layer lying at
    // x 0, as initData places it.
    return m_fCentreX - (card.position().x + contentOffsetX());
}

float CoverView::scaleAt(float distance) const
{
    // One card distance away costs one scale step: with 200 and 0.4, a card 100 away gets 1.6 -
    // 0.2 = 1.4. A zero distance would divide by zero, so cards then keep full scale.
    return disDistance == 0 ? FullScale : FullScale - distance / disDistance * disScale;
}

int CoverView::depthAt(float distance)
{
    return static_cast<int>(static_cast<float>(TopDepth) - distance * DepthPerUnit);
}
