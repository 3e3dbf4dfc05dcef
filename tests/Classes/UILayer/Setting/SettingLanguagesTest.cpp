// The profile, the settings with their help and about tabs and the head chooser in each of the game's languages: no
// text on them may be cut. Shots go to the folder that TAVO_SHOTS names, when it is set, to be looked at.
#include "../GameScreen.h"

#include "../SteppedServers.h"
#include "Core/LanguageManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"

#include <json/json.h>

#include <cstdlib>
#include <sstream>

namespace
{

struct SettingLanguages : GameScreen, testing::WithParamInterface<const char*>
{
    SettingLanguages() { launchWithJava(servers.webAddress(), GetParam()); }

    /// Opens by a tap and waits for the screen, its animations and its web answers.
    void open(std::string_view button, std::string_view shown)
    {
        ASSERT_TRUE(harness.tap(button)) << button;
        ASSERT_TRUE(runUntil([&] { return harness.showing(shown) && !ui().isLoadingShown(); })) << button;
        harness.run(1);
    }

    /// The texts that are cut on the screen.
    void expectNothingCut(const std::string& screen)
    {
        if (const char* folder = std::getenv("TAVO_SHOTS"))
            harness.shot(std::string(folder) + "/" + GetParam() + "_" + screen + ".png");
        Json::Value widgets;
        std::istringstream(harness.widgets()) >> widgets;
        std::vector<std::string> cut;
        for (const Json::Value& widget : widgets)
            if (widget["clipped"].asBool())
                cut.push_back(widget["name"].asString() + " \"" + widget["text"].asString() + "\"");
        EXPECT_THAT(cut, testing::IsEmpty()) << screen;
    }

    SteppedServers servers;
};

TEST_P(SettingLanguages, NoTextOfTheProfileOrTheSettingsIsCut)
{
    ASSERT_TRUE(runUntil([&] { return harness.showing("btn_guestLogin") != nullptr; }));
    ASSERT_EQ(CLanguageManager::instance()->getLanguage(), GetParam());
    ASSERT_TRUE(harness.tap("btn_guestLogin"));
    ASSERT_TRUE(runUntil([&] { return harness.showing("btn_playnow") && !ui().isLoadingShown(); }));
    harness.run(0.5);
    CDialogModule::instance()->closeNewerGuide();
    CDialogModule::instance()->closeDailylogReward();

    open("btn_setting", "txf_displayName");
    expectNothingCut("settings");
    open("btn_settingType1", "btnContact");
    expectNothingCut("settings_help");
    open("btn_settingType2", "lab_bmf_line_3");
    expectNothingCut("settings_about");
    open("btn_settingType0", "imgHead");
    open("imgHead", "btnSet");
    expectNothingCut("heads");
    harness.back();
    harness.back();
    ASSERT_TRUE(runUntil([&] { return !harness.showing("sl_setting"); }));

    open("btn_userInfo", "lab_winRate");
    expectNothingCut("profile");
    open("chb_sponsor", "btn_retrieve");
    expectNothingCut("profile_sponsor");
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingLanguages,
                         testing::Values("en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU", "ko_KR", "ja_JP",
                                         "hu_HU", "pt_PT", "ar_AE", "th_TH"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
