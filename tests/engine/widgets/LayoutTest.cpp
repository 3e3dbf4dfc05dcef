/*
 * Loads layouts from JSON and checks the widget tree that comes out: kinds, places, texts,
 * reported faults, mirroring and animations. Many tests pass a JSON text to show(), which writes
 * it to ui/test.json, loads it, puts the root on the layer and runs a frame; they then look
 * widgets up by name from that root. Problems gather in faults, and a test that provokes them sets
 * faultsExpected before the step that does so, then checks the messages. The text provider and the
 * language outlive a single test, so the fixtures' destructors clear them.
 */
#include "engine/widgets/WidgetTest.h"

#include "stage/Button.h"
#include "stage/CheckBox.h"
#include "stage/Panel.h"
#include "stage/ScrollView.h"
#include "stage/Slider.h"
#include "stage/Text.h"
#include "stage/TextField.h"

#include <gmock/gmock.h>
#include <json/reader.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

struct Layouts : WidgetTest
{
};

TEST_F(Layouts, BuildEveryKindOfWidgetFoundByNameAndKind)
{
    stage::Widget* root = showEveryWidget();
    ASSERT_TRUE(root);
    // Pairs a widget's name in the fixture with the kind it must report. An unknown name stops the
    // test through ASSERT_TRUE, because kind() would otherwise be called on null.
    const std::pair<const char*, std::string_view> kinds[] = {
        {"panel", "panel"},     {"title", "label"},       {"body", "textArea"}, {"amount", "digitLabel"},
        {"win", "bitmapLabel"}, {"remember", "checkBox"}, {"volume", "slider"}, {"progress", "loadingBar"},
        {"nick", "textField"},  {"ok", "button"},         {"ace", "image"},     {"scroll", "scrollView"},
        {"list", "listView"},   {"pages", "pageView"},    {"line_10", "label"}, {"rowText_6", "label"},
    };
    for (const auto& [name, kind] : kinds)
    {
        stage::Widget* widget = root->find(name);
        ASSERT_TRUE(widget) << name;
        EXPECT_EQ(widget->kind(), kind) << name;
    }
    EXPECT_EQ(root->find<stage::Label>("title")->text(), "Every widget");
    EXPECT_EQ(root->find<stage::Button>("call")->text(), "Call 400");
    EXPECT_FALSE(root->find<stage::Button>("off")->enabled());
    EXPECT_TRUE(root->find<stage::DigitLabel>("amount")->style().tabular);
    EXPECT_EQ(root->find<stage::ImageView>("ace")->contentSize(), (stage::Size{68, 96}));
    EXPECT_EQ(root->find<stage::ListView>("list")->itemCount(), 6);
    EXPECT_EQ(root->find<stage::PageView>("pages")->pageCount(), 3);
    EXPECT_FALSE(root->find<stage::Label>("title")->clipped());

    // A lookup from the layer reaches down into the layout added to it and yields the same object
    // as one from the root.
    EXPECT_EQ(layer->find<stage::Slider>("volume"), root->find("volume"));
    // The two lookups below fail in different ways but are reported in the same words: "title"
    // exists as a label, not a button, while "nothing" does not exist at all. Both return null, so
    // callers need not tell the cases apart.
    faultsExpected = true;
    EXPECT_EQ(root->find<stage::Button>("title"), nullptr);
    EXPECT_EQ(root->find("nothing"), nullptr);
    EXPECT_THAT(faults, ElementsAre(R"(ui/fixture/everyWidget.json has no widget "title" of the kind asked for)",
                                    R"(ui/fixture/everyWidget.json has no widget "nothing" of the kind asked for)"));
}

TEST_F(Layouts, PlaceChildrenFromTheirParentsAnchorPoint)
{
    // Neither "corner" nor the panel around it gives an anchor, and "corner" has no "at", so it
    // sits at its parent's zero point. The screen boxes show where that point is for a panel and
    // for a button.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "name": "box", "at": [100, 100], "size": [200, 100], "children": [
            { "kind": "image", "name": "corner", "picture": "ui/common/check_on.png" } ] },
        { "style": "goldButton", "name": "badged", "at": [600, 300], "size": [200, 60], "children": [
            { "kind": "image", "name": "badge", "picture": "ui/common/check_on.png", "at": [100, 30] } ] } ] })");
    ASSERT_TRUE(root);
    // A panel's anchor is its lower left corner; a button's is its centre.
    EXPECT_EQ(root->find("corner")->screenBox().centre(), (stage::Vec2{100, 100}));
    // The button's centre is (600, 300), so the badge's (100, 30) leads to (700, 330). Measured
    // from the button's lower left corner at (500, 270) it would have come out at (600, 300).
    EXPECT_EQ(root->find("badge")->screenBox().centre(), (stage::Vec2{700, 330}));
}

