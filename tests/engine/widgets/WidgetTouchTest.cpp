/*
 * Sends taps, drags, wheel turns and typed text to widgets on a running scene and checks what they
 * do and which listeners hear of it. Layouts come from show(); touches go through the harness as
 * whole gestures, or through press(), move() and release() when a test looks at the state in
 * between. record() notes a widget's events as letters in a string, which tests compare with
 * sequences such as "BE!". Screen coordinates have their origin at the lower left, so the expected
 * numbers follow from the places and sizes in the layouts.
 */
#include "engine/widgets/WidgetTest.h"

#include "stage/Button.h"
#include "stage/CheckBox.h"
#include "stage/Director.h"
#include "stage/Keyboard.h"
#include "stage/Layer.h"
#include "stage/Menu.h"
#include "stage/ScrollView.h"
#include "stage/Slider.h"
#include "stage/TextField.h"

#include <gmock/gmock.h>

namespace
{

using stage::TouchEvent;
using testing::ElementsAre;

struct WidgetTouches : WidgetTest
{
    /// Records what a widget's listeners hear: B, M, E and C for the touch events, and ! for a click.
    std::string& record(stage::Widget* widget)
    {
        // Kept by name, so widgets of the same name share a string. References into a std::map
        // stay valid when entries are added, so the listeners and the tests may hold them while
        // further widgets are recorded.
        std::string& heard = heards[widget->name()];
        widget->setTouchListener(
            [&heard](stage::Widget&, TouchEvent event) { heard += "BMEC"[static_cast<int>(event)]; });
        widget->setClickListener([&heard](stage::Widget&) { heard += '!'; });
        return heard;
    }

    /// The heard events with the moves left out.
    static std::string withoutMoves(std::string heard)
    {
        // How many moves a drag is made of is of no interest to the tests, so they are dropped
        // from this copy; the recorded string keeps them.
        std::erase(heard, 'M');
        return heard;
    }

    std::map<std::string, std::string> heards;
};

TEST_F(WidgetTouches, AButtonClicksOnlyWhenReleasedOnItAndNotWhenDisabled)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "goldButton", "name": "ok", "at": [300, 300], "size": [200, 56], "text": "OK" },
        { "style": "blueButton", "name": "off", "at": [600, 300], "size": [200, 56], "text": "Off", "enabled": false },
        { "kind": "button", "name": "plain", "picture": "ui/common/button_blue.png", "at": [900, 300] } ] })");
    auto* ok = root->find<stage::Button>("ok");
    auto* off = root->find<stage::Button>("off");
    ASSERT_TRUE(ok && off);
    const std::string& okHeard = record(ok);
    const std::string& offHeard = record(off);
    EXPECT_EQ(ok->text(), "OK");

    ASSERT_TRUE(harness.tap("ok"));
    // The click is heard after the end of the touch, not before it.
    EXPECT_EQ(okHeard, "BE!");

    press({300, 300});
    EXPECT_TRUE(ok->isHighlighted());
    EXPECT_EQ(ok->picture(), "ui/common/button_gold_pressed.png");
    // The button covers 272 to 328 in height, so 500 is well off it. It loses its pressed look
    // while the finger is still down, and letting go out there gives a cancel instead of an end
    // and a click.
    move({300, 500});
    EXPECT_FALSE(ok->isHighlighted());
    release({300, 500});
    EXPECT_EQ(withoutMoves(okHeard), "BE!BC");
    EXPECT_EQ(ok->picture(), "ui/common/button_gold.png");

    // Sliding back onto the button before letting go still clicks.
    press({300, 300});
    move({300, 500});
    move({310, 305});
    release({310, 305});
    EXPECT_EQ(withoutMoves(okHeard), "BE!BCBE!");

    // A disabled button is passed over when the widget under a point is looked for, so it hears
    // nothing, not even the beginning of a touch.
    EXPECT_EQ(layer->widgetAt({600, 300}), nullptr);
    harness.tap({600, 300});
    EXPECT_EQ(offHeard, "");
    EXPECT_EQ(off->picture(), "ui/common/button_blue_disabled.png");
    off->setEnabled(true);
    harness.tap({600, 300});
    EXPECT_EQ(offHeard, "BE!");

    // Without a picture for the pressed look, the normal one is shown darkened.
    auto* plain = root->find<stage::Button>("plain");
    // Without a "size" in the layout the button takes that of its picture.
    EXPECT_EQ(plain->contentSize(), (stage::Size{120, 56}));
    press({900, 300});
    EXPECT_EQ(plain->picture(), "ui/common/button_blue.png");
    EXPECT_TRUE(plain->isHighlighted());
    release({900, 300});
}

