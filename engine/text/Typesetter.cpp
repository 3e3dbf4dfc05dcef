/*
 * Turns a request into metrics or into a picture's pixels. Numbers are first brought into range
 * and the text made valid UTF-8; fit then lays it out at the style's size and, if it overflows the
 * box, looks for a smaller size or cuts it. measure stops at the metrics, while draw sizes a pixel
 * buffer from them and paints the shadow and then the text into it through Cairo. Styles and
 * metrics are in design units, layouts in Pango units of 1024 to a pixel, and pixelsPerUnit leads
 * from one to the other.
 */
#include "Typesetter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace stage::text
{
namespace
{

// Shrinking tries font sizes this far apart, in design units.
constexpr float SizeStep = 0.5f;
constexpr float SmallestSize = 1;
// Larger pictures would not become textures on most graphics hardware.
constexpr int MaximumPixels = 8192;
// These limits also keep toPango within an int: 2000 units at scale 8 are 16000 pixels, or
// 16384000 Pango units.
constexpr float LargestUnits = 2000, LargestFontSize = 256, LargestShadow = 64;
constexpr float SmallestScale = 0.05f, LargestScale = 8;
// Half a pixel of rounding still fits.
constexpr int FitTolerance = PANGO_SCALE / 2;
constexpr int BlurPasses = 3;
constexpr int LightestWeight = 100, HeaviestWeight = 900;

using Iterator = Owned<PangoLayoutIter, pango_layout_iter_free>;

// At scale 2, 10.5 units are 21 pixels and so 21504 Pango units.
int toPango(float units, float pixelsPerUnit)
{
    return static_cast<int>(std::lround(units * pixelsPerUnit * PANGO_SCALE));
}

double toPixels(int pango)
{
    return static_cast<double>(pango) / PANGO_SCALE;
}

std::string validUtf8(std::string_view bytes)
{
    if (g_utf8_validate_len(bytes.data(), bytes.size(), nullptr))
        return std::string(bytes);
    // Each bad byte, a zero byte among them, becomes U+FFFD.
    const Owned<gchar, g_free> valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
    // The repaired text has no zero byte left, so reading it as a C string loses nothing.
    return valid.get();
}

// The part of the spare room that goes before the text: with 40 pixels to spare, Center leaves 20
// on the left.
double share(Align align)
{
    switch (align)
    {
    case Align::Left: return 0;
    case Align::Center: return 0.5;
    case Align::Right: return 1;
    }
    return 0;
}

double share(VerticalAlign align)
{
    switch (align)
    {
    case VerticalAlign::Top: return 0;
    case VerticalAlign::Center: return 0.5;
    case VerticalAlign::Bottom: return 1;
    }
    return 0;
}

// The logical box goes by advances and line height, not by ink, so "a" and "g" in one font are
// equally high and a text does not move up or down with its letters.
PangoRectangle logicalExtents(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

// Cairo takes channels from 0 to 1, not yet multiplied by alpha: 200 becomes about 0.784.
void setSource(cairo_t* cairo, Rgba color)
{
    constexpr double Full = 255;
    cairo_set_source_rgba(cairo, color.r / Full, color.g / Full, color.b / Full, color.a / Full);
}

/// Places every line in the area by the style's alignment, physically: left is left in Arabic too.
void showLines(cairo_t* cairo, PangoLayout* layout, const Style& style, double left, double top, double areaWidth,
               double areaHeight)
{
    const PangoRectangle whole = logicalExtents(layout);
    // A block 40 pixels high, centred in an area of 100, starts 30 below the top. When the block
    // is higher than the area the spare room is negative, and a centred block sticks out equally
    // at both ends.
    const double blockTop =
        top + (areaHeight - toPixels(whole.height)) * share(style.verticalAlign) - toPixels(whole.y);
    const Iterator lines(pango_layout_get_iter(layout));
    do
    {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines.get());
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        // Each line is aligned by its own width, so the layout's own alignment setting is left
        // alone.
        const double x = left + (areaWidth - toPixels(logical.width)) * share(style.align) - toPixels(logical.x);
        // A baseline on a whole pixel keeps hinted glyphs sharp.
        const double baseline = std::round(blockTop + toPixels(pango_layout_iter_get_baseline(lines.get())));
        cairo_move_to(cairo, x, baseline);
        pango_cairo_show_layout_line(cairo, line);
    } while (pango_layout_iter_next_line(lines.get()));
}

/// One pass of a box blur along a row or a column of an 8-bit picture.
void blurLine(std::uint8_t* first, int count, int step, int radius, std::vector<std::uint8_t>& copy)
{
    // The pass writes over samples that later sums still need, so it reads from a copy. The
    // caller's vector is reused to save an allocation per line.
    copy.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        copy[static_cast<std::size_t>(i)] = first[i * step];
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += copy[static_cast<std::size_t>(i)];
    for (int i = 0; i < count; ++i)
    {
        if (const int entering = i + radius; entering < count)
            sum += copy[static_cast<std::size_t>(entering)];
        if (const int leaving = i - radius - 1; leaving >= 0)
            sum -= copy[static_cast<std::size_t>(leaving)];
        // The sum is at most 255 times the window, so the quotient fits a byte.
        first[i * step] = static_cast<std::uint8_t>(sum / window);
    }
}

/// Three box blurs come close to a Gaussian one.
void blur(cairo_surface_t* mask, int radius)
{
    // Cairo may hold drawing back, so the bytes are current only after a flush; the call at the
    // end tells it that they were changed behind its back.
    cairo_surface_flush(mask);
    std::uint8_t* data = cairo_image_surface_get_data(mask);
    const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    // Rows may be padded, so the way from one row to the next is the stride and not the width.
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<std::uint8_t> copy;
    for (int pass = 0; pass < BlurPasses; ++pass)
    {
        for (int y = 0; y < height; ++y)
            blurLine(data + y * stride, width, 1, radius, copy);
        for (int x = 0; x < width; ++x)
            blurLine(data + x, height, stride, radius, copy);
    }
    cairo_surface_mark_dirty(mask);
}

// Blur 4 at scale 2 gives a radius of 4 pixels. Three passes spread the shadow by 12 pixels, or 6
// units, which is the 1.5 times blur that bleedOf adds; the two have to change together.
int blurRadius(const Shadow& shadow, float pixelsPerUnit)
{
    return std::max(0, static_cast<int>(std::lround(shadow.blur * pixelsPerUnit / 2)));
}

/// Room for the shadow around the text, in design units.
float bleedOf(const Style& style)
{
    if (!style.shadow)
        return 0;
    const Shadow& shadow = *style.shadow;
    // All four sides get the same room, whichever way the shadow falls. Offsets 2 and -3 with blur
    // 4 need 3 + 6 + 1 = 10 units.
    return std::ceil(std::max(std::abs(shadow.offsetX), std::abs(shadow.offsetY)) + 1.5f * shadow.blur + 1);
}

float within(float value, float least, float most, float otherwise)
{
    // The test for finite values has to come first: clamp would let NaN through, as it compares
    // false with both limits.
    return std::isfinite(value) ? std::clamp(value, least, most) : otherwise;
}

// Numbers come from layout files: whatever they hold, a picture has a size that memory and textures can take.
Style saneStyle(const Style& given)
{
    // Values that are not finite fall back to a fresh style's sizes, or to 0 for spacing and
    // shadow; finite ones go to the nearest limit, so a size of 1000 becomes 256.
    const Style defaults;
    Style style = given;
    style.size = within(given.size, SmallestSize, LargestFontSize, defaults.size);
    style.minimumSize = within(given.minimumSize, SmallestSize, LargestFontSize, defaults.minimumSize);
    style.spacing = within(given.spacing, -LargestFontSize, LargestFontSize, 0);
    if (Shadow* shadow = style.shadow ? &*style.shadow : nullptr)
    {
        shadow->offsetX = within(shadow->offsetX, -LargestShadow, LargestShadow, 0);
        shadow->offsetY = within(shadow->offsetY, -LargestShadow, LargestShadow, 0);
        shadow->blur = within(shadow->blur, 0, LargestShadow, 0);
    }
    return style;
}

std::optional<Extent> saneBox(std::optional<Extent> box)
{
    // A negative or non-finite side becomes 0, which fit reads as no limit on that side.
    if (box)
        *box = {within(box->width, 0, LargestUnits, 0), within(box->height, 0, LargestUnits, 0)};
    return box;
}

float saneScale(float pixelsPerUnit)
{
    // The result is never 0, which metricsOf relies on when it divides by the scale.
    return within(pixelsPerUnit, SmallestScale, LargestScale, 1);
}

int pixelCount(float units, float pixelsPerUnit)
{
    // Rounds up so that a part of a pixel still gets one: 10.1 units at scale 1 take 11. The lower
    // limit gives even an empty text a surface of one pixel.
    return std::clamp(static_cast<int>(std::ceil(units * pixelsPerUnit)), 1, MaximumPixels);
}

/// The scripts of living languages that run from the right.
bool writtenFromTheRight(PangoScript script)
{
    constexpr PangoScript FromTheRight[] = {PANGO_SCRIPT_ARABIC, PANGO_SCRIPT_HEBREW, PANGO_SCRIPT_SYRIAC,
                                            PANGO_SCRIPT_THAANA, PANGO_SCRIPT_NKO};
    return std::ranges::find(FromTheRight, script) != std::end(FromTheRight);
}

}

Typesetter::Typesetter() : m_fontMap(pango_cairo_font_map_new())
{
    m_context.reset(pango_font_map_create_context(m_fontMap.get()));
    // Grey antialiasing, as the picture may be scaled or turned; unhinted advances, so that a text keeps its
    // proportions at every scale.
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(m_context.get(), options.get());
    // Otherwise Pango would round glyphs to whole pixels and undo the unhinted advances.
    pango_context_set_round_glyph_positions(m_context.get(), false);
    // Layouts read the fallbacks that this call builds, so it has to come before the first of
    // them.
    setLanguage({});
}

void Typesetter::setLanguage(std::string_view code)
{
    std::string tag(code);
    std::ranges::replace(tag, '_', '-');
    PangoLanguage* language = tag.empty() ? pango_language_get_default() : pango_language_from_string(tag.c_str());
    pango_context_set_language(m_context.get(), language);
    int scripts = 0;
    const PangoScript* script = pango_language_get_scripts(language, &scripts);
    // Pango gives no scripts for a language it does not know, so the count is tested before the
    // array is read; such a language counts as written from the left.
    m_rightToLeft = scripts > 0 && writtenFromTheRight(script[0]);
    // Han characters look as the language writes them; Korean has its own cut of the same family. The emoji font is
    // left to the system's fallback: named here, it would take the figures too. The interface cuts of Arabic and
    // Thai keep to nearly the Latin line height, so that their texts fit the same boxes.
    const bool korean = tag.starts_with("ko");
    // The leading comma is needed because layOut appends this list to the style's own family.
    m_fallbacks = std::string(", Noto Sans, Noto Sans Arabic UI, Noto Sans Thai UI, ") +
                  (korean ? "Noto Sans CJK KR" : "Noto Sans CJK JP");
}

// Builds a new layout for each size tried. Without `cut` no height is set, so a text that is too
// large overflows freely and fits can see by how much. With `cut` the layout ends in an ellipsis
// where the room does.
Typesetter::Layout Typesetter::layOut(std::string_view text, const Style& style, float fontSize, float pixelsPerUnit,
                                      Bounds bounds, bool cut) const
{
    Layout layout(pango_layout_new(m_context.get()));
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));

    const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), (style.family + m_fallbacks).c_str());
    pango_font_description_set_weight(
        font.get(), static_cast<PangoWeight>(std::clamp(style.weight, LightestWeight, HeaviestWeight)));
    // An absolute size is in pixels and leaves the screen's resolution out: size 20 at scale 2 is
    // 40 pixels.
    pango_font_description_set_absolute_size(font.get(), fontSize * pixelsPerUnit * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());

    // New attributes cover the whole text unless given a range, so none is set here.
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    if (style.spacing != 0)
        pango_attr_list_insert(attributes.get(), pango_attr_letter_spacing_new(toPango(style.spacing, pixelsPerUnit)));
    if (style.tabular)
        pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("tnum"));
    pango_layout_set_attributes(layout.get(), attributes.get());

    if (style.wrap && bounds.width > 0)
    {
        // Lines break between words, and inside a word only when it is too wide by itself. A text
        // that does not wrap gets no width here, so that its lines keep their full length for fits
        // to judge.
        pango_layout_set_width(layout.get(), bounds.width);
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    if (cut)
    {
        // Pango cuts only within a width, so a text free in width gets its own.
        pango_layout_set_width(layout.get(),
                               bounds.width > 0 ? bounds.width : logicalExtents(layout.get()).width + PANGO_SCALE);
        // A kept line that is too long is cut where it ends; wrapped lines are cut where the box ends, if it does.
        constexpr int OneLineEach = -1, Unlimited = G_MAXINT;
        // Pango reads a negative height as a number of lines per paragraph and a positive one as a
        // size, so -1 keeps each paragraph to one line with an ellipsis of its own.
        pango_layout_set_height(layout.get(), !style.wrap         ? OneLineEach
                                              : bounds.height > 0 ? bounds.height
                                                                  : Unlimited);
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    }
    return layout;
}