TEST_F(Layouts, ShowTheLanguageTextsOfTheirKeysAndReportMissingKeys)
{
    // Must be set before show(), since the missing key is reported while the layout is loaded and
    // shown.
    faultsExpected = true;
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "title", "name": "known", "size": [400, 40], "key": "Fixture_Title" },
        { "style": "goldButton", "name": "button", "size": [200, 56], "key": "Fixture_Nick" },
        { "style": "title", "name": "unknown", "size": [400, 40], "key": "No_Such_Key" } ] })");
    ASSERT_TRUE(root);
    // Labels and buttons both take their text from "key", by way of the provider that WidgetTest
    // sets from its texts map.
    EXPECT_EQ(root->find<stage::Label>("known")->text(), "Every widget");
    EXPECT_EQ(root->find<stage::Button>("button")->text(), "Your name");
    // The label with the unknown key is still built, with an empty text, so a caller that looks it
    // up gets a widget rather than null.
    EXPECT_EQ(root->find<stage::Label>("unknown")->text(), "");
    EXPECT_THAT(faults, ElementsAre(R"(the language table has no text "No_Such_Key")"));
}

TEST_F(Layouts, ReportABrokenFileAndBuildWhatTheyCan)
{
    faultsExpected = true;
    // The text breaks off inside the object, so there is nothing to build and the result is null.
    // The fault starts with the file's path; the rest is not compared, as it describes the syntax
    // error.
    EXPECT_EQ(show("{ \"size\": [1, 2], "), nullptr);
    EXPECT_THAT(faults, ElementsAre(HasSubstr("ui/test.json: ")));
    // ElementsAre matches the whole list, so the syntax fault has to go before the second layout
    // adds its own.
    faults.clear();

    // Holds three mistakes in otherwise good widgets: a picture that does not exist, the unknown
    // field "sizes", and a "size" that is a word instead of two numbers.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "image", "name": "gone", "picture": "ui/none.png", "at": [10, 10], "sizes": [1, 1] },
        { "style": "label", "name": "kept", "text": "Kept", "size": "wide" } ] })");
    ASSERT_TRUE(root);
    // A fault names the file, the widget and the field, in the order in which the widgets stand in
    // the layout.
    EXPECT_THAT(faults, ElementsAre(R"(ui/test.json: gone "picture" names a missing picture "ui/none.png")",
                                    R"(ui/test.json: gone has an unknown field "sizes")",
                                    R"(ui/test.json: kept "size" should be a pair of numbers)"));
    // A bad field costs the widget that field alone: "gone" has no picture but keeps its place,
    // and "kept" keeps its text although its size was refused.
    EXPECT_EQ(root->find("gone")->picture(), "");
    EXPECT_EQ(root->find("gone")->position(), (stage::Vec2{10, 10}));
    EXPECT_EQ(root->find<stage::Label>("kept")->text(), "Kept");
}

TEST_F(Layouts, OfTheGameAllBuildWithoutAFault)
{
    // Whether the language table has the layouts' keys is for the game's own tests.
    stage::setTextProvider([](std::string_view key) { return std::optional<std::string>(key); });
    const std::filesystem::path built = TAVO_ASSETS_DIR;
    int layouts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built / "ui"))
    {
        const std::filesystem::path& path = entry.path();
        // Lets through .ExportJson files and .json files other than styles.json, which holds
        // styles and is not a layout. Thus ui/a.json is loaded, while ui/a.png and ui/styles.json
        // are passed over.
        if (path.extension() != ".ExportJson" && (path.extension() != ".json" || path.filename() == "styles.json"))
            continue;
        // loadLayout takes paths from the asset folder with forward slashes, such as
        // "ui/test.json", so the path found on disk is made relative to the folder and put into
        // that form on any platform.
        const std::string layout = std::filesystem::relative(path, built).generic_string();
        EXPECT_TRUE(stage::loadLayout(layout)) << layout;
        ++layouts;
    }
    // Without this the test would pass on a folder with no layouts in it, since the loop would
    // check nothing.
    EXPECT_GT(layouts, 0);
}