TEST_F(WidgetTouches, ACheckBoxTogglesOnATapAndTellsOnlyOfTaps)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "checkBox", "name": "box", "at": [200, 200] } ] })");
    auto* box = root->find<stage::CheckBox>("box");
    ASSERT_TRUE(box);
    std::vector<bool> told;
    box->setSelectListener([&](stage::CheckBox&, bool selected) { told.push_back(selected); });
    EXPECT_EQ(box->picture(), "ui/common/check_off.png");

    harness.tap("box");
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(box->picture(), "ui/common/check_on.png");
    harness.tap("box");
    // Selecting from code changes the box but does not call the listener, and the drag ends off
    // the box and so is no tap. Hence two entries in told for the two taps, while the box ends up
    // selected.
    box->setSelected(true);
    harness.drag({200, 200}, {400, 400});
    EXPECT_THAT(told, ElementsAre(true, false));
    EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetTouches, ASliderFollowsTheFingerAlongItsTrackWithinItsEnds)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "slider", "name": "raise", "at": [568, 300], "size": [400, 44], "percent": 10 } ] })");
    auto* slider = root->find<stage::Slider>("raise");
    ASSERT_TRUE(slider);
    std::vector<float> told;
    slider->setChangeListener([&](stage::Slider&, float percent) { told.push_back(percent); });
    EXPECT_EQ(slider->percent(), 10);

    // The track is centred on 568 and 400 wide, so it runs from 368 to 768. The drag ends 300
    // along it, 300 / 400 = 75 percent; the 10 units upwards do not count.
    harness.drag({368 + 40, 300}, {368 + 300, 310});
    EXPECT_FLOAT_EQ(slider->percent(), 75);
    // The listener hears of values along the way, not just of the one at the end.
    EXPECT_GT(told.size(), 3u);
    EXPECT_FLOAT_EQ(told.back(), 75);

    // 1000 lies past the end at 768, so the value stops at 100.
    harness.drag({568, 300}, {1000, 300});
    EXPECT_FLOAT_EQ(slider->percent(), 100);
    harness.tap({368 + 100, 290});
    EXPECT_FLOAT_EQ(slider->percent(), 25);

    slider->setVertical(true);
    slider->setContentSize({44, 400});
    // Upright, the slider covers 100 to 500 in height and counts from the bottom: 300 of 400 is 75
    // percent.
    harness.tap({568, 100 + 300});
    EXPECT_FLOAT_EQ(slider->percent(), 75);
}

TEST_F(WidgetTouches, AScrollViewScrollsByDragsAndTakesTheTouchFromAButtonInIt)
{
    // The view shows the top 200 of its 600 units at first; the button lies near the top.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "scrollView", "name": "view", "at": [100, 100], "size": [300, 200], "innerSize": [300, 600],
          "children": [ { "style": "blueButton", "name": "inside", "at": [150, 550], "size": [200, 56] } ] } ] })");
    auto* view = root->find<stage::ScrollView>("view");
    auto* inside = root->find<stage::Button>("inside");
    ASSERT_TRUE(view && inside);
    const std::string& heard = record(inside);
    // The view shows the inner heights 400 to 600 at first, so the button's 550 is 150 above the
    // view's lower edge: 100 + 150 = 250.
    EXPECT_EQ(inside->screenBox().centre(), (stage::Vec2{250, 250}));

    harness.tap({250, 250});
    EXPECT_EQ(heard, "BE!");

    // 600 - 200 leaves 400 units to scroll, so 100 upwards is 25 percent. The button had the touch
    // first and hears a cancel when the view takes it over, so the drag does not click.
    harness.drag({250, 250}, {250, 350});
    EXPECT_FLOAT_EQ(view->scrolledPercent(), 25);
    EXPECT_EQ(withoutMoves(heard), "BE!BC");
    EXPECT_EQ(inside->screenBox().centre(), (stage::Vec2{250, 350}));

    // Scrolled out of the view, the button is cut away and takes no touches.
    EXPECT_EQ(layer->widgetAt({250, 350}), nullptr);
    // The view ends at 300. The button now begins at 322, so a point just inside the view finds
    // the view itself.
    EXPECT_EQ(layer->widgetAt({250, 290}), view);
    harness.drag({250, 150}, {250, 50});
    EXPECT_FLOAT_EQ(view->scrolledPercent(), 0);
    // 790 units are far more than the 400 there are, and scrolling stops at the end.
    harness.drag({250, 110}, {250, 900});
    EXPECT_FLOAT_EQ(view->scrolledPercent(), 100);
    view->scrollToTop();
    EXPECT_EQ(inside->screenBox().centre(), (stage::Vec2{250, 250}));

    // The wheel turned towards the player shows what lies below.
    int told = 0;
    view->setScrollListener([&](stage::ScrollView&) { ++told; });
    // 40 of the 400 units make 10 percent, and a negative turn scrolls towards the end.
    stage::Director::instance().deliverWheel({250, 200}, {0, -40});
    EXPECT_FLOAT_EQ(view->scrolledPercent(), 10);
    stage::Director::instance().deliverWheel({250, 200}, {0, 400});
    EXPECT_FLOAT_EQ(view->scrolledPercent(), 0);
    stage::Director::instance().deliverWheel({250, 200}, {0, 40});
    // The third turn came when the view was already at the top and moved nothing, so the listener
    // was not called for it.
    EXPECT_EQ(told, 2);
}

