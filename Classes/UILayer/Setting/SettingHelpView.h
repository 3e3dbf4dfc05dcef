// One help page in the embedded web view, below a title band: the hand rankings, the tutorial, the terms of service,
// the privacy policy or the feedback form. The settings open it from their help tab, the newcomer guide for a novice.
#pragma once

#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CSettingHelpView final : public CViewBase
{
public:
    /// The page kinds.
    static constexpr std::int32_t HandRanking = 0, Tutorial = 1, TermOfService = 2, PrivacyPolicy = 3, Feedback = 4;

    static CSettingHelpView* create(std::int32_t kind) { return make<CSettingHelpView>(kind); }

    /// The page of a kind under the web services' base address, its values encoded; none for an unknown kind.
    static std::optional<std::string> pageAddress(std::string_view base, std::int32_t kind, std::string_view clientId,
                                                  std::string_view roleName, std::string_view version);

    using CViewBase::init;
    bool init(std::int32_t kind);
    bool initWithString(std::int32_t kind) { return init(kind); }
    void showHelpNetView(std::int32_t kind);
    void onBtnCloseClickHandler();
    void onBackKey() override { onBtnCloseClickHandler(); }
    void onExit() override;

private:
    void closePage();

    bool m_bClosed = false;
};