TEST_F(Layouts, DescribeTheirWidgetsToTheDriver)
{
    // Two labels hold the same text, too long for their 60 units. They differ in "ellipsis" alone,
    // which decides whether the text counts as clipped.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "style": "goldButton", "name": "ok", "at": [200, 100], "size": [160, 56], "text": "OK", "enabled": false },
        { "style": "label", "name": "long", "at": [200, 300], "size": [60, 24], "text": "A very long player name" },
        { "style": "label", "name": "name", "at": [200, 400], "size": [60, 24], "text": "A very long player name",
          "ellipsis": true },
        { "name": "shade", "at": [400, 0], "size": [100, 100], "fill": "#00000080" },
        { "name": "bar", "at": [600, 0], "size": [100, 100], "fill": "#101820" } ] })");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->find("long")->clipped());
    // A text shortened with an ellipsis fits its box, so it is not reported as clipped.
    EXPECT_FALSE(root->find("name")->clipped());

    Json::Value widgets;
    // The driver receives the widgets as a JSON text, so the test parses that text instead of
    // asking the widgets, and checks what a driver would see.
    ASSERT_TRUE(Json::Reader().parse(harness.widgets(), widgets));
    std::map<std::string, Json::Value> named;
    // Sorts the descriptions by name. Entries with the same name would overwrite one another, so a
    // widget checked below needs a name of its own.
    for (const Json::Value& widget : widgets)
        named[widget["name"].asString()] = widget;
    EXPECT_EQ(named["ok"]["kind"], "button");
    EXPECT_EQ(named["ok"]["text"], "OK");
    // The layout names no picture: it comes from the style, in the variant for a disabled button.
    EXPECT_EQ(named["ok"]["picture"], "ui/common/button_gold_disabled.png");
    EXPECT_EQ(named["ok"]["enabled"], false);
    EXPECT_EQ(named["long"]["clipped"], true);
    EXPECT_EQ(named["name"]["clipped"], false);
    // What hides the widgets under it: a picture or a fill that is nearly opaque.
    EXPECT_EQ(named["ok"]["covers"], true);
    EXPECT_EQ(named["bar"]["covers"], true);
    // The fill's last two digits are its opacity: 0x80 is 128 of 255, about half, so what lies
    // under "shade" still shows through. The fill of "bar" has no such digits and is opaque.
    EXPECT_EQ(named["shade"]["covers"], false);
    EXPECT_EQ(named["long"]["covers"], false);
}

TEST_F(Layouts, SurviveAValueOfTheWrongTypeInAnyField)
{
    // Wrong types are expected to raise faults in great number. What matters is that loading and
    // the frame that show() runs get through them.
    faultsExpected = true;
    const char* fields[] = {"kind",
                            "style",
                            "name",
                            "tag",
                            "at",
                            "size",
                            "anchor",
                            "scale",
                            "rotation",
                            "z",
                            "color",
                            "opacity",
                            "visible",
                            "enabled",
                            "touchable",
                            "children",
                            "repeat",
                            "picture",
                            "fill",
                            "clip",
                            "pressed",
                            "disabled",
                            "caption",
                            "text",
                            "key",
                            "checked",
                            "selected",
                            "fontSize",
                            "weight",
                            "align",
                            "verticalAlign",
                            "wrap",
                            "minFontSize",
                            "ellipsis",
                            "tabular",
                            "spacing",
                            "shadow",
                            "placeholder",
                            "placeholderColor",
                            "maxLength",
                            "bar",
                            "knob",
                            "percent",
                            "vertical",
                            "innerSize",
                            "horizontal",
                            "gap",
                            "animations"};
    // Kinds with fields or children handling of their own. With 48 fields and 11 values this makes
    // 6 * 48 * 11 = 3168 layouts.
    const char* kinds[] = {"button", "textField", "slider", "listView", "pageView", "checkBox"};
    // Covers empty and half-right containers, a plain string, a bool, null and numbers beyond the
    // usual ranges. 1e9 still fits a 32-bit int, 1e19 exceeds a signed 64-bit one, and -1e30
    // exceeds any 64-bit integer.
    const char* values[] = {"{}", "[]", "[1]", "[\"a\", 2]", "\"x\"", "-1", "1e9", "1e19", "-1e30", "true", "null"};
    for (const char* kind : kinds)
        for (const char* field : fields)
            for (const char* value : values)
            {
                // The value goes in at three places: as the field of the widget "w", as the
                // caption of its child label, and as a key frame of a track named after the field.
                // The arguments must keep the order of the placeholders, which is why field and
                // value are repeated.
                const std::string layout = stage::format(
                    R"({ "size": [100, 100], "children": [ { "kind": "%s", "name": "w", "%s": %s,
                         "children": [ { "kind": "label", "caption": %s, "text": "t" } ] } ],
                         "animations": { "a": { "tracks": { "w": { "%s": [[0, %s]] } } } } })",
                    kind, field, value, value, field, value);
                if (stage::Widget* root = show(layout))
                    root->removeFromParent();
            }
    // Wrong values must not pass in silence; which faults they raise is left open here.
    EXPECT_FALSE(faults.empty());
}