TEST_F(WidgetTouches, AListViewStacksItsItemsFromTheTopAndSelectsTheOneTapped)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "listView", "name": "list", "at": [100, 100], "size": [300, 200], "gap": 10, "children": [
            { "style": "pill", "name": "row_{n}", "size": [300, 60], "repeat": { "count": 5 } } ] } ] })");
    auto* list = root->find<stage::ListView>("list");
    ASSERT_TRUE(list);
    std::vector<int> told;
    list->setSelectListener([&](stage::ListView&, int index) { told.push_back(index); });
    ASSERT_EQ(list->itemCount(), 5);
    // Five rows of 60 and four gaps of 10 make 340. The first row hangs from the view's top at
    // 300, and the second starts 70 lower.
    EXPECT_EQ(list->innerSize(), (stage::Size{300, 340}));
    EXPECT_EQ(list->item(0)->screenBox(), (stage::Rect{{100, 240}, {300, 60}}));
    EXPECT_EQ(list->item(1)->screenBox(), (stage::Rect{{100, 170}, {300, 60}}));

    harness.tap({250, 270});
    harness.tap({250, 200});
    // 140 units are just what 340 - 200 leaves to scroll, so the last row comes to rest on the
    // lower edge. The drag starts on a row but selects none.
    harness.drag({250, 150}, {250, 290});
    EXPECT_FLOAT_EQ(list->scrolledPercent(), 100);
    EXPECT_EQ(list->item(4)->screenBox(), (stage::Rect{{100, 100}, {300, 60}}));
    harness.tap({250, 130});
    EXPECT_THAT(told, ElementsAre(0, 1, 4));
    EXPECT_EQ(list->selectedIndex(), 4);

    list->removeItem(0);
    EXPECT_EQ(list->innerSize(), (stage::Size{300, 270}));
    // Removing a row clears the selection, even though the selected row was another one; indexes
    // after the removed row have shifted.
    EXPECT_EQ(list->selectedIndex(), -1);

    // Sideways, the items run from the left and a drag to the left shows those further right.
    list->setHorizontal(true);
    list->refreshLayout();
    // Side by side, the second row starts after the first one's 300 and a gap of 10, at 410. Rows
    // of 60 are centred in the height of 200: 100 + 70 = 170.
    EXPECT_EQ(list->item(0)->screenBox().origin, (stage::Vec2{100, 170}));
    EXPECT_EQ(list->item(1)->screenBox().origin, (stage::Vec2{410, 170}));
    harness.drag({390, 200}, {290, 200});
    EXPECT_EQ(list->item(1)->screenBox().origin, (stage::Vec2{310, 170}));
}

