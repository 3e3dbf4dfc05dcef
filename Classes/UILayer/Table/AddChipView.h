// The raise panel: the player picks his raise on a slider between the minimum raise and all in, or with one of five
// fast raises sized on the blind. Every choice goes to the one callback that the table installs, and the panel goes.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Slider.h>

#include <array>
#include <cstdint>
#include <functional>

/// Which way a widget of the panel slides in.
enum class WidgetDire
{
    None = 0,
    Up = 1,
    Still = 2,
    Sideways = 3,
};

class CAddChipView : public CViewBase
{
public:
    using AddScoreCallBack = std::function<void(std::int32_t amount)>;
    /// What the callback gets when the panel is dismissed.
    static constexpr std::int32_t Dismissed = -1;
    static constexpr std::array<std::int32_t, 5> FastFactors{10, 20, 50, 100, 200};

    static CAddChipView* create() { return make<CAddChipView>(); }
    bool init() override;

    void setSliderValue(std::int32_t maximum, std::int32_t minimum, std::int32_t blind);
    void SetAddScoreCallBack(AddScoreCallBack callback) { m_callback = std::move(callback); }
    void showView(float duration);
    void setBlindValue(std::int32_t blind);
    void hideView();

    void onAddChipComfirmHandler();
    void onFastRaise(int tag);
    void sliderEvent(float percent);
    void touchToBack();

    std::int32_t getAmount() const { return m_lAmount; }

private:
    void showUIWidget(stage::Widget* widget, WidgetDire direction, float duration);
    void widgetActCallBack(stage::Widget* widget);
    void choose(std::int32_t amount, std::string_view sound);
    void playAllIn(bool shown);

    AddScoreCallBack m_callback;
    std::int32_t m_lBlind = 1;
    std::int32_t m_lMaximum = 100;
    std::int32_t m_lMinimum = 0;
    std::int32_t m_lAmount = 0;
    bool m_bAllIn = false;
    bool m_bEdgeLatch = false;
    stage::Widget* m_pBg = nullptr;
    stage::Slider* m_pSlider = nullptr;
    stage::Label* m_pRaiseCore = nullptr;
    stage::Button* m_pConfirm = nullptr;
    stage::Label* m_pConfirmText = nullptr;
    std::array<stage::Button*, 5> m_pFast{};
    std::array<stage::Label*, 5> m_pFastTexts{};
    stage::LayoutAnimation* m_pShowAllIn = nullptr;
    stage::LayoutAnimation* m_pHideAllIn = nullptr;
};
