/*
 * Opens the daily reward dialog from a logon record and checks the picture, day and reward of its
 * six slots. The number of login days in the record decides which slot is today, which are past
 * and which are to come; the dialog module opens and closes the dialog.
 */
#include "Classes/UILayer/GameScreen.h"
#include "ModuleLayer/DialogModule/DialogModule.h"

#include <stage/Label.h>

#include <cstring>

namespace
{

CMD_GP_LogonOption option(std::uint16_t days)
{
    CMD_GP_LogonOption record{};
    record.wLoginDays = days;
    // The sixth reward is above 4,294,967,295, so it would lose its upper part if it were narrowed
    // to 32 bits anywhere on the way to the label.
    const std::int64_t rewards[6] = {1'000, 2'000, 3'000, 5'000, 8'000, 5'000'000'000};
    std::memcpy(record.lDayReward, rewards, sizeof rewards);
    return record;
}

/// The daily reward as the login manager opens it on the logon option.
struct DailyReward : GameScreen
{
    DailyReward() { launch(); }
    // The dialog module is a shared instance, so a dialog left open would still be known to it
    // after this test.
    ~DailyReward() override { CDialogModule::instance()->closeDailylogReward(); }

    void offer(std::uint16_t days)
    {
        CDialogModule::instance()->actDailylogRewardFinish(option(days));
        harness.run(0.3);
    }
    // The slot has to be on show, as the result of the lookup is used without a check.
    std::string picture(int slot) { return harness.showing(fmt::format("imgItem{}", slot))->picture(); }
    std::string text(std::string_view name) { return harness.showing(name)->text(); }
};

TEST_F(DailyReward, TheFirstDayIsTodayAndTheRestAreToCome)
{
    offer(1);
    ASSERT_TRUE(CDialogModule::instance()->isOpen(CDialogModule::Dialog::DailylogReward));
    EXPECT_EQ(picture(1), "ui/DailyLog/bjt.png");
    for (int slot = 2; slot <= 6; ++slot)
        EXPECT_EQ(picture(slot), "ui/DailyLog/bjt70%.png");
    EXPECT_EQ(text("tfRewardCount6"), "5000000000") << "a reward beyond 32 bits is shown whole";
    harness.shot("daily-reward.png");

    // This point is outside the panel, where a tap closes other dialogs.
    harness.tap({20, 20});
    harness.run(0.2);
    EXPECT_TRUE(CDialogModule::instance()->isOpen(CDialogModule::Dialog::DailylogReward)) << "only a claim closes it";
}

TEST_F(DailyReward, ALongRunMakesTheSixthSlotTodayCountingTheRealDays)
{
    // 17 days are more than the six slots. Slots 1 to 5 show as past with their own numbers, and
    // the sixth becomes today and reads 17 instead of 6.
    offer(17);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(picture(slot), "ui/DailyLog/lingquwan50%.png");
    EXPECT_EQ(picture(6), "ui/DailyLog/bjt.png");
    EXPECT_EQ(text("tfLogNum6"), "17" + ViewRecipe::text("Word_Dailylog"));
    EXPECT_EQ(text("tfLogNum5"), "5" + ViewRecipe::text("Word_Dailylog"));
}

}
