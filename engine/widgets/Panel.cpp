/*
 * Draws a widget's background: an optional solid fill with an optional skin over it, or, for the
 * image view, a tinted picture alone. Both take over the picture's size only while they have none
 * of their own, so a size set earlier wins.
 */
#include "stage/Panel.h"

#include "stage/Renderer.h"

namespace stage
{
namespace
{

/// A fill at least this opaque hides what lies under it.
constexpr std::uint8_t Covering = 0xE0;

}

Panel::Panel()
{
    setAnchorPoint({0, 0});
}

void Panel::setPicture(std::string_view path)
{
    m_path = path;
    m_skin = skin(path);
    if (m_skin && contentSize().empty())
        setContentSize(m_skin->contentSize());
    changed();
}

bool Panel::covers() const
{
    // An alpha of 224 (0xE0) counts as covering and 223 does not. The opacity that draw()
    // multiplies in is not considered here.
    return Widget::covers() || (m_fill && m_fill->a >= Covering);
}

void Panel::draw(Renderer& renderer, const Transform& world, float opacity)
{
    if (m_fill)
        renderer.fillRect(world, {{}, contentSize()},
                          Color4(m_fill->r, m_fill->g, m_fill->b, static_cast<std::uint8_t>(m_fill->a * opacity)));
    drawSkin(m_skin, renderer, world, opacity, contentSize());
}

void ImageView::setPicture(std::string_view path)
{
    m_path = path;
    m_skin = skin(path);
    if (m_skin && contentSize().empty())
        setContentSize(m_skin->contentSize());
    changed();
}

void ImageView::draw(Renderer& renderer, const Transform& world, float opacity)
{
    // The tint is set again before each drawing, so a new color needs no new picture.
    if (m_skin)
        m_skin->setColor(color());
    drawSkin(m_skin, renderer, world, opacity, contentSize());
}

}
