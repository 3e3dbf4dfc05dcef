/*
 * Lays out the cards in a grid, passes finger movement to them and follows the stages of the game.
 * `init` creates the cards with their indices; `actScratchCardFinish` then has them fetch their
 * prizes, and `actScratchCardRewardCount` writes the win so far. `actScratchCardGameOver` starts
 * the delay that leads to the settlement window, and while that window exists `touchMoved` no
 * longer reaches the cards.
 */
#include "UILayer/MiniGame/ScratchCardView.h"

#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/MiniGame/ScratchCardItem.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Panel.h>

#include <fmt/printf.h>

namespace
{

constexpr std::uint8_t BackdropOpacity = 200;
constexpr int CardZ = 100;
constexpr int Columns = 4;
constexpr float FirstX = 167;
constexpr float FirstY = 210;
constexpr float Gap = 10;
// The scheduler knows the delayed step by this name, which is how a repeated request is recognised
// as the same one.
constexpr std::string_view SettlementStep = "closeScratchCardView";

}

bool CScratchCardView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    const stage::Size window = stage::Director::instance().windowSize();
    auto* backdrop = stage::create<stage::Panel>();
    backdrop->setContentSize(window);
    backdrop->setFill(stage::Color4{0, 0, 0, BackdropOpacity});
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition({0, 0});
    addChild(backdrop);
    m_pBackdrop = backdrop;
    m_pPanel = ViewRecipe::addCentredLayout(*backdrop, Layout);
    if (!m_pPanel)
        return false;
    m_pReward = m_pPanel->find<stage::Label>("tfRewardCount");
    if (!m_pReward)
        return false;
    m_pReward->setText("0");

    for (std::size_t i = 0; i < ScratchCardCount; ++i)
    {
        CScratchCardItem* card = CScratchCardItem::create();
        if (!card)
            return false;
        const stage::Size size = card->contentSize();
        // Cards fill a row of four before the next row, which lies lower. For cards of 100 by 150,
        // index 5 is column 1, row 1, and its place is x = 167 + 110 = 277, y = 210 - 160 = 50.
        const auto column = static_cast<float>(i % Columns);
        const auto row = static_cast<float>(i / Columns);
        card->setAnchorPoint({0, 0});
        card->setPosition(stage::readingPlace(
            *backdrop, *card, {FirstX + column * (size.width + Gap), FirstY - row * (size.height + Gap)}));
        card->setScratchCardIndex(static_cast<std::int32_t>(i));
        backdrop->addChild(card, CardZ);
        // These are plain pointers to children of the backdrop; code that removes a card there
        // must take it out of this list too.
        m_vCards.push_back(card);
    }
    return true;
}

void CScratchCardView::onEnter()
{
    stage::log("Back::CScratchCardView::onEnter");
    CViewBase::onEnter();
}

void CScratchCardView::onExit()
{
    stage::log("Back::CScratchCardView::onExit");
    CViewBase::onExit();
    stage::log("Back::CScratchCardView::onExit end");
}

bool CScratchCardView::touchBegan(const stage::Touch&)
{
    // The touch is claimed wherever it begins, so that its moves are delivered here. Holes come
    // from moves alone: a touch that does not move scratches nothing.
    return true;
}

void CScratchCardView::touchMoved(const stage::Touch& touch)
{
    // Once the settlement window is up the game is over: strokes that still reach here must not end it again.
    if (CMiniGameModule::instance()->getSettlementWin())
        return;
    for (CScratchCardItem* card : m_vCards)
    {
        // In the card's own space the test runs from zero to its size, and the same point serves
        // as the place of the hole.
        const stage::Vec2 at = card->convertToNodeSpace(touch.location);
        const stage::Size size = card->contentSize();
        if (at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height)
            card->pokeHoleAtPoint(at);
    }
}

void CScratchCardView::actScratchCardRewardCount(std::int32_t reward)
{
    m_pReward->setText(fmt::sprintf("%d", reward));
}

void CScratchCardView::actScratchCardFinish()
{
    // The manager must hold the new prizes by now. Each card also forgets the strips scratched so
    // far.
    for (CScratchCardItem* card : m_vCards)
        card->setScratchCardReward();
}

void CScratchCardView::actScratchCardGameOver()
{
    // Scheduling it again while it waits keeps the first time.
    scheduler().scheduleOnce(SettlementStep, SettlementDelay, [this] { closeScratchCardView(SettlementDelay); });
}

void CScratchCardView::closeScratchCardView(float)
{
    CMiniGameModule::instance()->createSettlementWin();
}