// A limit below 0 lets any size pass. A width of 100 pixels is 102400 Pango units, and a text up
// to 102912 still fits.
bool Typesetter::fits(const Layout& layout, Bounds bounds)
{
    const PangoRectangle logical = logicalExtents(layout.get());
    return (bounds.width < 0 || logical.width <= bounds.width + FitTolerance) &&
           (bounds.height < 0 || logical.height <= bounds.height + FitTolerance);
}

Typesetter::Fitted Typesetter::fit(std::string_view text, const Style& style, std::optional<Extent> box,
                                   float pixelsPerUnit) const
{
    Bounds bounds;
    if (box && box->width > 0)
        bounds.width = toPango(box->width, pixelsPerUnit);
    if (box && box->height > 0)
        bounds.height = toPango(box->height, pixelsPerUnit);

    Fitted fitted{.layout = layOut(text, style, style.size, pixelsPerUnit, bounds, false),
                  .fontSize = style.size,
                  .pixelsPerUnit = pixelsPerUnit};
    if (!fits(fitted.layout, bounds))
        shrinkOrCut(fitted, text, style, bounds);

    // Each side is settled by itself: at scale 1, a box 200 wide and 0 high gives an area 200
    // pixels wide and as high as the text.
    const PangoRectangle logical = logicalExtents(fitted.layout.get());
    fitted.areaWidth = toPixels(bounds.width > 0 ? bounds.width : logical.width);
    fitted.areaHeight = toPixels(bounds.height > 0 ? bounds.height : logical.height);
    return fitted;
}

