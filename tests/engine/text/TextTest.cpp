/*
 * Checks text layout and drawing. A request holds text, style, an optional box in design units and
 * a pixel scale; measure answers with metrics, and draw gives a picture that carries its metrics
 * along with the pixels. Glyph widths depend on the fonts, so the tests mostly compare one
 * measurement with another, or look for ink in the pixels, instead of expecting exact widths. The
 * language and the picture cache are shared between calls, so the fixture resets the language
 * before each test.
 */
#include "stage/Text.h"

#include <cairo.h>
#include <gmock/gmock.h>

#include <numeric>

namespace
{

using namespace stage::text;
using testing::Each;
using testing::ElementsAre;
using testing::Le;

// Boxes are given in design units and pictures in pixels, so a box 90 wide gives a picture 180
// wide, plus any bleed.
constexpr float Scale = 2;

struct Text : testing::Test
{
    // The language outlives a test, and a leftover Thai or Japanese setting could change how the
    // next one breaks its lines.
    void SetUp() override { setLanguage({}); }

    static Metrics measureIn(std::string_view text, const Style& style, std::optional<Extent> box = {})
    {
        return measure({.text = text, .style = style, .box = box, .pixelsPerUnit = Scale});
    }

    /// The width that a text takes on its own, in design units.
    static float widthOf(std::string_view text, const Style& style) { return measureIn(text, style).size.width; }

