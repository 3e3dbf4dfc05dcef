/*
 * Sends text commands to the harness and checks both the answer lines and what the commands did to
 * the scene. The fixture shows a menu with one button whose callback adds to a string, so a test
 * can tell a tap that was merely sent from one that fired. Commands go in singly through execute,
 * or as a stream through serve. Callbacks that hold references to a test's locals are taken off
 * the scheduler, director and keyboard before the test returns.
 */
#include "EngineTest.h"

#include "stage/Keyboard.h"
#include "stage/Layer.h"
#include "stage/Menu.h"

#include <json/reader.h>

namespace
{

using namespace stage;

/// A stand-in widget: a named, tappable button with a caption.
struct Button : MenuItem
{
    // The colour layer's size, 120 by 56, is the size that the widget list later reports in the
    // button's box.
    Button(std::string_view name, std::string caption, Activated activated)
        : MenuItem(create<ColorLayer>(Color4{200, 160, 40}, Size{120, 56}), std::move(activated)),
          m_caption(std::move(caption))
    {
        setName(name);
    }
    std::string_view kind() const override { return "button"; }
    std::string text() const override { return m_caption; }
    std::string m_caption;
};

struct Driving : EngineTest
{
    Driving()
    {
        menu->addChild(ok);
        ok->setPosition({500, 300});
        scene->addChild(menu);
    }
    // This body runs before the members and the base are destroyed, so the director ends while
    // taps, which the button's callback writes to, still exists.
    ~Driving() override { Director::instance().end(); }

    // Cuts the three characters of "ok " off the answer and parses the rest as JSON.
    Json::Value widgetList()
    {
        const std::string answer = harness.execute("widgets");
        EXPECT_EQ(answer.substr(0, 3), "ok ");
        Json::Value list;
        std::istringstream(answer.substr(3)) >> list;
        return list;
    }

