#include "UILayer/DailyLog/DailylogReward.h"

#include "Core/SoundManager.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/Label.h>
#include <stage/Menu.h>

#include <fmt/printf.h>

namespace
{

constexpr std::uint8_t Bright = 255;
constexpr std::uint8_t Faint = 100;
constexpr const char* Claimed = "ui/DailyLog/lingquwan50%.png";
constexpr const char* Today = "ui/DailyLog/bjt.png";
constexpr const char* ToCome = "ui/DailyLog/bjt70%.png";

}

bool CDailylogReward::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    // Taps beside the dialog are swallowed: only a paid claim closes it.
    m_pWidget = ViewRecipe::addModal(*this, Layout, nullptr, ViewRecipe::shade()).panel;
    if (!m_pWidget)
        return false;

    ViewRecipe::setText(m_pWidget->find<stage::Label>("tfReceive"), "Word_Claim");
    ViewRecipe::setText(m_pWidget->find<stage::Label>("tfLogNext"), "LoginNextReward");
    ViewRecipe::onRelease(m_pWidget->find<stage::Widget>("btnReceive"), [this] { onClickReceiveDailylog(); });
    for (std::size_t i = 0; i < DayCount; ++i)
    {
        const int n = static_cast<int>(i) + 1;
        m_vRewardCount[i] = m_pWidget->find<stage::Label>(fmt::sprintf("tfRewardCount%d", n));
        m_vItem[i] = m_pWidget->find<stage::Widget>(fmt::sprintf("imgItem%d", n));
        m_vLogNum[i] = m_pWidget->find<stage::Label>(fmt::sprintf("tfLogNum%d", n));
        m_vCoin[i] = m_pWidget->find<stage::Widget>(fmt::sprintf("imgCoin%d", n));
        if (!m_vRewardCount[i] || !m_vItem[i] || !m_vLogNum[i] || !m_vCoin[i])
            return false;
    }
    ViewRecipe::popIn(*m_pWidget);
    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_dialog");
    sound.preloadEffectWithKey("audio_button");
    sound.playEffectWithKey("audio_dialog", false);
    return true;
}

void CDailylogReward::setDailylogInfo(const CMD_GP_LogonOption& option)
{
    const int days = option.wLoginDays;
    const std::string word = ViewRecipe::text("Word_Dailylog");
    for (std::size_t i = 0; i < DayCount; ++i)
    {
        const int slot = static_cast<int>(i);
        // From the sixth day on, the sixth slot is today and counts on with the real number of days.
        const int today = std::min(days, static_cast<int>(DayCount)) - 1;
        const char* picture = slot < today ? Claimed : slot == today ? Today : ToCome;
        const bool lastOfLongRun = days > static_cast<int>(DayCount) && slot == static_cast<int>(DayCount) - 1;
        m_vItem[i]->setPicture(picture);
        m_vCoin[i]->setOpacity(slot == today ? Bright : Faint);
        m_vLogNum[i]->setText(fmt::sprintf("%d%s", lastOfLongRun ? days : slot + 1, word));
        const std::int64_t reward = option.lDayReward[i];
        m_vRewardCount[i]->setText(fmt::sprintf("%lld", static_cast<long long>(reward)));
    }
}

void CDailylogReward::onClickReceiveDailylog()
{
    // Every press claims: the server pays once.
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
    CSettingManager::instance()->onRequestReceiveDailylog();
}