    // Puts the lines together with nothing between them. Wrapped lines keep the spaces they were
    // broken at, so this gives back the source text, but a line break written in the text belongs
    // to no line and would be lost.
    static std::string joined(const std::vector<std::string>& lines)
    {
        return std::accumulate(lines.begin(), lines.end(), std::string());
    }
};

std::uint8_t alphaAt(const Picture& picture, int x, int y)
{
    // Pixels lie row by row, with alpha in the top byte: 0xFF131F2D gives 255. Nothing checks the
    // range, so x and y must lie inside the picture.
    return static_cast<std::uint8_t>(picture.pixels[static_cast<std::size_t>(y * picture.pixelWidth + x)] >> 24);
}

/// The first and last columns with any ink, or {-1, -1}.
std::pair<int, int> inkColumns(const Picture& picture)
{
    int first = -1, last = -1;
    for (int x = 0; x < picture.pixelWidth; ++x)
        for (int y = 0; y < picture.pixelHeight; ++y)
            if (alphaAt(picture, x, y) != 0)
            {
                // The first inked column is stored once, while the last moves along with each
                // further one. One inked pixel settles a column, hence the break.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(Text, ATextThatFitsKeepsItsSize)
{
    const Style style{.size = 20};
    const Metrics fold = measureIn("Fold", style, Extent{200, 40});
    EXPECT_EQ(fold.fontSize, 20);
    EXPECT_FALSE(fold.clipped);
    // With a box given, the size reported is the box's and not that of the narrower word.
    EXPECT_EQ(fold.size, (Extent{200, 40}));
    EXPECT_THAT(fold.lines, ElementsAre("Fold"));
}

TEST_F(Text, ATextThatIsTooWideShrinksToTheLargestSizeThatFits)
{
    const std::string_view name = "Christopher Montgomery";
    // The first two boxes are tight in width; the third is wide but only 18 high, so there the
    // height is what limits a size of 24.
    for (const Extent box : {Extent{160, 40}, Extent{200, 40}, Extent{400, 18}})
    {
        Style style{.size = 24};
        const Metrics shrunk = measureIn(name, style, box);
        EXPECT_LT(shrunk.fontSize, 24) << box.width;
        EXPECT_GE(shrunk.fontSize, Style::DefaultMinimumSize) << box.width;
        EXPECT_FALSE(shrunk.clipped) << box.width;
        EXPECT_THAT(shrunk.lines, ElementsAre(name));

        // Measured again without a box, the text shows its natural extent at the size that was
        // chosen.
        style.size = shrunk.fontSize;
        const Metrics fitting = measureIn(name, style);
        EXPECT_LE(fitting.size.width, box.width + 0.5f);
        EXPECT_LE(fitting.size.height, box.height + 0.5f);
        // Half a unit more must overflow in at least one direction, which shows that the chosen
        // size is within half a unit of the largest that fits.
        style.size = shrunk.fontSize + 0.5f;
        const Metrics larger = measureIn(name, style);
        EXPECT_TRUE(larger.size.width > box.width || larger.size.height > box.height) << box.width;
    }
}

TEST_F(Text, ATextThatDoesNotFitAtTheMinimumSizeIsCutAndClippedUnlessTheCutIsMeant)
{
    const std::string_view name = "Christopher Montgomery the Third";
    for (const bool meant : {false, true})
    {
        // The text is still too wide at the minimum of 14, so it is cut either way. With the
        // ellipsis asked for, the cut is intended and is not reported as clipping.
        const Style style{.size = 20, .minimumSize = 14, .ellipsis = meant};
        const Metrics cut = measureIn(name, style, Extent{90, 30});
        EXPECT_EQ(cut.fontSize, 14);
        EXPECT_EQ(cut.clipped, !meant);
        ASSERT_EQ(cut.lines.size(), 1u);

        const auto picture = draw({.text = name, .style = style, .box = Extent{90, 30}, .pixelsPerUnit = Scale});
        EXPECT_EQ(picture->metrics.clipped, !meant);
        EXPECT_LE(inkColumns(*picture).second, picture->pixelWidth - 1);
        EXPECT_EQ(picture->pixelWidth, 180);
    }
}

TEST_F(Text, AMinimumAboveTheSizeDoesNotGrowTheText)
{
    const Style style{.size = 10, .minimumSize = 16};
    EXPECT_EQ(measureIn("Pot", style, Extent{200, 40}).fontSize, 10);
    // The minimum counts as no more than the size itself, so 16 neither raises the 10 nor leaves
    // room to shrink, even for a text that overflows.
    EXPECT_EQ(measureIn("A pot far too wide for its box", style, Extent{40, 40}).fontSize, 10);
}

TEST_F(Text, WrappingBreaksBetweenWordsWithinTheWidth)
{
    const std::string_view sentence = "The quick brown fox jumps over the lazy dog";
    const Style wrapping{.size = 20, .wrap = true};
    // A height of 0 sets no limit, so the text can take as many lines as it needs at its full
    // size.
    const Metrics wrapped = measureIn(sentence, wrapping, Extent{130, 0});
    EXPECT_GT(wrapped.lines.size(), 2u);
    EXPECT_EQ(joined(wrapped.lines), sentence);
    EXPECT_EQ(wrapped.fontSize, 20);
    EXPECT_EQ(wrapped.size.width, 130);
    for (const std::string& line : wrapped.lines)
    {
        EXPECT_LE(widthOf(line, wrapping), 130.5f) << line;
        // A space stays at the end of the line it closes, so apart from the last line each one
        // must end with a space. A line ending in a letter would mean a word was split.
        EXPECT_TRUE(line.ends_with(' ') || sentence.ends_with(line)) << line;
    }

    // The same box without wrapping leaves one line, which can fit only by shrinking.
    const Metrics single = measureIn(sentence, Style{.size = 20}, Extent{130, 0});
    EXPECT_EQ(single.lines.size(), 1u);
    EXPECT_LT(single.fontSize, 20);
}

TEST_F(Text, AWrappedTextTooTallForItsBoxShrinksBeforeItIsCut)
{
    const std::string_view sentence = "The quick brown fox jumps over the lazy dog";
    const Style style{.size = 24, .wrap = true};
    const Metrics shrunk = measureIn(sentence, style, Extent{200, 60});
    EXPECT_LT(shrunk.fontSize, 24);
    EXPECT_FALSE(shrunk.clipped);
    EXPECT_EQ(joined(shrunk.lines), sentence);

    // This box is too small even at the minimum size, so shrinking runs to its end before anything
    // is cut.
    const Metrics cut = measureIn(sentence, style, Extent{120, 30});
    EXPECT_EQ(cut.fontSize, Style::DefaultMinimumSize);
    EXPECT_TRUE(cut.clipped);
}

TEST_F(Text, AWrappedTextWithLettersWiderThanItsBoxKeepsAllItsLines)
{
    // With the minimum equal to the size, nothing can shrink. Each W is wider than the box and
    // needs a line of its own, so the six letters take at least six lines; the width still
    // overflows, and that is reported as clipping.
    const Style style{.size = 40, .wrap = true, .minimumSize = 40};
    const Metrics cut = measureIn("WWW WWW", style, Extent{20, 0});
    EXPECT_GE(cut.lines.size(), 6u);
    EXPECT_EQ(joined(cut.lines), "WWW WWW");
    EXPECT_TRUE(cut.clipped);
}

TEST_F(Text, LineBreaksInTheTextAreKept)
{
    const Metrics lines = measureIn("Call\nRaise\n", Style{}, {});
    // Two line breaks make three lines, the last one empty, and the break characters themselves
    // are in none of them.
    EXPECT_THAT(lines.lines, ElementsAre("Call", "Raise", ""));
}

TEST_F(Text, ArabicRunsRightToLeft)
{
    // Aligned right, an Arabic word that starts a sentence is the rightmost thing drawn, and the Latin word after it
    // lies to its left. Columns are compared, as the fonts of the two scripts may set the baseline apart.
    const Style style{.size = 24, .align = Align::Right};
    const auto word = draw({.text = "سلام", .style = style, .box = Extent{200, 40}, .pixelsPerUnit = Scale});
    const auto sentence = draw({.text = "سلام ok", .style = style, .box = Extent{200, 40}, .pixelsPerUnit = Scale});
    // Adds up the alpha of one column, which does not change when the same letters sit a few rows
    // higher or lower.
    const auto column = [](const Picture& picture, int x) {
        int ink = 0;
        for (int y = 0; y < picture.pixelHeight; ++y)
            ink += alphaAt(picture, x, y);
        return ink;
    };
    const auto [first, last] = inkColumns(*word);
    // Without ink the columns would be -1, and the loop below would read outside the picture.
    ASSERT_GE(first, 0);
    for (int x = first; x <= last; ++x)
        EXPECT_NEAR(column(*sentence, x), column(*word, x), 40) << x;
    // The Latin word adds ink more than 40 pixels, or 20 design units, to the left of where the
    // Arabic word alone begins.
    EXPECT_LT(inkColumns(*sentence).first, first - 40);
}

TEST_F(Text, ArabicLettersAreJoined)
{
    // A zero-width non-joiner between the letters leaves each in its wider, separate form.
    const Style style{.size = 24};
    const float joinedWidth = widthOf("سلام", style);
    const float apartWidth = widthOf("س\u200Cل\u200Cا\u200Cم", style);
    EXPECT_GT(apartWidth, joinedWidth * 1.1f);
}

/// Wraps a text at many widths and gives the byte offsets at which lines start.
std::set<std::size_t> lineStarts(std::string_view text, const Style& style, float from, float to)
{
    std::set<std::size_t> starts;
    for (float width = from; width < to; width += 6)
    {
        const Metrics wrapped = measure({.text = text, .style = style, .box = Extent{width, 0}, .pixelsPerUnit = 2});
        // The offsets below are sums of line lengths in bytes, so they are positions in the text
        // only if the lines join up to exactly that text.
        EXPECT_EQ(Text::joined(wrapped.lines), text) << width;
        std::size_t offset = 0;
        for (const std::string& line : wrapped.lines)
        {
            starts.insert(offset);
            offset += line.size();
        }
    }
    // Each layout starts a line at 0, which says nothing about where breaks are made.
    starts.erase(0);
    return starts;
}

TEST_F(Text, ThaiBreaksBetweenWords)
{
    setLanguage("th_TH");
    // Hello | (polite) | welcome: Thai puts no spaces between words.
    const std::vector<std::string> words = {"สวัสดี", "ครับ", "ยินดี", "ต้อน", "รับ"};
    const std::string sentence = std::accumulate(words.begin(), words.end(), std::string());
    std::set<std::size_t> boundaries;
    std::size_t offset = 0;
    for (const std::string& word : words)
        boundaries.insert(offset += word.size());

    const Style style{.size = 20, .wrap = true};
    float widest = 0;
    // Starts just above the wider of the two phrases, so that no line is too narrow for a whole
    // phrase and none has to be broken inside a word.
    for (const std::string& word : {words[0] + words[1], words[2] + words[3] + words[4]})
        widest = std::max(widest, widthOf(word, style));
    const std::set<std::size_t> starts = lineStarts(sentence, style, widest + 1, widthOf(sentence, style));
    // Without this check, a layout that made no breaks at all would pass the loop below.
    EXPECT_FALSE(starts.empty());
    for (const std::size_t start : starts)
        EXPECT_TRUE(boundaries.contains(start)) << sentence.substr(start);
}

TEST_F(Text, JapaneseKeepsPunctuationOffTheStartOfALine)
{
    setLanguage("ja");
    const std::string sentence = "今日はいい天気ですね。「こんにちは」と言いました、そして笑いました。";
    const Style style{.size = 20, .wrap = true};
    const std::set<std::size_t> starts = lineStarts(sentence, style, 50, widthOf(sentence, style));
    // Needs several different break positions, as the rules below would hold trivially for a text
    // that was hardly broken.
    EXPECT_GT(starts.size(), 5u);
    for (const std::size_t start : starts)
    {
        const std::string_view rest = std::string_view(sentence).substr(start);
        for (const std::string_view closing : {"。", "、", "」"})
            EXPECT_FALSE(rest.starts_with(closing)) << rest;
        // The opening bracket has the opposite rule: it may start a line but not end one, which
        // would part it from what it opens.
        EXPECT_FALSE(sentence.substr(0, start).ends_with("「")) << rest;
    }
}

TEST_F(Text, InvalidUtf8IsDrawnWithReplacementCharacters)
{
    const std::string replacement = "\uFFFD";
    // Each byte that is not part of a valid sequence gives one replacement character, so the
    // cut-off "\xE2\x82" gives two. The longer cases are an overlong form, a surrogate and a code
    // point above U+10FFFF, all of which UTF-8 forbids. The zero byte is replaced as well, and its
    // string is built with an explicit length because a plain literal would end there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\x80z", "a" + replacement + "z"},
        {"a\xC3", "a" + replacement},
        {"\xE2\x82", replacement + replacement},
        {"\xC0\xAF", replacement + replacement},
        {"\xED\xA0\x80", replacement + replacement + replacement},
        {"\xF4\x90\x80\x80!", replacement + replacement + replacement + replacement + "!"},
        {std::string("a\0b", 3), "a" + replacement + "b"},
        {"\xFF\xFE", replacement + replacement},
    };
    for (const auto& [bytes, shown] : cases)
    {
        // Exactly as long as the text, so that reading past its end is caught.
        const auto copy = std::make_unique<char[]>(bytes.size());
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        const std::string_view text(copy.get(), bytes.size());
        const Style style;
        EXPECT_EQ(joined(measureIn(text, style).lines), shown);
        const auto picture = draw({.text = text, .style = style, .box = Extent{100, 30}});
        // A replacement character has to leave visible ink, and not just take up room.
        EXPECT_GE(inkColumns(*picture).first, 0);
    }
}

TEST_F(Text, NumbersFromAFaultyLayoutStillGiveAPicture)
{
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN(), Infinite = std::numeric_limits<float>::infinity();
    for (const float number : {Nan, Infinite, -Infinite, -5.0f, 0.0f, 1e9f})
    {
        Style style{.size = number, .minimumSize = number, .spacing = number};
        style.shadow = Shadow{.offsetX = number, .offsetY = number, .blur = number};
        // Goes through each number without a box and with it as both width and height, since the
        // size comes from different inputs in the two cases.
        for (const std::optional<Extent> box : {std::optional<Extent>(), std::optional(Extent{number, number})})
        {
            // A huge scale is left out only to keep the test quick: it is bounded as the box is.
            const float scale = number > 1000 ? 1 : number;
            const auto picture = draw({.text = "Pot 1,000", .style = style, .box = box, .pixelsPerUnit = scale});
            EXPECT_GE(picture->pixelWidth, 1) << number;
            EXPECT_LE(picture->pixelWidth, 8192) << number;
            EXPECT_LE(picture->pixelHeight, 8192) << number;
            // Whatever the input, the buffer must match the stated dimensions, because readers
            // index it by them.
            EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(picture->pixelWidth * picture->pixelHeight));
            EXPECT_TRUE(std::isfinite(picture->metrics.size.width)) << number;
        }
    }
}

TEST_F(Text, TabularFiguresAreOfEqualWidth)
{
    const Style proportional{.size = 20};
    // Shows first that the font's ordinary figures differ in width; otherwise the tabular check
    // below would prove nothing.
    EXPECT_LT(widthOf("111,111", proportional), widthOf("888,888", proportional));
    const Style tabular{.size = 20, .tabular = true};
    EXPECT_FLOAT_EQ(widthOf("111,111", tabular), widthOf("888,888", tabular));
    EXPECT_FLOAT_EQ(widthOf("1,234,567", tabular), widthOf("9,000,000", tabular));
}

TEST_F(Text, LetterSpacingWidensTheText)
{
    const float plain = widthOf("ALL IN", Style{.size = 20});
    // Six characters, counting the space, have five gaps between them, so a spacing of 2 adds 10
    // units and none after the last letter.
    EXPECT_NEAR(widthOf("ALL IN", Style{.size = 20, .spacing = 2}), plain + 5 * 2, 1);
}

TEST_F(Text, PicturesAreDrawnForThePixelsOfTheWindow)
{
    const Style style{.size = 20, .align = Align::Center, .verticalAlign = VerticalAlign::Center};
    const auto small = draw({.text = "8,888", .style = style, .box = Extent{100, 40}, .pixelsPerUnit = 1});
    const auto large = draw({.text = "8,888", .style = style, .box = Extent{100, 40}, .pixelsPerUnit = 3});
    EXPECT_EQ(small->pixelWidth, 100);
    EXPECT_EQ(large->pixelWidth, 300);
    EXPECT_EQ(large->pixelHeight, 120);
    // Metrics are in design units, so tripling the pixels must change neither the extent nor the
    // font size.
    EXPECT_EQ(large->metrics.size, small->metrics.size);
    EXPECT_EQ(large->metrics.fontSize, small->metrics.fontSize);
    // Centred both ways: the ink sits as far from either side.
    const auto [first, last] = inkColumns(*large);
    // Compares the empty columns on the left with those on the right. At three pixels to a unit,
    // the tolerance is one design unit.
    EXPECT_NEAR(first, large->pixelWidth - 1 - last, 3);
}

TEST_F(Text, AShadowFallsBelowTheTextInsideTheBleed)
{
    // A negative offset moves the shadow down, though rows in the picture are counted from the
    // top.
    const Style style{.size = 20, .color = {255, 255, 255, 255}, .shadow = Shadow{.offsetY = -4, .blur = 2}};
    const auto picture = draw({.text = "—", .style = style, .pixelsPerUnit = 1});
    // The bleed is the margin around the text; it must be wider than the offset of 4, or the
    // shadow would be cut off.
    ASSERT_GT(picture->bleed, 4);
    // The dash is a white bar; below it lies the dark, softened shadow.
    const int x = picture->pixelWidth / 2;
    int bar = -1;
    // Walks down the middle column to the first fully opaque white pixel, which is the bar of the
    // dash.
    for (int y = 0; y < picture->pixelHeight && bar < 0; ++y)
        if (picture->pixels[static_cast<std::size_t>(y * picture->pixelWidth + x)] == 0xFFFFFFFF)
            bar = y;
    ASSERT_GE(bar, 0);
    int darkest = 0;
    for (int y = bar; y < picture->pixelHeight; ++y)
    {
        const std::uint32_t pixel = picture->pixels[static_cast<std::size_t>(y * picture->pixelWidth + x)];
        // A blue byte of 0 marks shadow with none of the white bar mixed in. Empty pixels pass as
        // well, but their alpha of 0 cannot raise the maximum.
        if ((pixel & 0xFF) == 0)
            darkest = std::max(darkest, static_cast<int>(pixel >> 24));
    }
    EXPECT_GT(darkest, 40);
    // The blur spreads the thin bar's shadow out, so even its darkest point stays well short of
    // 255.
    EXPECT_LT(darkest, 140);
}

TEST_F(Text, AnUnchangedTextIsDrawnOnce)
{
    const Style style{.size = 18};
    const Request request{.text = "Pot: 12,345", .style = style, .box = Extent{150, 30}, .pixelsPerUnit = Scale};
    const auto first = draw(request);
    // Compares the pointers and not the pixels, so it holds only if the second call hands back the
    // very same picture.
    EXPECT_EQ(draw(request), first);
    EXPECT_EQ(measure(request).fontSize, first->metrics.fontSize);

    Style recoloured = style;
    recoloured.color = {251, 216, 122, 255};
    const auto gold = draw({.text = request.text, .style = recoloured, .box = request.box, .pixelsPerUnit = Scale});
    EXPECT_NE(gold, first);
    EXPECT_NE(draw({.text = "Pot: 12,346", .style = style, .box = request.box, .pixelsPerUnit = Scale}), first);

    clearCache();
    // The first picture is still held here, so the one drawn after clearing shows up as a
    // different pointer.
    EXPECT_NE(draw(request), first);
}

TEST_F(Text, TheCacheKeepsWhatIsShownAndLetsTheRestGo)
{
    const Style style{.size = 18};
    const auto request = [&](std::string_view text) { return Request{.text = text, .style = style}; };
    const auto shown = draw(request("Pot"));
    const auto forgotten = draw(request("Last hand"));
    for (int amount = 0; amount < 1000; ++amount)
    {
        // The temporary string lives until the draw call has returned, so the view passed in the
        // request stays valid throughout it.
        draw(request(std::to_string(amount)));
        // Asking again every 50 entries keeps "Pot" in use, while "Last hand" goes unasked through
        // all 1000 and has to be drawn anew.
        if (amount % 50 == 0)
            ASSERT_EQ(draw(request("Pot")), shown) << amount;
    }
    EXPECT_NE(draw(request("Last hand")), forgotten);
}

TEST_F(Text, TwelveLanguagesAreDrawnWhole)
{
    const std::vector<std::pair<const char*, const char*>> samples = {
        {"en", "Welcome to the table! Pot 1,234,567"},
        {"fr", "Bienvenue à la table ! Ça commence, élève."},
        {"it", "Benvenuto al tavolo! Più gettoni, perché no?"},
        {"de", "Willkommen am Tisch! Größer und schöner."},
        {"es", "¡Bienvenido a la mesa! ¿Jugamos, señor?"},
        {"ru", "Добро пожаловать за стол! Ваш ход."},
        {"ko", "테이블에 오신 것을 환영합니다! 당신 차례입니다."},
        {"ja", "テーブルへようこそ！あなたの番です。"},
        {"hu", "Üdvözöljük az asztalnál! Őszinte hűség."},
        {"pt", "Bem-vindo à mesa! Ação e coração."},
        {"ar", "مرحبا بك على الطاولة! دورك الآن."},
        {"th", "ยินดีต้อนรับสู่โต๊ะ! ถึงตาคุณแล้ว"},
    };
    const Style style{.size = 22, .color = {244, 241, 232, 255}, .wrap = true, .shadow = Shadow{}};
    constexpr int Width = 560, Row = 48;
    // One row is 1120 by 96 pixels, so twelve make 1,290,240. The product is worked out in float
    // because of the scale, and a float holds whole numbers exactly up to 16,777,216.
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(Width * Scale * Row * Scale * samples.size()),
                                     0xFF131F2D);
    int row = 0;
    for (const auto& [language, sample] : samples)
    {
        setLanguage(language);
        const auto picture = draw({.text = sample, .style = style, .box = Extent{Width, Row}, .pixelsPerUnit = Scale});
        EXPECT_FALSE(picture->metrics.clipped) << language;
        EXPECT_EQ(picture->metrics.fontSize, 22) << language;
        EXPECT_EQ(joined(picture->metrics.lines), sample);
        // The shadow gives the picture a margin on each side, so the box itself starts this many
        // pixels in from the left and the top.
        const int margin = static_cast<int>(picture->bleed * Scale);
        for (int y = 0; y < Row * Scale; ++y)
            for (int x = 0; x < Width * Scale; ++x)
            {
                const std::uint32_t over =
                    picture->pixels[static_cast<std::size_t>((y + margin) * picture->pixelWidth + x + margin)];
                std::uint32_t& under = sheet[static_cast<std::size_t>((row * Row * Scale + y) * Width * Scale + x)];
                const std::uint32_t keep = 255 - (over >> 24);
                std::uint32_t blended = 0xFF000000;
                // The colours already include their alpha, so they are added as they are, and only
                // the background is scaled by what remains. White at alpha 128 over a channel of
                // 45 gives 128 + 45 * 127 / 255 = 150. The sum cannot exceed 255, so no channel
                // spills into the next.
                for (const int shift : {0, 8, 16})
                    blended |= (((over >> shift) & 0xFF) + ((under >> shift) & 0xFF) * keep / 255) << shift;
                under = blended;
            }
        ++row;
    }
    const int width = static_cast<int>(Width * Scale), height = static_cast<int>(Row * Scale) * row;
    // The surface uses the sheet's memory without copying it, so the vector must outlive the
    // surface. The last argument is the length of a row in bytes, 1120 * 4 = 4480.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(sheet.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    EXPECT_EQ(cairo_surface_write_to_png(surface, (testing::TempDir() + "twelve-languages.png").c_str()),
              CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
}

}