/// Layouts as a language written from the right reads them.
struct MirroredLayouts : WidgetTest
{
    // Runs after WidgetTest's constructor and before the test body, so the language is in place
    // when the layouts are read. It is global, so the destructor resets it for the tests that
    // follow.
    MirroredLayouts() { stage::text::setLanguage("ar_AE"); }
    ~MirroredLayouts() override { stage::text::setLanguage({}); }
};

TEST_F(MirroredLayouts, AreKnownByTheLanguagesScript)
{
    // The script follows from the language part of the code, with or without a region: "ar_AE" and
    // "he" both read from the right. An empty code reads from the left.
    const std::pair<const char*, bool> languages[] = {{"ar_AE", true},  {"he", true},     {"en_US", false},
                                                      {"th_TH", false}, {"ja_JP", false}, {"", false}};
    for (const auto& [code, fromTheRight] : languages)
    {
        stage::text::setLanguage(code);
        EXPECT_EQ(stage::text::rightToLeft(), fromTheRight) << code;
    }
}

TEST_F(MirroredLayouts, PutEachBoxAsFarFromTheRightAsItLayFromTheLeft)
{
    // The root is 1136 wide, so a point at x moves to 1136 - x, and inside a child the child's own
    // width takes that part. Heights stay as written.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "name": "box", "at": [100, 100], "size": [200, 100], "children": [
            { "kind": "image", "name": "corner", "picture": "ui/common/check_on.png", "at": [20, 50] } ] },
        { "style": "goldButton", "name": "ok", "at": [600, 300], "size": [200, 60], "text": "OK",
          "caption": { "at": [20, 0], "size": [120, 40], "align": "left" } },
        { "style": "label", "name": "hint", "at": [200, 400], "size": [200, 24], "align": "left", "text": "Hint" },
        { "name": "ring", "at": [0, 500], "size": [400, 100], "mirror": false, "children": [
            { "kind": "image", "name": "seat", "picture": "ui/common/check_on.png", "at": [50, 50] } ] },
        { "kind": "listView", "name": "list", "at": [600, 150], "size": [200, 100], "children": [
            { "style": "label", "name": "row", "size": [200, 30], "align": "right", "text": "Row" } ] },
        { "style": "slider", "name": "volume", "at": [568, 40], "size": [200, 40], "percent": 25 },
        { "kind": "image", "name": "back", "picture": "ui/common/check_on.png", "at": [1100, 600], "flip": true } ],
      "animations": { "slide": { "tracks": { "corner": { "offset": [[0, [0, 0]], [0.2, [30, 4]]] } } } } })");
    ASSERT_TRUE(root);
    using Align = stage::text::Align;
    // The box covered 100 to 300, so its right edge becomes its left one: 1136 - 300 = 836.
    EXPECT_EQ(root->find("box")->screenBox().origin, (stage::Vec2{836, 100}));
    // 20 from the left of a box 200 wide becomes 180, and 836 + 180 = 1016.
    EXPECT_EQ(root->find("corner")->screenBox().centre(), (stage::Vec2{1016, 150}));
    EXPECT_EQ(root->find("ok")->screenBox().centre(), (stage::Vec2{536, 300}));
    // The caption's place counts from the button's centre, so its offset changes sign: 536 - 20 =
    // 516. Its alignment swaps sides as well.
    EXPECT_EQ(root->find<stage::Button>("ok")->caption()->screenBox().centre(), (stage::Vec2{516, 300}));
    EXPECT_EQ(root->find<stage::Button>("ok")->caption()->style().align, Align::Right);
    EXPECT_EQ(root->find("hint")->screenBox().centre(), (stage::Vec2{936, 400}));
    EXPECT_EQ(root->find<stage::Label>("hint")->style().align, Align::Right);
    // An arrow points the other way; other pictures are not turned over.
    EXPECT_EQ(root->find("back")->screenBox().centre(), (stage::Vec2{36, 600}));
    // The picture asks for this with "flip"; a negative horizontal scale is how it is turned over.
    EXPECT_EQ(root->find("back")->scaleX(), -1);
    EXPECT_EQ(root->find("corner")->scaleX(), 1);
    // What keeps its place keeps it all the way down.
    EXPECT_EQ(root->find("seat")->screenBox().centre(), (stage::Vec2{50, 550}));
    // A list places its own rows; what is in them reads from the right.
    EXPECT_EQ(root->find("list")->screenBox().origin, (stage::Vec2{336, 150}));
    EXPECT_EQ(root->find("row")->screenBox().origin.x, 336);
    EXPECT_EQ(root->find<stage::Label>("row")->style().align, Align::Left);

    // A bar fills from the right, and a slider follows the finger from there.
    auto* volume = root->find<stage::Slider>("volume");
    EXPECT_TRUE(volume->fromRight());
    // The slider is centred on 568 and 200 wide, so it spans 468 to 668. The tap lies 190 from the
    // right end, and 190 / 200 is 95 percent; counted from the left it would be 5.
    harness.tap(stage::Vec2{478, 40});
    EXPECT_FLOAT_EQ(volume->percent(), 95);

    root->animation("slide")->play();
    harness.run(0.5);
    // Offsets in tracks are mirrored sideways too: 30 to the right becomes 30 to the left, 1016 -
    // 30 = 986, while the 4 upwards is kept, 150 + 4 = 154.
    EXPECT_EQ(root->find("corner")->screenBox().centre(), (stage::Vec2{986, 154}));

    // Rows that code lays out read the same way.
    auto* cell = stage::create<stage::Widget>();
    cell->setContentSize({100, 50});
    cell->setAnchorPoint({0, 0});
    // The cell is 100 wide with its anchor at the lower left, so 10 from the right edge puts that
    // anchor at 1136 - 10 - 100 = 1026.
    EXPECT_EQ(stage::readingPlace(*root, *cell, {10, 20}), (stage::Vec2{1026, 20}));
    stage::text::setLanguage("en_US");
    // The language is looked up at the call, so the same arguments now give the place back
    // unchanged.
    EXPECT_EQ(stage::readingPlace(*root, *cell, {10, 20}), (stage::Vec2{10, 20}));
}

