// One scratch card: the prize on its face under a foil cover. Strokes punch holes in the cover; once every strip of
// the prize has been scratched the card tells the mini-game manager, on that stroke and every later one.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <stage/Geometry.h>

#include <random>

namespace stage
{
class ClippingNode;
class Label;
class MotionStreak;
}

class CScratchCardItem : public CViewBase
{
public:
    static constexpr std::string_view Layout = "015_ScratchCardItem_1";

    static CScratchCardItem* create() { return make<CScratchCardItem>(); }
    ~CScratchCardItem() override;

    bool init() override;
    void onExit() override;

    void setScratchCardIndex(std::int32_t index) { m_nIndex = index; }
    /// Shows the card's prize from the manager and divides the prize into strips, one per digit.
    void setScratchCardReward();
    /// A stroke at a point of the card's own space.
    void pokeHoleAtPoint(stage::Vec2 point);

    bool isRevealed() const { return m_nRevealed == m_nTarget; }
    std::int32_t stripCount() const { return m_nStripCount; }

private:
    float uniform();

    stage::WidgetLayer* m_pLayer = nullptr;
    std::int32_t m_nIndex = 0;
    stage::Label* m_pReward = nullptr;
    stage::MotionStreak* m_pStreak = nullptr;
    stage::Ref<stage::ClippingNode> m_pClipper;
    stage::Ref<stage::Node> m_pStencil;
    std::int32_t m_nRevealed = 0;
    std::int32_t m_nTarget = 1;
    std::int32_t m_nStripWidth = 0;
    std::int32_t m_nStripCount = 1;
    std::minstd_rand m_random{std::random_device{}()};
};