void Typesetter::shrinkOrCut(Fitted& fitted, std::string_view text, const Style& style, Bounds bounds) const
{
    // A minimum above the style's own size must not enlarge the text, so the smaller of the two is
    // the floor.
    const float least = std::min(style.minimumSize, style.size);
    Layout smallest = layOut(text, style, least, fitted.pixelsPerUnit, bounds, false);
    if (!fits(smallest, bounds))
    {
        fitted.fontSize = least;
        fitted.layout = layOut(text, style, least, fitted.pixelsPerUnit, bounds, true);
        // An ellipsis does not promise a fit: a box lower than one line is still overflowed, so
        // the size is tested again.
        fitted.cut = pango_layout_is_ellipsized(fitted.layout.get()) || !fits(fitted.layout, bounds);
        return;
    }
    // The largest size, in steps from the least, that fits: `low` fits and `high` does not.
    int low = 0, high = static_cast<int>(std::ceil((style.size - least) / SizeStep));
    // The layout at the least size is the answer until a larger one fits.
    fitted.layout = std::move(smallest);
    // Halves the range, on the premise that a size fits whenever a larger one does. From 30 down
    // to 20, high starts at 20 steps: 25 is tried first, then 27.5 if that fits or 22.5 if not.
    // Step `high` is never laid out at the start, as fit has already found the full size too
    // large.
    while (high - low > 1)
    {
        const int middle = (low + high) / 2;
        Layout candidate = layOut(text, style, least + middle * SizeStep, fitted.pixelsPerUnit, bounds, false);
        if (fits(candidate, bounds))
            low = middle, fitted.layout = std::move(candidate);
        else
            high = middle;
    }
    fitted.fontSize = least + low * SizeStep;
}

