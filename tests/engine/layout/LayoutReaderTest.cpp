/*
 * Writes small layouts over one asset path, has them read, and compares both the resulting plan
 * and the faults reported. A file that cannot be used as a whole gives no plan, while a faulty
 * field, style or animation track is left out and the rest is kept. Taking the faults also empties
 * the list, so each check sees what came up since the one before. Styles come from the built
 * assets, which lie beneath the test's own folder.
 */
#include "layout/LayoutReader.h"

#include "engine/AssetFaults.h"

#include <gmock/gmock.h>

namespace
{

using stage::layout::readLayout;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct LayoutReader : testing::Test
{
    // The assets member is set up before this body runs, so the asset folders are already in place
    // when the styles are loaded again.
    LayoutReader() { stage::layout::reloadStyles(); }

    // Replaces the same file each time, so one test can read several texts under one path. The
    // result is null when no plan could be built.
    std::shared_ptr<const stage::layout::LayoutPlan> read(std::string_view text)
    {
        assets.write("ui/test.json", text);
        return readLayout("ui/test.json");
    }

    AssetFaults assets;
};

TEST_F(LayoutReader, ReportsABrokenFileWithItsPathAndBuildsNothing)
{
    // The first text is cut off, the second has an array where an object belongs, and the third
    // names a key twice. Each must give exactly one fault.
    for (const std::string_view text : {"{ \"size\": [1, 2] ", "[1, 2]", "{ \"a\": 1, \"a\": 2 }"})
    {
        EXPECT_FALSE(read(text)) << text;
        EXPECT_THAT(assets.take(), ElementsAre(HasSubstr("ui/test.json: "))) << text;
    }
    EXPECT_FALSE(readLayout("ui/none.json"));
    EXPECT_THAT(assets.take(), ElementsAre("ui/none.json: no such file"));
}

TEST_F(LayoutReader, LeavesOutEachFaultyFieldAndKeepsTheRest)
{
    // Pairs the text of one faulty field with the fault it should cause, without the path that
    // leads the message.
    const struct
    {
        std::string_view widget;
        std::string_view fault;
    } cases[] = {
        {R"("colr": "#FFFFFF")", R"(w has an unknown field "colr")"},
        {R"("maxLength": 4)", R"(w has an unknown field "maxLength")"},
        {R"("size": "big")", R"(w "size" should be a pair of numbers)"},
        {R"("size": [1, 2, 3])", R"(w "size" should be a pair of numbers)"},
        {R"("opacity": 300)", R"(w "opacity" should be a number from 0 to 255)"},
        {R"("weight": 950)", R"(w "weight" should be a whole number from 100 to 900)"},
        {R"("align": "middle")", R"(w "align" should be left, center or right)"},
        {R"("color": "#12345")", R"(w "color" should be #RRGGBB, #RRGGBBAA or a colour name)"},
        {R"("color": "mauve")", R"(w "color" should be #RRGGBB, #RRGGBBAA or a colour name)"},
        {R"("style": "nonesuch")", R"(w has no style "nonesuch")"},
    };
    for (const auto& [widget, fault] : cases)
    {
        // The faulty field is put between good ones, so that dropping it can be told from giving
        // up on the widget.
        const auto layout =
            read(stage::format(R"({ "children": [ { "kind": "label", "name": "w", %s, "text": "kept" } ] })", widget));
        ASSERT_TRUE(layout) << widget;
        EXPECT_THAT(assets.take(), ElementsAre("ui/test.json: " + std::string(fault))) << widget;
        const auto& fields = layout->root.children.at(0).fields;
        EXPECT_EQ(fields["text"].asString(), "kept") << widget;
        // Just kind, name and text remain; a fourth would be the faulty field let through.
        EXPECT_EQ(fields.size(), 3u) << widget << fields.toStyledString();
    }

    // An unknown kind is reported, but a plan still comes back.
    ASSERT_TRUE(read(R"({ "kind": "knob", "name": "w", "clip": true })"));
    EXPECT_THAT(assets.take(), ElementsAre(R"(ui/test.json: w "kind" is not a kind of widget)"));
    ASSERT_TRUE(read(R"({ "kind": "image", "name": "w", "picture": "ui/missing.png" })"));
    EXPECT_THAT(assets.take(), ElementsAre(R"(ui/test.json: w "picture" names a missing picture "ui/missing.png")"));
}

TEST_F(LayoutReader, IsReadOnceWhileItsTextStaysTheSameAndAgainWhenItChanges)
{
    const std::string_view first = R"({ "children": [ { "kind": "label", "name": "a", "text": "one" } ] })";
    const auto once = read(first);
    ASSERT_TRUE(once);
    // Compares the pointers, not the contents: the second read must hand out the very same plan.
    EXPECT_EQ(read(first), once) << "the same text gives the layout read before";
    const auto changed = read(R"({ "children": [ { "kind": "label", "name": "a", "text": "two" } ] })");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->root.children.at(0).fields["text"].asString(), "two");
    EXPECT_THAT(assets.take(), IsEmpty());

    // A faulty layout is read, and its faults told, each time.
    for (int time = 0; time < 2; ++time)
    {
        // Were the plan of a faulty text handed out again like a good one, the second round would
        // report nothing.
        ASSERT_TRUE(read(R"({ "children": [ { "kind": "label", "name": "w", "colr": "#FFFFFF" } ] })"));
        EXPECT_THAT(assets.take(), ElementsAre(R"(ui/test.json: w has an unknown field "colr")")) << time;
    }
}

TEST_F(LayoutReader, AppliesStylesUnderTheWidgetsOwnFields)
{
    const auto layout = read(R"({ "children": [
        { "style": "goldButton", "name": "ok", "text": "OK", "disabled": "" },
        { "style": "title", "name": "t", "color": "red", "size": [100, 40] } ] })");
    ASSERT_TRUE(layout);
    EXPECT_THAT(assets.take(), IsEmpty());
    const auto& ok = layout->root.children[0].fields;
    // The widget gives no kind of its own, so this one comes from its style.
    EXPECT_EQ(ok["kind"].asString(), "button");
    EXPECT_EQ(ok["picture"].asString(), "ui/common/button_gold.png");
    EXPECT_EQ(ok["disabled"].asString(), "");
    // The caption's style is resolved into its fields.
    EXPECT_EQ(ok["caption"]["kind"].asString(), "label");
    EXPECT_EQ(ok["caption"]["color"].asString(), "darkText");
    const auto& title = layout->root.children[1].fields;
    // Both the style and the widget could set a colour, and the widget's own wins. The font size
    // is not given by the widget, so it comes from the style.
    EXPECT_EQ(title["color"].asString(), "red");
    EXPECT_EQ(title["fontSize"].asInt(), 26);
    // A named colour without a transparency of its own is opaque, with 255 as the fourth byte.
    EXPECT_EQ(stage::layout::parseColor("red"), (std::array<std::uint8_t, 4>{0xE2, 0x60, 0x5A, 255}));
    // With eight digits the last pair is the opacity, here 0x80.
    EXPECT_EQ(stage::layout::parseColor("#01020380"), (std::array<std::uint8_t, 4>{1, 2, 3, 0x80}));
}

TEST_F(LayoutReader, MakesNumberedCopiesOfARepeatedWidgetInRowsAndColumns)
{
    // Copies fill a row of four before the next row starts. The first step value moves along the
    // columns and the second along the rows, both counted from the widget's own position.
    const auto layout = read(R"({ "children": [ { "name": "seat_{n}", "at": [10, 500],
        "repeat": { "count": 6, "columns": 4, "step": [120, -80] },
        "children": [ { "kind": "label", "name": "name_{n}", "text": "Seat {n}" } ] } ] })");
    ASSERT_TRUE(layout);
    EXPECT_THAT(assets.take(), IsEmpty());
    const auto& seats = layout->root.children;
    ASSERT_EQ(seats.size(), 6u);
    const auto at = [&](int i) {
        const auto& a = seats[i].fields["at"];
        return std::pair(a[0].asDouble(), a[1].asDouble());
    };
    EXPECT_EQ(at(0), std::pair(10.0, 500.0));
    // Index 3 is the last in the first row: 10 + 3 * 120 = 370, with y unchanged.
    EXPECT_EQ(at(3), std::pair(370.0, 500.0));
    // Index 5 is column 1 of row 1: 10 + 120 = 130 and 500 - 80 = 420.
    EXPECT_EQ(at(5), std::pair(130.0, 420.0));
    // Indexes start at 0 but the numbers put for {n} start at 1, in the names and texts of the
    // children as well.
    EXPECT_EQ(seats[5].name(), "seat_6");
    EXPECT_EQ(seats[5].children[0].name(), "name_6");
    EXPECT_EQ(seats[5].children[0].fields["text"].asString(), "Seat 6");
    // The copies must not carry the repeat along, since it has already been carried out.
    EXPECT_FALSE(seats[5].fields.isMember("repeat"));

    // Without columns, each copy is a whole step from the one before.
    const auto column = read(R"({ "children": [ { "name": "line_{n}", "at": [10, 500],
        "repeat": { "count": 3, "step": [5, -40] } } ] })");
    ASSERT_TRUE(column);
    const auto& last = column->root.children.at(2).fields["at"];
    // The third copy is two steps on: 10 + 2 * 5 = 20 and 500 - 2 * 40 = 420.
    EXPECT_EQ(std::pair(last[0].asDouble(), last[1].asDouble()), std::pair(20.0, 420.0));
}

