// The daily reward: the six days of a run of logins with their chips, those claimed, today and those to come, and the
// button that claims today's chips. It stays until a claim is paid; a tap beside it does nothing.
#pragma once

#include "Data/LogonRecords.h"
#include "UILayer/Common/ViewBase.h"

#include <array>

namespace stage
{
class Label;
}

class CDailylogReward : public CViewBase
{
public:
    static constexpr std::string_view Layout = "19_DailyLog_1";
    static constexpr std::size_t DayCount = 6;

    static CDailylogReward* create() { return make<CDailylogReward>(); }

    bool init() override;
    virtual void setDailylogInfo(const CMD_GP_LogonOption& option);
    void onClickReceiveDailylog();

private:
    stage::Widget* m_pWidget = nullptr;
    std::array<stage::Label*, DayCount> m_vRewardCount{};
    std::array<stage::Label*, DayCount> m_vLogNum{};
    std::array<stage::Widget*, DayCount> m_vItem{};
    std::array<stage::Widget*, DayCount> m_vCoin{};
};
