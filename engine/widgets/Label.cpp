/*
 * Shows a text as a textured quad. A change of text, style, colour or box ends in relayout, which
 * drops the metrics, picture and texture, measures again and sets the content size. The picture is
 * drawn late, in prepare, when draw finds none or the director's scale has changed.
 */
#include "stage/Label.h"

#include "stage/Director.h"
#include "stage/Renderer.h"

namespace stage
{
namespace
{

constexpr std::size_t BytesPerPixel = sizeof(std::uint32_t);

TextProvider& provider()
{
    // Made on first use, so the provider can be set or read while other statics are still being
    // initialized.
    static TextProvider function;
    return function;
}

text::Rgba rgba(Color3 color, std::uint8_t alpha)
{
    return {color.r, color.g, color.b, alpha};
}

}

void setTextProvider(TextProvider function)
{
    provider() = std::move(function);
}

std::string textOfKey(std::string_view key)
{
    // With no provider set, a key counts as missing: the fault is reported and the text is empty.
    auto text = provider() ? provider()(key) : std::nullopt;
    if (!text)
        reportAssetFault(format("the language table has no text \"%s\"", key));
    return text.value_or("");
}

Label::Label()
{
    m_style.align = text::Align::Center;
    m_style.verticalAlign = text::VerticalAlign::Center;
}

void Label::setText(std::string_view text)
{
    if (m_text == text)
        return;
    m_text = text;
    relayout();
}

void Label::setKey(std::string_view key)
{
    m_key = key;
    setText(textOfKey(key));
}

void Label::setStyle(const text::Style& style)
{
    m_style = style;
    relayout();
}

void Label::setFontSize(float size)
{
    m_style.size = size;
    relayout();
}

void Label::setColor(Color3 color)
{
    Widget::setColor(color);
    // The colour is part of the picture's pixels, so a new one needs a new picture. Alpha stays as
    // the style had it.
    m_style.color = rgba(color, m_style.color.a);
    relayout();
}

void Label::setBox(std::optional<Size> box)
{
    m_box = box;
    relayout();
}

void Label::relayout()
{
    // The old metrics must go first, or metrics() below would return them again.
    m_metrics.reset();
    m_picture.reset();
    m_texture = {};
    const text::Metrics& laid = metrics();
    setContentSize(m_box.value_or(Size{laid.size.width, laid.size.height}));
    changed();
}

const text::Metrics& Label::metrics() const
{
    if (!m_metrics)
    {
        std::optional<text::Extent> box;
        if (m_box)
            box = text::Extent{m_box->width, m_box->height};
        // No scale is passed here, unlike in prepare, so the content size does not follow the
        // director's.
        m_metrics = text::measure({shownText(), shownStyle(), box});
    }
    return *m_metrics;
}

bool Label::clipped() const
{
    return metrics().clipped;
}

void Label::prepare()
{
    const std::string_view shown = shownText();
    const float scale = Director::instance().pixelsPerUnit();
    // A picture is good for one scale only; at another it is drawn again rather than stretched.
    if (shown.empty() || (m_picture && m_pixelsPerUnit == scale))
        return;
    std::optional<text::Extent> box;
    if (m_box)
        box = text::Extent{m_box->width, m_box->height};
    m_picture = text::draw({shown, shownStyle(), box, scale});
    m_pixelsPerUnit = scale;
    m_texture = {};
    if (m_picture && m_picture->pixelWidth > 0 && m_picture->pixelHeight > 0)
    {
        const auto& pixels = m_picture->pixels;
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * BytesPerPixel);
        // The texture keeps the picture, which holds its pixels, rather than a copy of them.
        m_texture = Texture::fromKept(m_picture->pixelWidth, m_picture->pixelHeight, m_picture, bytes,
                                      m_picture->pixelWidth * BytesPerPixel, PixelFormat::BgraPremultiplied);
    }
}

void Label::draw(Renderer& renderer, const Transform& world, float opacity)
{
    if (shownText().empty())
        return;
    prepare();
    if (!m_texture)
        return;
    const Size size = contentSize();
    const float bleed = m_picture->bleed;
    // The quad reaches beyond the content by the bleed, so the text itself stays in place: a size
    // of 100 by 20 with a bleed of 5 gives 110 by 30 from (-5, -5). The pixels already hold the
    // text's colour, so the tint is white and carries only the opacity, 0.5 becoming 128.
    renderer.drawQuad(m_texture, world, {{-bleed, -bleed}, {size.width + 2 * bleed, size.height + 2 * bleed}},
                      {{0, 0}, {1, 1}}, Color4(255, 255, 255, static_cast<std::uint8_t>(opacity * 255 + 0.5f)));
}

DigitLabel::DigitLabel()
{
    text::Style style = this->style();
    // Figures of equal width keep a changing number from shifting sideways.
    style.tabular = true;
    setStyle(style);
}

TextArea::TextArea()
{
    // setStyle replaces the whole style, so the change starts from a copy of the present one.
    text::Style style = this->style();
    style.wrap = true;
    style.align = text::Align::Left;
    style.verticalAlign = text::VerticalAlign::Top;
    setStyle(style);
}

}
