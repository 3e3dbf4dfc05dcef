// Lays out and draws UTF-8 texts in every script the game speaks: shaping, right-to-left runs, font fallback, line
// breaking, shrink-to-fit and ellipses. Labels turn the pictures into textures; nothing here knows of the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage::text
{

struct Rgba
{
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    bool operator==(const Rgba&) const = default;
};

enum class Align : std::uint8_t
{
    Left,
    Center,
    Right
};

enum class VerticalAlign : std::uint8_t
{
    Top,
    Center,
    Bottom
};

/// A size in design units.
struct Extent
{
    float width = 0, height = 0;

    bool operator==(const Extent&) const = default;
};

/// Offsets are in design units with y up, as everywhere in the engine.
struct Shadow
{
    Rgba color{0, 0, 0, 140};
    float offsetX = 0, offsetY = -2;
    float blur = 3;

    bool operator==(const Shadow&) const = default;
};

struct Style
{
    static constexpr float DefaultMinimumSize = 12;

    /// Fonts for the scripts that this family lacks are found among the Noto families.
    std::string family = "Inter";
    /// In design units.
    float size = 20;
    /// 100 to 900; 400 is regular, 700 bold.
    int weight = 400;
    Rgba color;
    /// Where lines sit in the box, whatever the direction of their script.
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    /// Breaks lines at the box's width; without it a text keeps its own lines.
    bool wrap = false;
    /// A text that does not fit its box shrinks as far as this size before it is cut.
    float minimumSize = DefaultMinimumSize;
    /// The text may be cut with an ellipsis by design, as a player's name is; such a cut is not reported as clipped.
    bool ellipsis = false;
    /// Equal-width figures, so that amounts do not jitter as they change.
    bool tabular = false;
    /// Extra room between letters, in design units.
    float spacing = 0;
    std::optional<Shadow> shadow;

    bool operator==(const Style&) const = default;
};

/// What laying out a text gave.
struct Metrics
{
    /// The box when one was given, else the room the text takes.
    Extent size;
    /// The font size used after shrinking, in design units.
    float fontSize = 0;
    /// The text of each line as it is shown, before any ellipsis.
    std::vector<std::string> lines;
    /// The text did not fit even at the minimum size and was cut, without the style asking for that.
    bool clipped = false;
};

/// A drawn text. The pixels cover the size plus the bleed on every side, which holds the shadow. As a texture it
/// blends as premultiplied colour does: the source as it is, over the rest times one less its alpha.
struct Picture
{
    Metrics metrics;
    /// Design units of room around the size, on each side.
    float bleed = 0;
    int pixelWidth = 0, pixelHeight = 0;
    /// Rows from the top, each pixel one 32-bit word 0xAARRGGBB with premultiplied alpha (SDL's ARGB8888).
    std::vector<std::uint32_t> pixels;
};

/// What to lay out. Without a box a text takes the room it needs and never shrinks; a side of the box that is 0 leaves
/// the text free in that direction, as a wrapped text that grows downwards is.
struct Request
{
    std::string_view text;
    const Style& style;
    std::optional<Extent> box = std::nullopt;
    /// Pixels per design unit: the picture is drawn for the window's real size, so that it stays crisp.
    float pixelsPerUnit = 1;
};

/// Lays a text out without drawing it. Bytes that are not UTF-8 are shown as U+FFFD, here and in draw(). Main thread
/// only, as is everything here.
Metrics measure(const Request& request);

/// Recent pictures are kept, so that drawing an unchanged text again costs a look-up.
std::shared_ptr<const Picture> draw(const Request& request);

/// The language of the texts, as a code such as "ja" or "th_TH": it picks the line-breaking rules and the fonts that
/// suit it. Empty for none in particular.
void setLanguage(std::string_view code);

/// The language set is written from the right, as Arabic is; its layouts read from the right too.
bool rightToLeft();

/// Drops the kept pictures, as when the window's scale changes.
void clearCache();

}
