/*
 * Draws a prize under a cover that is clipped by a growing stencil, and records as bits which
 * digits have been scratched. `init` builds the face, the cover and the trail.
 * `setScratchCardReward` needs the card's index to be set before it, since it fetches the prize by
 * that index and sizes the strips from it. `pokeHoleAtPoint` then adds a hole, marks the strip
 * under it and reports to the manager when all the bits are set.
 */
#include "UILayer/MiniGame/ScratchCardItem.h"

#include "Core/SoundManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"

#include <stage/ClippingNode.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/MotionStreak.h>
#include <stage/Sprite.h>

#include <fmt/printf.h>

namespace
{

constexpr int LayerZ = 2;
constexpr int CoverZ = 200;
constexpr float AlphaThreshold = 0.05f;
constexpr std::string_view Cover = "ui/scratchcard/ScratchCardItem.png";
constexpr std::string_view Brush = "ui/scratchcard/fire.png";
constexpr float StreakFade = 0.5f;
constexpr float StreakSegment = 3;
constexpr float StreakWidth = 10;

// Counts decimal digits without the sign: 50000 gives 5 and 0 gives 1. The value is widened first
// because the lowest 32-bit number has no positive counterpart in 32 bits.
std::int32_t digitCount(std::int32_t value)
{
    std::int32_t count = 1;
    for (std::int64_t rest = std::abs(static_cast<std::int64_t>(value)); rest >= 10; rest /= 10)
        ++count;
    return count;
}

}

CScratchCardItem::~CScratchCardItem() = default;

bool CScratchCardItem::init()
{
    if (!CViewBase::init())
        return false;
    // The card view hands strokes to the cards itself.
    setTouchEnabled(false);
    stage::Widget* face = stage::loadLayout(ViewRecipe::layoutPath(Layout));
    if (!face)
        return false;
    const stage::Size size = face->contentSize();
    setContentSize(size);
    m_pLayer = stage::create<stage::WidgetLayer>();
    m_pLayer->setContentSize(size);
    m_pLayer->setTouchEnabled(false);
    addChild(m_pLayer, LayerZ);
    face->setAnchorPoint({0, 0});
    face->setPosition({0, 0});
    m_pLayer->addChild(face);
    m_pReward = face->find<stage::Label>("tfRewardCount");
    if (!m_pReward)
        return false;
    m_pReward->setText("50000");

    const stage::Vec2 centre{size.width / 2, size.height / 2};
    m_pStreak = stage::create<stage::MotionStreak>(StreakFade, StreakSegment, StreakWidth, stage::colors::White, Brush);
    m_pStreak->setPosition(centre);
    m_pLayer->addChild(m_pStreak, CoverZ + 1);

    auto* cover = stage::create<stage::Sprite>(Cover);
    cover->setAnchorPoint({0, 0});
    // One factor fits the cover to the card's width and its height follows; an image without width
    // keeps scale 1 instead of dividing by zero.
    const float scale = cover->contentSize().width > 0 ? size.width / cover->contentSize().width : 1;
    cover->setScale(scale);
    m_pStencil = stage::makeRef<stage::Node>();
    m_pClipper = stage::makeRef<stage::ClippingNode>(m_pStencil.get());
    m_pClipper->setContentSize({cover->contentSize().width * scale, cover->contentSize().height * scale});
    m_pClipper->setAnchorPoint({0.5f, 0.5f});
    m_pClipper->setPosition(centre);
    // Inverted clipping shows the cover where the stencil is empty, so the cover starts whole and
    // each sprite added to the stencil opens a hole.
    m_pClipper->setInverted(true);
    m_pClipper->setAlphaThreshold(AlphaThreshold);
    m_pClipper->addChild(cover);
    m_pLayer->addChild(m_pClipper.get(), CoverZ);
    return true;
}

void CScratchCardItem::onExit()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CViewBase::onExit();
}

void CScratchCardItem::setScratchCardReward()
{
    const std::int32_t prize = CMiniGameManager::instance()->getScratchItemRewardCount(m_nIndex);
    m_pReward->setText(fmt::sprintf("%d", prize));
    m_nStripCount = digitCount(prize);
    // One bit stands for each digit: a prize of 250 has three strips and the target 7. The text
    // has to be set before this, as the strip width comes from the label's size: 60 wide gives
    // strips of 20.
    m_nTarget = (1 << m_nStripCount) - 1;
    m_nRevealed = 0;
    m_nStripWidth = static_cast<std::int32_t>(m_pReward->contentSize().width / static_cast<float>(m_nStripCount));
}

float CScratchCardItem::uniform()
{
    return static_cast<float>(m_random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min() + 1);
}

void CScratchCardItem::pokeHoleAtPoint(stage::Vec2 point)
{
    auto* hole = stage::create<stage::Sprite>(Brush);
    hole->setPosition(point);
    hole->setScale(0.9f + 0.2f * uniform());
    hole->setRotation(uniform() * 360);
    m_pStencil->addChild(hole);
    m_pStreak->setPosition(point);

    const stage::Size label = m_pReward->contentSize();
    // The label's position is taken as its centre, so half its size leads to the lower left
    // corner. The face sits at the card's origin, which lets the stroke be compared with it
    // directly.
    const stage::Vec2 corner = m_pReward->position() - stage::Vec2{label.width / 2, label.height / 2};
    const stage::Vec2 at = point - corner;
    if (at.x >= 0 && at.y >= 0 && at.x <= label.width && at.y <= label.height)
    {
        std::int32_t strip = 0;
        // Takes the first strip whose right edge reaches the stroke: with strips of 20, x = 25
        // passes the edge at 20 and stops at 40, which is strip 1 and sets bit value 2.
        for (std::int32_t i = 0; i < m_nStripCount; ++i)
            if (static_cast<float>(m_nStripWidth * (i + 1)) >= at.x)
            {
                strip = i;
                break;
            }
        m_nRevealed |= 1 << strip;
        stage::log("in this view");
    }
    if (isRevealed())
    {
        stage::log("this view all");
        CMiniGameManager::instance()->setScratchItemState(m_nIndex);
    }
}