struct LayoutAnimations : WidgetTest
{
    // Member initialisers run after the base constructor, so scene, layer and styles are ready for
    // show(). "repeat" makes dot_1, dot_2 and dot_3 at x 300, 350 and 400, and the track "dot_{n}"
    // drives them all, with "stagger" delaying each copy by another 0.1 s. A null root is caught
    // by the ASSERT_TRUE at the start of each test.
    stage::Widget* root = show(R"({ "size": [1136, 640], "children": [
        { "kind": "image", "name": "bubble", "picture": "ui/common/knob.png", "at": [100, 100] },
        { "kind": "image", "name": "dot_{n}", "picture": "ui/common/knob.png", "at": [300, 100],
          "repeat": { "count": 3, "step": [50, 0] } } ],
      "animations": {
        "show": { "tracks": {
            "bubble": { "scale": [[0, 0.2], [0.25, 1, "backOut"]], "opacity": [[0, 0], [0.1, 255]],
                        "picture": [[0, "ui/common/knob.png"], [0.2, "ui/common/check_on.png"]],
                        "color": [[0, "#000000"], [0.2, "goldLight"]] },
            "dot_{n}": { "stagger": 0.1, "offset": [[0, [0, 0]], [0.2, [0, 8], "out"]],
                         "visible": [[0, false], [0.05, true]] } } },
        "pulse": { "loop": true, "tracks": { "bubble": { "rotation": [[0, 0], [1, 90]] } } } } })");
};

