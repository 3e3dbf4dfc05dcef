// The end of a card set: what its pairs paid. Closing it closes the card view under it too, so that the next set can
// be bought.
#pragma once

#include "UILayer/Common/ViewBase.h"

class CSettlementWin : public CViewBase
{
public:
    static constexpr std::string_view Layout = "18_Settlement_1";
    /// The window stands this far above the centre of the screen.
    static constexpr float Raise = 100;

    static CSettlementWin* create() { return make<CSettlementWin>(); }

    bool init() override;
    void touchToBack();

private:
    stage::Widget* m_pWidget = nullptr;
};