Metrics Typesetter::metricsOf(const Fitted& fitted, const Style& style)
{
    Metrics metrics;
    // Back to design units: 400 pixels at scale 2 are 200.
    metrics.size = {static_cast<float>(fitted.areaWidth / fitted.pixelsPerUnit),
                    static_cast<float>(fitted.areaHeight / fitted.pixelsPerUnit)};
    metrics.fontSize = fitted.fontSize;
    // The layout is ellipsized whatever the style says; the flag reports it only when the style
    // has ellipsis off.
    metrics.clipped = fitted.cut && !style.ellipsis;
    // Pango's line positions are byte offsets into the text that the layout holds, so the slices
    // are taken from that text.
    const std::string_view text = pango_layout_get_text(fitted.layout.get());
    for (GSList* item = pango_layout_get_lines_readonly(fitted.layout.get()); item; item = item->next)
    {
        const auto* line = static_cast<const PangoLayoutLine*>(item->data);
        metrics.lines.emplace_back(
            text.substr(static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length)));
    }
    return metrics;
}

Metrics Typesetter::measure(const Request& request)
{
    const Style style = saneStyle(request.style);
    // The layout keeps its own copy of the text, so the repaired string need only last for this
    // statement.
    return metricsOf(fit(validUtf8(request.text), style, saneBox(request.box), saneScale(request.pixelsPerUnit)),
                     style);
}

