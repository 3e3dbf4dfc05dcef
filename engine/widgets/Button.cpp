/*
 * Shows the picture for the button's state, or a shaded normal picture where that state has none.
 * setPictures turns paths into skins, look derives the state from enabled and highlighted,
 * updateLook sets the shade and draw paints the chosen skin over the content size.
 */
#include "stage/Button.h"

namespace stage
{
namespace
{

// A look without a picture of its own is the normal picture multiplied by this.
constexpr Color3 PressedShade{200, 200, 200};
constexpr Color3 DisabledShade{140, 140, 140};
constexpr Color3 DimmedShade{170, 170, 170};

}

Button::Button()
{
    setTouchable(true);
}

void Button::setPictures(std::string_view normal, std::string_view pressed, std::string_view disabled)
{
    const std::string_view paths[Looks] = {normal, pressed, disabled};
    for (int look = Normal; look < Looks; ++look)
    {
        m_paths[look] = paths[look];
        m_skins[look] = skin(paths[look]);
    }
    // Only a button without a size takes that of its picture; a size it already has stays.
    if (m_skins[Normal] && contentSize().empty())
        setContentSize(m_skins[Normal]->contentSize());
    updateLook();
}

void Button::setPicture(std::string_view path)
{
    // These must be copies: setPictures writes to m_paths while it still reads the views it was
    // given.
    const std::string pressed = m_paths[Pressed], disabled = m_paths[Disabled];
    setPictures(path, pressed, disabled);
}

std::string Button::picture() const
{
    const Look shown = look();
    return m_skins[shown] ? m_paths[shown] : m_paths[Normal];
}

std::string Button::text() const
{
    return m_caption ? m_caption->text() : std::string();
}

// The label is made on first use, so a button without a caption has no child for it; text does not
// create one.
Label* Button::caption()
{
    if (!m_caption)
    {
        m_caption = create<Label>();
        addChild(m_caption);
    }
    return m_caption;
}

Button::Look Button::look() const
{
    if (!enabled())
        return Disabled;
    return isHighlighted() ? Pressed : Normal;
}

void Button::updateLook()
{
    const Look shown = look();
    if (Sprite* normal = m_skins[Normal])
    {
        Color3 shade = colors::White;
        // The normal skin exists here, so a missing one can only be that of Pressed or Disabled.
        if (!m_skins[shown])
            shade = shown == Pressed ? PressedShade : DisabledShade;
        else if (!isBright())
            shade = DimmedShade;
        normal->setColor(shade);
    }
}

void Button::draw(Renderer& renderer, const Transform& world, float opacity)
{
    const Look shown = look();
    drawSkin(m_skins[shown] ? m_skins[shown] : m_skins[Normal], renderer, world, opacity, contentSize());
}

}
