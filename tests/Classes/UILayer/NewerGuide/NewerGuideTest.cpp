/*
 * Swipes through the newcomer's guide and follows it to the novice's tutorial. The fixture opens
 * the guide directly through CDialogModule, without a login. Page dots and loaded textures then
 * tell which page shows and which pictures are held, and the module's open flags tell which dialog
 * has taken over.
 */
#include "UILayer/NewerGuide/NewerGuide.h"
#include "Classes/UILayer/GameScreen.h"
#include "Core/MessageSubject.h"
#include "Data/RewardRecords.h"
#include "ModuleLayer/DialogModule/DialogModule.h"

#include <stage/CheckBox.h>
#include <stage/Director.h>
#include <stage/ScrollView.h>
#include <stage/Sprite.h>
#include <stage/TextureCache.h>

namespace
{

using Dialog = CDialogModule::Dialog;

/// The guide as the login manager opens it for a new player, paged by swipes.
struct GuideScreens : GameScreen
{
    GuideScreens()
    {
        launch();
        CDialogModule::instance()->createNewerGuide();
        harness.run(0.3);
    }
    ~GuideScreens() override
    {
        // A test may end at the guide, the chooser or the tutorial, so all three are closed,
        // whichever is open.
        CDialogModule::instance()->closeNewerGuide();
        CDialogModule::instance()->closeGuideSelect();
        CDialogModule::instance()->closeNewerGuideNet();
    }

    void swipe(bool forward)
    {
        // A drag to the left turns to the next page, and one to the right goes back.
        if (forward)
            harness.drag({900, 300}, {200, 300});
        else
            harness.drag({200, 300}, {900, 300});
        // Gives the page time to come to rest before the dots or pictures are read.
        harness.run(0.6);
    }
    // The number of the first selected dot, or 0 when none is. Call it only while the guide shows,
    // since it reads the dots without a null check.
    int selectedDot()
    {
        for (int n = 1; n <= 4; ++n)
            if (showing<stage::CheckBox>("cboxPage" + std::to_string(n))->isSelected())
                return n;
        return 0;
    }
    bool open(Dialog dialog) { return CDialogModule::instance()->isOpen(dialog); }
    /// The pages, 1 to 4, that hold their pictures once the background loads have come in.
    std::string picturedPages()
    {
        // The loads must end first; the frame after them lets the guide put the finished textures
        // on its pictures.
        stage::TextureCache::instance().waitForLoads();
        harness.run(Harness::Frame);
        CNewerGuide* guide = nullptr;
        stage::Director::instance().forEachInDrawingOrder([&](stage::Node& node) {
            // Keeps the first guide met and passes over later nodes. If there is none, the loop
            // below does not run and the answer is an empty string.
            guide = guide ? guide : dynamic_cast<CNewerGuide*>(&node);
            return true;
        });
        std::string pages;
        for (int page = 0; guide && page < CNewerGuide::PictureCount; ++page)
            if (guide->pictureOf(page)->texture())
                pages += std::to_string(page + 1);
        return pages;
    }
};

TEST_F(GuideScreens, FourPagesWithTheirTextsThenTheChoiceAndATutorialForANovice)
{
    ASSERT_TRUE(open(Dialog::NewerGuide));
    EXPECT_EQ(selectedDot(), 1);
    EXPECT_THAT(harness.widgets(), testing::HasSubstr(ViewRecipe::text("Guide_Lobby_Title")));
    // Each of the pictures is the whole window: only the page shown and those beside it hold theirs.
    EXPECT_EQ(picturedPages(), "12");
    harness.shot("guide-1.png");
    swipe(true);
    swipe(true);
    EXPECT_EQ(selectedDot(), 3);
    EXPECT_EQ(picturedPages(), "234");
    harness.shot("guide-3.png");
    swipe(false);
    EXPECT_EQ(selectedDot(), 2) << "the dots follow a swipe back";
    EXPECT_EQ(picturedPages(), "123") << "the first page's picture comes back";
    swipe(true);
    swipe(true);
    EXPECT_EQ(selectedDot(), 4);
    // The page after the fourth is the empty one, so only the third and fourth hold pictures.
    EXPECT_EQ(picturedPages(), "34");
    EXPECT_TRUE(open(Dialog::NewerGuide));

    swipe(true);
    EXPECT_FALSE(open(Dialog::NewerGuide)) << "the empty fifth page closes the guide";
    ASSERT_TRUE(open(Dialog::GuideSelect));
    harness.shot("guide-select.png");
    ASSERT_TRUE(harness.tap("btnNovice"));
    harness.run(0.2);
    EXPECT_EQ(loggedCount("CDialogModule::createNewerGuideNet"), 1u);
    ASSERT_TRUE(open(Dialog::NewerGuideNet)) << "the tutorial's help page";
    EXPECT_EQ(loggedCount("?m=Public&a=tutorial"), 1u);
    EXPECT_EQ(harness.showing("btnVeteran"), nullptr) << "the chooser is emptied";
    EXPECT_FALSE(open(Dialog::GuideSelect)) << "and leaves its layer, where it would take the back key";
}

}

namespace
{

TEST_F(GuideScreens, StillPagesWhenTheDailyRewardOverItHasBeenClaimed)
{
    CMD_GP_LogonOption option{};
    option.wLoginDays = 1;
    CDialogModule::instance()->actDailylogRewardFinish(option);
    harness.run(0.5);
    // The claim's answer is delivered by hand, and it must close the reward dialog that lay over
    // the guide.
    CMessageSubject::instance()->OnMessage({MDM_GP_USER, SUB_GP_DAILY_LOGIN_RESULT},
                                           Payload::of(CMD_GP_DailyLoginRet{1, 1000}));
    ASSERT_FALSE(CDialogModule::instance()->isOpen(Dialog::DailylogReward));
    // Long enough for anything the reward set going to end; the swipe after it must still reach
    // the guide and not something left on top.
    harness.run(12);
    swipe(true);
    EXPECT_EQ(selectedDot(), 2);
}

}