    std::string taps;
    Menu* menu = create<Menu>();
    Button* ok = create<Button>("btn_ok", "OK", [this](MenuItem&) { taps += "ok "; });
};

TEST_F(Driving, ListsTheShowingWidgetsWithTheirBoxesOnTheScreen)
{
    Button* off = create<Button>("btn_off", "", [](MenuItem&) {});
    off->setPosition({2000, 300});
    menu->addChild(off);

    const Json::Value list = widgetList();
    ASSERT_EQ(list.size(), 1u) << "a widget whose centre is off the screen is not showing";
    EXPECT_EQ(list[0]["name"], "btn_ok");
    EXPECT_EQ(list[0]["kind"], "button");
    EXPECT_EQ(list[0]["text"], "OK");
    EXPECT_EQ(list[0]["enabled"], true);
    EXPECT_EQ(list[0]["clipped"], false);
    const Json::Value& box = list[0]["box"];
    ASSERT_EQ(box.size(), 4u);
    // The box holds the position, 500 and 300, followed by the width and height.
    EXPECT_EQ(std::vector<double>({box[0].asDouble(), box[1].asDouble(), box[2].asDouble(), box[3].asDouble()}),
              std::vector<double>({500, 300, 120, 56}));
    // The button itself stays visible; hiding its parent is enough to take it off the list.
    menu->setVisible(false);
    EXPECT_EQ(widgetList().size(), 0u);
}

TEST_F(Driving, TapsByNameOrPointThroughWhateverCoversThem)
{
    EXPECT_EQ(harness.execute("tap btn_ok"), "ok");
    // The point is 10 away from the button's position on both axes, well within 120 by 56, so it
    // hits the same button.
    EXPECT_EQ(harness.execute("tap 510 310"), "ok");
    EXPECT_EQ(taps, "ok ok ");
    EXPECT_EQ(harness.execute("tap btn_none"), "error no btn_none showing");

    // The lower priority number makes this menu hear the touch before the button's menu, and its
    // item has no callback. The command still answers ok, because that tells that the tap was
    // sent, not that the button fired.
    auto* mask = create<Menu>(-10);
    mask->addChild(create<MenuItem>(create<Layer>()));
    scene->addChild(mask);
    EXPECT_EQ(harness.execute("tap btn_ok"), "ok");
    EXPECT_EQ(taps, "ok ok ") << "a mask above takes the tap";
}

TEST_F(Driving, AnswersEveryLineAndRefusesWhatItDoesNotKnow)
{
    EXPECT_EQ(harness.execute("run 0.5"), "ok");
    EXPECT_EQ(harness.execute("run soon"), "error run takes SECONDS");
    EXPECT_EQ(harness.execute("drag 1 2 3"), "error drag takes X1 Y1 X2 Y2");
    EXPECT_EQ(harness.execute("drag 0 0 600 320"), "ok");
    EXPECT_EQ(harness.execute("back"), "ok");
    EXPECT_EQ(harness.execute("fly 1"), "error unknown command fly 1");
    EXPECT_EQ(harness.execute(""), "error empty command");
    // A time limit of 0 is enough when the widget is already showing.
    EXPECT_EQ(harness.execute("until btn_ok 0"), "ok");
    ok->setVisible(false);
    EXPECT_EQ(harness.execute("until btn_ok 0.1"), "error no btn_ok showing");

    // The name has a space in it, so shot must take the rest of the line as one path.
    const auto file = (assets / "the screen.png").string();
    EXPECT_EQ(harness.execute("shot " + file), "ok");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(Driving, RunsGameTimeOnlyInsideCommands)
{
    int frames = 0;
    Scheduler::main().schedule("count", {}, [&](float) { ++frames; });
    harness.execute("widgets");
    harness.execute("shot " + (assets / "a.png").string());
    EXPECT_EQ(frames, 0);
    harness.execute("run 1");
    EXPECT_EQ(frames, 30) << "a frame is 1/30 s";
    Scheduler::main().unscheduleAll();
}

TEST_F(Driving, LetsOutsideWorkSettleBeforeEachFrame)
{
    int settled = 0, framesSeen = 0;
    const int owner = 0;
    Director::instance().addSettler(&owner, [&] { ++settled; });
    // Copies the count from inside the frame. After three frames it is 3 if settling goes first,
    // but would be 2 if settling followed the frame.
    Scheduler::main().schedule("count", {}, [&](float) { framesSeen = settled; });
    harness.run(0.1);
    EXPECT_EQ(settled, 3);
    EXPECT_EQ(framesSeen, 3) << "the settling comes before the frame";
    Director::instance().removeSettlers(&owner);
    harness.run(0.1);
    EXPECT_EQ(settled, 3);
    Scheduler::main().unscheduleAll();
}

TEST_F(Driving, TypesTheRestOfTheLineIntoTheFieldThatHasTheKeyboard)
{
    struct Field : TextReceiver
    {
        void insertText(std::string_view more) override { text += more; }
        std::string text;
    } field;
    EXPECT_EQ(harness.execute("type nobody hears"), "ok");
    Keyboard::instance().setFocus(&field);
    // Just the one space after the command is dropped; the double space inside the text must
    // arrive whole.
    EXPECT_EQ(harness.execute("type Hello,  world"), "ok");
    EXPECT_EQ(field.text, "Hello,  world");
    Keyboard::instance().setFocus(nullptr);
}

TEST_F(Driving, AnswersEachLineUntilQuit)
{
    // The first line ends in a carriage return too, which must not spoil the number. Quit gives no
    // answer, so four lines read make three answers, and the widget list must fit on one line.
    std::istringstream input("run 0.1\r\ntap btn_ok\nwidgets\nquit\ntap btn_ok\n");
    std::ostringstream output;
    harness.serve(input, output);
    std::istringstream answers(output.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(answers, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ok");
    EXPECT_EQ(lines[1], "ok");
    EXPECT_EQ(lines[2].substr(0, 4), "ok [");
    EXPECT_EQ(taps, "ok ") << "nothing after quit is done";
}

}