TEST_F(WidgetTouches, AListViewSelectsTheItemOfAButtonTappedInIt)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "listView", "name": "list", "at": [100, 100], "size": [300, 200], "children": [
            { "style": "pill", "name": "row_{n}", "size": [300, 60], "repeat": { "count": 3 }, "children": [
                { "style": "blueButton", "name": "give_{n}", "at": [240, 30], "size": [100, 48] } ] } ] } ] })");
    auto* list = root->find<stage::ListView>("list");
    ASSERT_TRUE(list);
    std::vector<int> told;
    list->setSelectListener([&](stage::ListView&, int index) { told.push_back(index); });
    // The copies count from 1 and the list's indexes from 0, so "give_2" belongs to the item with
    // index 1. The "{n}" of the repeated row also reaches the names of its children.
    const std::string& given = record(root->find("give_2"));

    ASSERT_TRUE(harness.tap("give_2"));
    EXPECT_EQ(given, "BE!");
    // The button keeps its click, and the list hears of the same tap.
    EXPECT_THAT(told, ElementsAre(1));
}

TEST_F(WidgetTouches, APageViewTurnsOnALongDragAndSettlesBackOnAShortOne)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "pageView", "name": "pages", "at": [0, 0], "size": [400, 300], "children": [
            { "style": "blueButton", "name": "page_{n}", "size": [400, 300], "repeat": { "count": 3 } } ] } ] })");
    auto* pages = root->find<stage::PageView>("pages");
    ASSERT_TRUE(pages);
    std::vector<int> told;
    pages->setTurnListener([&](stage::PageView&, int page) { told.push_back(page); });
    ASSERT_EQ(pages->pageCount(), 3);
    // Where a page's left edge is on the screen. The view starts at 0, so the page on show is at 0
    // once it has settled.
    const auto left = [&](int page) { return pages->page(page)->screenBox().origin.x; };

    // 100 of the page's 400 units are enough to turn it, while the 40 further down are not and the
    // page slides back. The run afterwards gives it time to settle.
    harness.drag({300, 150}, {200, 150});
    harness.run(0.5);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_FLOAT_EQ(left(1), 0);

    harness.drag({300, 150}, {260, 150});
    harness.run(0.5);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_FLOAT_EQ(left(1), 0);

    harness.drag({100, 150}, {390, 150});
    // Follows at once, before the first turn has settled. There is no page before the first, so
    // nothing more is turned and told gets no further entry.
    harness.drag({100, 150}, {390, 150});
    harness.run(0.5);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_FLOAT_EQ(left(0), 0);
    EXPECT_THAT(told, ElementsAre(1, 0));

    // A tap on a page is the page's own.
    const std::string& heard = record(pages->page(0));
    harness.tap({200, 150});
    EXPECT_EQ(heard, "BE!");
}

TEST_F(WidgetTouches, ATextFieldTakesTheKeyboardOnATapAndHoldsItsMaximumLengthInCharacters)
{
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "textField", "name": "nick", "at": [568, 320], "size": [300, 44], "maxLength": 5,
          "placeholder": "Fixture_Nick" } ] })");
    auto* nick = root->find<stage::TextField>("nick");
    ASSERT_TRUE(nick);
    int changes = 0;
    nick->setChangeListener([&](stage::TextField&) { ++changes; });

    harness.type("abc");
    // Keys go to the field that has the keyboard, and before the tap this one has not.
    EXPECT_EQ(nick->text(), "");
    EXPECT_FALSE(nick->hasKeyboard());

    ASSERT_TRUE(harness.tap("nick"));
    EXPECT_TRUE(nick->hasKeyboard());
    // Two letters here take two bytes in UTF-8. The limit counts characters, so five of them stay,
    // which are six bytes; a limit in bytes would have cut off the last one.
    harness.type("h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(nick->text(), "h\xC3\xA9llo");
    harness.type("x");
    EXPECT_EQ(nick->text(), "h\xC3\xA9llo");
    for (int i = 0; i < 3; ++i)
        stage::Keyboard::instance().backspace();
    EXPECT_EQ(nick->text(), "h\xC3\xA9");
    // One step back removes both bytes of the accented letter, or a broken character would be left
    // behind.
    stage::Keyboard::instance().backspace();
    EXPECT_EQ(nick->text(), "h");
    // One for the first typing, none for the "x" that no longer fitted, and four for the steps
    // back.
    EXPECT_EQ(changes, 5);

    nick->removeFromParent();
    harness.frame();
    // A field that leaves the scene must give up the keyboard, or later keys would go to a widget
    // that is no longer shown.
    EXPECT_EQ(stage::Keyboard::instance().focus(), nullptr);
}

}

