// The preset-head chooser: the ten preset heads in a strip that scrolls sideways. The chosen one is sent to the login
// server as the player's new face; the answer says whether it took. Uploading an own picture is not offered.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <vector>

namespace stage
{
class CheckBox;
class ScrollView;
}

class CSettingHead final : public CViewBase
{
public:
    static constexpr std::int32_t PresetCount = 10;
    /// A face id is this plus the preset's number; this alone is no preset.
    static constexpr std::int32_t PresetBase = 1000;

    static CSettingHead* create() { return make<CSettingHead>(); }

    bool init() override;
    void onBackKey() override { onBtnCloseClickHandler(); }
    void onExit() override;

    void onSelectHeader(stage::CheckBox& pressed);
    void onClickSetAvator();
    void onBtnCloseClickHandler();

    /// 0 when none is chosen, else 1 to 10.
    std::int32_t chosen() const { return m_nChosen; }

private:
    void select(stage::CheckBox& box, bool selected);

    stage::Widget* m_pLayout = nullptr;
    stage::ScrollView* m_pHeads = nullptr;
    std::vector<stage::CheckBox*> m_heads;
    std::int32_t m_nChosen = 0;
};