TEST_F(LayoutAnimations, EndWithEveryTrackAtItsLastKeyFrame)
{
    ASSERT_TRUE(root);
    stage::LayoutAnimation* show = root->animation("show");
    ASSERT_TRUE(show);
    // The last dot decides the length: it sets off after 2 * 0.1 s and moves for 0.2 s, which
    // makes 0.4 s. The bubble is through at 0.25 s.
    EXPECT_FLOAT_EQ(show->duration(), 0.4f);
    auto* bubble = root->find("bubble");
    auto* lastDot = root->find("dot_3");
    int done = 0;
    show->play([&] { ++done; });
    // play() puts the first key frames on the widgets at once, before a frame has run, so nothing
    // shows in its final look for a moment.
    EXPECT_FLOAT_EQ(bubble->scale(), 0.2f);
    EXPECT_EQ(bubble->opacity(), 0);
    EXPECT_FALSE(lastDot->isVisible());

    harness.run(0.15);
    // At 0.15 s the opacity has passed its last key at 0.1 s, while the scale is still on its way
    // to 0.25 s. "backOut" overshoots its target, so the scale is checked against its start alone.
    EXPECT_EQ(bubble->opacity(), 255);
    EXPECT_GT(bubble->scale(), 0.2f);
    // The third copy follows the first by 0.2 s, so it has not set off.
    EXPECT_EQ(lastDot->position(), (stage::Vec2{400, 100}));
    // Pictures cannot be blended: the first stays until the time of the next key, 0.2 s, is
    // reached.
    EXPECT_EQ(bubble->picture(), "ui/common/knob.png");
    EXPECT_TRUE(show->isPlaying());

    // 0.65 s in all is well past the 0.4 s, and the callback must still have been called just
    // once.
    harness.run(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(show->isPlaying());
    EXPECT_FLOAT_EQ(bubble->scale(), 1);
    EXPECT_EQ(bubble->picture(), "ui/common/check_on.png");
    // A track's colour may be a name as well as a hex value; "goldLight" stands for this one.
    EXPECT_EQ(bubble->color(), (stage::Color3{0xFB, 0xD8, 0x7A}));
    // An offset is added to the place from the layout, so 8 on top of 100 gives 108 and the dots
    // keep their own x.
    EXPECT_EQ(root->find("dot_1")->position(), (stage::Vec2{300, 108}));
    EXPECT_EQ(lastDot->position(), (stage::Vec2{400, 108}));
    EXPECT_TRUE(lastDot->isVisible());
}

TEST_F(LayoutAnimations, LoopWithoutEndingAndStopWhereTheyAre)
{
    ASSERT_TRUE(root);
    stage::LayoutAnimation* pulse = root->animation("pulse");
    int loops = 0, done = 0;
    pulse->setLoopListener([&] { ++loops; });
    pulse->play([&] { ++done; });
    harness.run(2.5);
    // A round takes 1 s, so 2.5 s complete two of them and end halfway through the third, at 45 of
    // 90 degrees. The tolerance of 3 degrees is a thirtieth of a second.
    EXPECT_EQ(loops, 2);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(root->find("bubble")->rotation(), 45, 3);
    pulse->stop();
    // Stopping leaves the widget in mid-turn, neither sent back to the start nor on to the end,
    // and later frames must not move it.
    const float stopped = root->find("bubble")->rotation();
    harness.run(0.5);
    EXPECT_EQ(root->find("bubble")->rotation(), stopped);

    // Played once on request, it ends.
    pulse->play([&] { ++done; }, false);
    harness.run(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(root->find("bubble")->rotation(), 90);

    faultsExpected = true;
    // Asking for an unknown animation is reported, whereas hasAnimation() may be asked freely: one
    // fault is listed for the two calls.
    EXPECT_EQ(root->animation("hide"), nullptr);
    EXPECT_FALSE(root->hasAnimation("hide"));
    EXPECT_THAT(faults, ElementsAre(R"(ui/test.json has no animation "hide")"));
}

TEST_F(Layouts, LookRightTogether)
{
    stage::Widget* root = showEveryWidget();
    ASSERT_TRUE(root);
    root->animation("show")->play();
    // Lets the animation get under way before the field is tapped by name, as typing reaches a
    // field once it has the keyboard.
    harness.run(1);
    ASSERT_TRUE(harness.tap("nick"));
    harness.type("Guest 4821");
    const stage::Image shot = harness.shot();
    // Leaves the picture in the temporary folder, where a person can look at the whole of it; the
    // checks below cover one point.
    ASSERT_TRUE(shot.savePng((std::filesystem::temp_directory_path() / "tavo-every-widget.png").string()));
    const stage::Rect ok = root->find("ok")->screenBox();
    // Taken 60 units to the left of the button's centre. Bounds on the three channels ask for a
    // golden tone, much red and green and less blue, and not for one exact colour.
    const stage::Color4 gold = pixelAt(shot, {ok.centre().x - 60, ok.centre().y});
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 140);
}

}