namespace
{

TEST_F(WidgetTouches, EveryWidgetOfTheFixtureAnswersTouches)
{
    stage::Widget* root = showEveryWidget();
    ASSERT_TRUE(root);
    const std::string& raised = record(root->find("ok"));

    ASSERT_TRUE(harness.tap("remember"));
    EXPECT_TRUE(root->find<stage::CheckBox>("remember")->isSelected());

    const stage::Rect volume = root->find("volume")->screenBox();
    harness.drag(volume.centre(), {volume.maxX(), volume.centre().y});
    EXPECT_FLOAT_EQ(root->find<stage::Slider>("volume")->percent(), 100);

    ASSERT_TRUE(harness.tap("nick"));
    harness.type("Guest 4821 and more");
    // The text is cut after 12 characters, in the middle of what was typed.
    EXPECT_EQ(root->find("nick")->text(), "Guest 4821 a");

    const stage::Rect scroll = root->find("scroll")->screenBox();
    // A stroke can cover no more than the view's own height less 10 units, so the way to the end
    // is made in two.
    for (int stroke = 0; stroke < 2; ++stroke)
        harness.drag({scroll.centre().x, scroll.minY() + 10}, {scroll.centre().x, scroll.maxY()});
    EXPECT_FLOAT_EQ(root->find<stage::ScrollView>("scroll")->scrolledPercent(), 100);
    const std::string& deep = record(root->find("deep"));
    // Tapped by name after scrolling, since the tap goes to where the button is now on the screen.
    ASSERT_TRUE(harness.tap("deep"));
    EXPECT_EQ(deep, "BE!");

    auto* list = root->find<stage::ListView>("list");
    harness.tap(list->item(1)->screenBox().centre());
    EXPECT_EQ(list->selectedIndex(), 1);

    const stage::Rect pages = root->find("pages")->screenBox();
    harness.drag({pages.maxX() - 20, pages.centre().y}, {pages.minX() + 20, pages.centre().y});
    EXPECT_EQ(root->find<stage::PageView>("pages")->currentPage(), 1);

    ASSERT_TRUE(harness.tap("ok"));
    EXPECT_EQ(raised, "BE!");
    const std::string& refused = record(root->find("off"));
    // The tap itself counts as made although the button is disabled, so the empty record is what
    // shows the refusal.
    ASSERT_TRUE(harness.tap("off"));
    EXPECT_EQ(refused, "");
}

}

namespace
{

TEST_F(WidgetTouches, ATapThatNoWidgetTakesGoesOnToTheTapCatcherBelow)
{
    int caught = 0;
    auto* catcher = stage::create<stage::Menu>();
    // The item covers the screen without being seen, as its colour has no opacity, and counts the
    // taps that reach it.
    catcher->addChild(stage::create<stage::MenuItem>(stage::create<stage::ColorLayer>(stage::Color4(0, 0, 0, 0)),
                                                     [&](stage::MenuItem&) { ++caught; }));
    // The mask, 100 to 500 across and 100 to 400 up, matches the dialog's box, so taps in there do
    // not count as taps beside the dialog.
    catcher->setMaskEnabled(true);
    catcher->setMaskOrigin({100, 100});
    catcher->setMaskSize({400, 300});
    // The widgets enter the scene after the catcher, so they are asked first.
    scene->addChild(catcher, 1000);
    // WidgetTest's constructor has already added the layer, so it has to leave and come back to be
    // entered after the catcher.
    layer->removeFromParent();
    scene->addChild(layer, 2000);
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "dialogPanel", "name": "dialog", "at": [100, 100], "size": [400, 300], "children": [
            { "style": "goldButton", "name": "ok", "at": [200, 60], "size": [160, 56], "text": "OK" } ] } ] })");
    const std::string& clicked = record(root->find("ok"));

    ASSERT_TRUE(harness.tap("ok"));
    EXPECT_EQ(clicked, "BE!");
    EXPECT_EQ(caught, 0);
    // Lies on the dialog but above its button, and must not reach the catcher either; 800 is to
    // the right of the dialog and does.
    harness.tap({300, 300});
    EXPECT_EQ(caught, 0);
    harness.tap({800, 300});
    EXPECT_EQ(caught, 1);
}

}
