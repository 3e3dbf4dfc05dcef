// The card set being scratched: eight cards over a dimmed screen, with the win so far. Strokes go to the card under
// the finger; two seconds after the last card the settlement window opens over it.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <vector>

class CScratchCardItem;

namespace stage
{
class Label;
}

class CScratchCardView : public CViewBase
{
public:
    static constexpr std::string_view Layout = "14_scratchcard_1";
    static constexpr float SettlementDelay = 2.0f;

    static CScratchCardView* create() { return make<CScratchCardView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void actScratchCardRewardCount(std::int32_t reward);
    virtual void actScratchCardFinish();
    virtual void actScratchCardGameOver();
    void closeScratchCardView(float dt);

    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;

    const std::vector<CScratchCardItem*>& cards() const { return m_vCards; }

private:
    stage::Widget* m_pBackdrop = nullptr;
    stage::Widget* m_pPanel = nullptr;
    stage::Label* m_pReward = nullptr;
    std::vector<CScratchCardItem*> m_vCards;
};
