// The scratch card's panel: its rules, the price of a card set and the button that buys one.
#pragma once

#include "UILayer/Common/ViewBase.h"

namespace stage
{
class Button;
class Label;
}

class CscratchcardHelp : public CViewBase
{
public:
    static constexpr std::string_view Layout = "17_scratchHelp_1";

    static CscratchcardHelp* create() { return make<CscratchcardHelp>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void actScratchCostSet(std::int32_t cost);
    /// The card set in play has ended: another may be bought.
    void setScratchBtnTouched();

private:
    void onBuy();
    void close();

    stage::Button* m_pBtnToScratch = nullptr;
    stage::Label* m_pPrice = nullptr;
};
