// The buy-in box: how much the player brings to the table, within the room's range, and whether the room buys him in
// again by itself when his chips run out. The choice is kept in the player's settings and told to the room server.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Slider.h>

#include <cstdint>

class CAddBetMsgBoxView : public CViewBase
{
public:
    static CAddBetMsgBoxView* create() { return make<CAddBetMsgBoxView>(); }
    bool init() override;

    std::int64_t getCarry() const { return m_lCarry; }
    void onClickComfirmHandle();
    void touchToBack();
    void sliderEvent(float percent);
    void selectAutoAddFlag();
    void closeView();

private:
    /// Whether the slider has reached one of its ends and that end was handled; it outlives a box.
    static inline bool m_bCurrentLimit = false;

    std::int64_t m_lMaxCarry = 0;
    std::int64_t m_lMinCarry = 0;
    std::int64_t m_lCarry = 0;
    stage::Label* m_pScore = nullptr;
    stage::Slider* m_pSlider = nullptr;
    stage::CheckBox* m_pAutoChip = nullptr;
};