// Sound here means free of faults and has nothing to do with audio. A bad track is dropped by
// itself, and an animation goes as a whole when it has no tracks.
TEST_F(LayoutReader, KeepsOnlyTheSoundTracksOfAnimations)
{
    const auto layout = read(R"({ "children": [ { "name": "bubble" }, { "name": "dot_{n}", "repeat": { "count": 3 } } ],
      "animations": {
        "show": { "loop": false, "tracks": {
            "bubble": { "scale": [[0, 0.2], [0.25, 1, "backOut"]], "opacity": [[0, 0], [0.1, 255]] },
            "dot_{n}": { "stagger": 0.1, "offset": [[0, [0, 0]], [0.2, [0, 8], "out"]] } } },
        "broken": { "tracks": {
            "ghost": { "opacity": [[0, 0]] },
            "bubble": { "opacity": [[0.5, 0], [0.1, 255]], "scale": [[0, 1, "wobbly"]], "size": [[0, [1, 1]]],
                        "visible": [[0, 1]] } } },
        "empty": { "loop": 1 } } })");
    ASSERT_TRUE(layout);
    // The order matters to this check. JsonCpp keeps members sorted by name, so bubble comes
    // before ghost, and opacity, scale, size and visible follow in turn, whatever their order in
    // the text.
    EXPECT_THAT(assets.take(),
                ElementsAre("ui/test.json: animation broken bubble opacity has key frames out of order",
                            R"(ui/test.json: animation broken bubble scale has an unknown easing "wobbly")",
                            R"(ui/test.json: animation broken bubble cannot move "size")",
                            "ui/test.json: animation broken bubble visible has a value that should be true or false",
                            R"(ui/test.json: animation broken moves "ghost", which the layout does not have)",
                            "ui/test.json: animation empty needs tracks"));
    const auto& animations = layout->animations;
    EXPECT_EQ(animations["show"]["tracks"]["bubble"].size(), 2u);
    // The track keeps the name with {n} in it, although the widgets themselves were made as
    // numbered copies.
    EXPECT_EQ(animations["show"]["tracks"]["dot_{n}"]["stagger"].asDouble(), 0.1);
    // All four of the bubble's tracks were faulty, so its entry stays but holds nothing.
    EXPECT_TRUE(animations["broken"]["tracks"]["bubble"].empty());
    EXPECT_FALSE(animations.isMember("empty"));
}

}