void Typesetter::castShadow(cairo_t* cairo, const Fitted& fitted, const Style& style, double margin)
{
    // The style must have a shadow; draw checks this before it calls.
    const Shadow& shadow = *style.shadow;
    cairo_surface_t* target = cairo_get_target(cairo);
    // The mask is as large as the whole picture, bleed included, so that the blur has room to
    // spread. It holds coverage only; the colour comes in at the end.
    const Owned<cairo_surface_t, cairo_surface_destroy> mask(cairo_image_surface_create(
        CAIRO_FORMAT_A8, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)));
    {
        // A new Cairo context paints in opaque black, so the glyphs reach the mask at full
        // coverage.
        const Owned<cairo_t, cairo_destroy> maskCairo(cairo_create(mask.get()));
        // The picture's rows run downwards, the engine's y upwards.
        showLines(maskCairo.get(), fitted.layout.get(), style, margin + shadow.offsetX * fitted.pixelsPerUnit,
                  margin - shadow.offsetY * fitted.pixelsPerUnit, fitted.areaWidth, fitted.areaHeight);
    }
    blur(mask.get(), blurRadius(shadow, fitted.pixelsPerUnit));
    setSource(cairo, shadow.color);
    // Paints the shadow's colour through the mask, so the blurred coverage multiplies the colour's
    // own alpha.
    cairo_mask_surface(cairo, mask.get(), 0, 0);
}

Picture Typesetter::draw(const Request& request)
{
    const Style style = saneStyle(request.style);
    const float pixelsPerUnit = saneScale(request.pixelsPerUnit);
    const Fitted fitted = fit(validUtf8(request.text), style, saneBox(request.box), pixelsPerUnit);

    Picture picture{.metrics = metricsOf(fitted, style), .bleed = bleedOf(style)};
    // The bleed counts on both sides: 100 units with a bleed of 10 at scale 2 make 240 pixels.
    picture.pixelWidth = pixelCount(picture.metrics.size.width + 2 * picture.bleed, pixelsPerUnit);
    picture.pixelHeight = pixelCount(picture.metrics.size.height + 2 * picture.bleed, pixelsPerUnit);
    // Zero pixels are transparent. The buffer must have its final size before the surface is made,
    // as Cairo draws straight into it and a reallocation would leave the surface with a dead
    // pointer.
    picture.pixels.assign(static_cast<std::size_t>(picture.pixelWidth) * static_cast<std::size_t>(picture.pixelHeight),
                          0);

    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32, picture.pixelWidth,
        picture.pixelHeight, picture.pixelWidth * static_cast<int>(sizeof(std::uint32_t))));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    const double margin = picture.bleed * pixelsPerUnit;

    // The shadow goes first, so that the text covers it.
    if (style.shadow)
        castShadow(cairo.get(), fitted, style, margin);
    setSource(cairo.get(), style.color);
    showLines(cairo.get(), fitted.layout.get(), style, margin, margin, fitted.areaWidth, fitted.areaHeight);
    // The picture is handed back before the surface is destroyed, so all drawing has to reach the
    // pixels here.
    cairo_surface_flush(surface.get());
    return picture;
}

}
