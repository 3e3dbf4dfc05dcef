/*
 * Switches between two pictures on a click, showing the plain box when there is no checked
 * picture. Only a click calls m_select; setSelected changes the state silently.
 */
#include "stage/CheckBox.h"

namespace stage
{

CheckBox::CheckBox()
{
    setTouchable(true);
}

void CheckBox::setPictures(std::string_view box, std::string_view checked)
{
    m_path = box;
    m_checkedPath = checked;
    m_box = skin(box);
    m_checked = skin(checked);
    if (m_box && contentSize().empty())
        setContentSize(m_box->contentSize());
    changed();
}

void CheckBox::setPicture(std::string_view path)
{
    const std::string checked = m_checkedPath;
    setPictures(path, checked);
}

void CheckBox::setSelected(bool selected)
{
    m_selected = selected;
    changed();
}

void CheckBox::touchEnded(Vec2 world)
{
    // Judged before the base class handles the touch, which may change the highlight.
    const bool click = isHighlighted() && hitTest(world);
    Widget::touchEnded(world);
    if (!click)
        return;
    // The callback may drop the last reference to this box, so it is held until the function ends.
    const Ref<Widget> keep(this);
    setSelected(!m_selected);
    if (m_select)
        m_select(*this, m_selected);
}

void CheckBox::draw(Renderer& renderer, const Transform& world, float opacity)
{
    drawSkin(m_selected && m_checked ? m_checked : m_box, renderer, world, opacity, contentSize());
}

}
