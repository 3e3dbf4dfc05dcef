/*
 * Checks which listeners hear a touch, and in what order. Catchers write two letters for each call
 * they accept, their own name and then b, m or e, into one shared string, so it shows the order
 * across listeners. The dispatcher is shared by the process and the catchers are locals, so the
 * tests remove them before returning.
 */
#include "EngineTest.h"

#include "stage/Layer.h"
#include "stage/Menu.h"
#include "stage/TouchDispatcher.h"

namespace
{

using namespace stage;

/// Takes the touches that begin on its rectangle and writes what it hears.
struct Catcher : TouchListener
{
    Catcher(std::string& record, char letter, Rect area = {{}, {1136, 640}}) : calls(record), name(letter), rect(area)
    {
    }
    bool touchBegan(const Touch& touch) override
    {
        if (!rect.contains(touch.location))
            return false;
        calls += name;
        calls += 'b';
        // Runs in the middle of the dispatch, which lets a test add or remove listeners at that
        // moment.
        if (onBegan)
            onBegan();
        return true;
    }
    // The braces make a string of these two characters; parentheses would mean a count and a
    // character.
    void touchMoved(const Touch&) override { calls += std::string{name, 'm'}; }
    void touchEnded(const Touch&) override { calls += std::string{name, 'e'}; }
    std::string& calls;
    char name;
    Rect rect;
    std::function<void()> onBegan;
};

struct Touches : EngineTest
{
    ~Touches() override { Director::instance().end(); }
    std::string calls;
    TouchDispatcher& touches = TouchDispatcher::instance();
};

TEST_F(Touches, GoByPriorityThenToTheLatestAddedAndStopAtASwallower)
{
    Catcher early(calls, 'a'), late(calls, 'b'), first(calls, 'c'), watcher(calls, 'w');
    touches.add(&watcher, -20, false);
    touches.add(&early, 0);
    touches.add(&late, 0);
    touches.add(&first, -10, true);
    first.rect = {{0, 0}, {100, 100}};

    harness.tap({50, 50});
    // The watcher hears the touch without swallowing it, then c takes and swallows it, so a and b
    // hear nothing.
    EXPECT_EQ(calls, "wbcbwece");
    calls.clear();
    harness.tap({500, 500});
    // The point is outside the rectangle of c, which refuses; b takes the touch and a is not
    // reached.
    EXPECT_EQ(calls, "wbbbwebe") << "at equal priority the one added last is asked first";
    for (auto* listener : {&early, &late, &first, &watcher})
        touches.remove(listener);
}

TEST_F(Touches, StayWithWhoeverTookTheirBeginEvenWhenAMaskComesAbove)
{
    Catcher tab(calls, 't'), mask(calls, 'm');
    touches.add(&tab, 0);
    tab.onBegan = [&] { touches.add(&mask, -100); };
    harness.drag({10, 10}, {20, 20});
    EXPECT_EQ(calls, "tbtmtmtmtmtmtmtmtmtmte") << "the mask that came during the touch hears none of it";
    calls.clear();
    harness.tap({10, 10});
    // The mask swallows this new touch, so the tab hears nothing and does not add the mask again.
    EXPECT_EQ(calls, "mbme");
    touches.remove(&tab);
    touches.remove(&mask);
}

TEST_F(Touches, AListenerThatGoesDuringATouchHearsNoMoreOfIt)
{
    Catcher a(calls, 'a'), b(calls, 'b');
    touches.add(&a, 0, false);
    touches.add(&b, 1);
    a.onBegan = [&] { touches.remove(&b); };
    harness.tap({1, 1});
    // The letters ab are the begin heard by a. The catcher b is removed before its turn and writes
    // nothing.
    EXPECT_EQ(calls, "abae");
    touches.remove(&a);
}

TEST_F(Touches, AMaskedMenuFiresOnlyForReleasesOutsideItsMaskAndSwallowsBelow)
{
    Catcher below(calls, 'x');
    touches.add(&below, 10);
    Menu* menu = create<Menu>(-5);
    menu->addChild(create<MenuItem>(create<Layer>(), [&](MenuItem&) { calls += "fired "; }));
    menu->setMaskEnabled(true);
    menu->setMaskOrigin({100, 100});
    menu->setMaskSize({200, 100});
    scene->addChild(menu);

    // A corner of the mask, which covers x 100 to 300 and y 100 to 200. The item does not fire,
    // yet the menu keeps the touch from the catcher below.
    harness.tap({100, 200});
    EXPECT_EQ(calls, "") << "the mask's edge counts as inside";
    harness.tap({301, 150});
    EXPECT_EQ(calls, "fired ");
    // Begins outside the mask and ends inside it; the release decides, so nothing fires.
    harness.drag({500, 500}, {150, 150});
    EXPECT_EQ(calls, "fired ");
    menu->setMaskEnabled(false);
    harness.tap({150, 150});
    EXPECT_EQ(calls, "fired fired ");

    menu->setVisible(false);
    harness.tap({150, 150});
    EXPECT_EQ(calls, "fired fired xbxe") << "a hidden menu lets touches through";
    touches.remove(&below);
}

TEST_F(Touches, AMenuItemMayRemoveItsMenuWhenItFires)
{
    Menu* menu = create<Menu>();
    menu->addChild(create<MenuItem>(create<Layer>(), [&](MenuItem&) { menu->removeFromParent(); }));
    scene->addChild(menu);
    harness.tap({10, 10});
    EXPECT_TRUE(scene->children().empty());
    // The removed menu must be gone from the dispatcher too, or this tap would still reach it.
    harness.tap({10, 10});
}

}
