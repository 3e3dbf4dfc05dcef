// Texts on the screen. A label draws its text in a style; with a size it keeps the text inside that box, shrinking it
// and at last cutting it, which it reports as clipped. Its text may come from the language table by key, through the
// text provider that the game sets. Bitmap-font and digit labels and text areas are labels with styles of their own.
#pragma once

#include "stage/Text.h"
#include "stage/Widget.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace stage
{

/// Gives the text of a language key, or none when the table has no such key.
using TextProvider = std::function<std::optional<std::string>(std::string_view key)>;
void setTextProvider(TextProvider provider);
/// The text of a key; a missing one is an asset fault and gives the empty text.
std::string textOfKey(std::string_view key);

class Label : public Widget
{
public:
    Label();

    std::string_view kind() const override { return "label"; }
    std::string text() const override { return m_text; }
    bool clipped() const override;

    void setText(std::string_view text);
    /// Shows the text of a language key.
    void setKey(std::string_view key);
    const std::string& key() const { return m_key; }

    const text::Style& style() const { return m_style; }
    void setStyle(const text::Style& style);
    void setFontSize(float size);
    /// The colour of the text.
    void setColor(Color3 color) override;
    /// A box of this size, or none to take the room that the text needs.
    void setBox(std::optional<Size> box);

    /// The layout of the text as it is drawn now.
    const text::Metrics& metrics() const;

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

protected:
    /// Draws the text's picture for the window's density, when it has none yet.
    void prepare() override;
    /// The text that is drawn, which a text field replaces with its placeholder while it is empty.
    virtual std::string_view shownText() const { return m_text; }
    virtual const text::Style& shownStyle() const { return m_style; }
    /// The shown text or style changed.
    void relayout();

private:
    std::string m_text;
    std::string m_key;
    text::Style m_style;
    std::optional<Size> m_box;
    mutable std::optional<text::Metrics> m_metrics;
    std::shared_ptr<const text::Picture> m_picture;
    Ref<Texture> m_texture;
    float m_pixelsPerUnit = 0;
};

/// Large figures in a style of their own, such as the amounts won.
class BitmapLabel : public Label
{
public:
    std::string_view kind() const override { return "bitmapLabel"; }
};

/// Figures of equal width, so that a changing amount or count stays still.
class DigitLabel : public Label
{
public:
    DigitLabel();
    std::string_view kind() const override { return "digitLabel"; }
};

/// A text that always wraps in its box.
class TextArea : public Label
{
public:
    TextArea();
    std::string_view kind() const override { return "textArea"; }
};

}
