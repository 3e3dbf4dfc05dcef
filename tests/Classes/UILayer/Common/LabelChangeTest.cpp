/*
 * Checks an action that counts a label's text from one whole number to another. shown() starts the
 * action on the fixture's label, then sets its time by hand and collects the texts, so the results
 * don't hang on frame lengths; the last test lets the game's clock drive it instead.
 */
#include "UILayer/Common/LabelChange.h"
#include "Classes/UILayer/GameScreen.h"

#include <stage/Label.h>

namespace
{

struct CountingLabel : GameScreen
{
    CountingLabel()
    {
        launch();
        label = stage::create<stage::Label>();
        label->setText("-");
        ui().getDialogLayer()->addChild(label);
    }

    /// The label's texts at these times of a run of the action.
    std::vector<std::string> shown(stage::Ref<stage::Action> action, std::initializer_list<float> times)
    {
        label->runAction(action);
        harness.frame();
        std::vector<std::string> texts;
        for (const float time : times)
        {
            // Times are seconds, not shares of the duration: 0.5 of a 2 second run from -10 to 10
            // is a quarter of the way, -5.
            action->setTime(time);
            texts.push_back(label->text());
        }
        return texts;
    }

    stage::Label* label = nullptr;
};

TEST_F(CountingLabel, CountsFromOneValueToTheOtherTruncatingTowardZero)
{
    EXPECT_THAT(shown(CLabelChange::create(1, 0, 100), {0, 0.5f, 1}), testing::ElementsAre("0", "50", "100"));
    // At 0.001 the value is 99.9, shown as 99 where rounding would give 100.
    EXPECT_THAT(shown(CLabelChange::create(1, 100, 0), {0, 0.001f, 1}), testing::ElementsAre("100", "99", "0"));
    EXPECT_THAT(shown(CLabelChange::create(2, -10, 10), {0.5f}), testing::ElementsAre("-5"));
}

TEST_F(CountingLabel, ReverseCountsBackAndACopyCountsAlike)
{
    const stage::Ref<CLabelChange> up = CLabelChange::create(2, 5, 25);
    const stage::Ref<CLabelChange> down = up->reverse();
    EXPECT_FLOAT_EQ(down->duration(), 2);
    EXPECT_THAT(shown(down, {0, 2}), testing::ElementsAre("25", "5"));
    EXPECT_THAT(shown(up->clone(), {1}), testing::ElementsAre("15"));
}

TEST_F(CountingLabel, RunsToItsEndInGameTime)
{
    label->runAction(CLabelChange::create(1, 0, 30));
    harness.run(0.5);
    EXPECT_NE(label->text(), "30");
    // 1.2 seconds in all, past the action's end at 1.
    harness.run(0.7);
    EXPECT_EQ(label->text(), "30");
}

}
