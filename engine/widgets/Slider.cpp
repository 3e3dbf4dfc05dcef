/*
 * Draws a progress bar as a track with a partly filled bar over it, and builds on that a slider
 * whose knob follows the finger. The value is a percentage from 0 to 100 that drawing reads
 * afresh; along() mirrors it for a horizontal bar filled from the right. The change listener hears
 * of touches that alter the value, not of direct calls to setPercent().
 */
#include "stage/Slider.h"

#include <algorithm>

namespace stage
{
namespace
{

constexpr float Full = 100;

}

void LoadingBar::setPictures(std::string_view track, std::string_view bar)
{
    m_trackPath = track;
    m_track = skin(track);
    m_bar = skin(bar);
    if (m_track && contentSize().empty())
        setContentSize(m_track->contentSize());
    changed();
}

void LoadingBar::setPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, Full);
    changed();
}

void LoadingBar::setFromRight(bool fromRight)
{
    m_fromRight = fromRight;
    changed();
}

float LoadingBar::along(float share, float length) const
{
    // A share of 0.25 along 200 gives 50, or 150 from the right. With a length of 1 the mapping
    // undoes itself, which is why follow() can use it to turn a position back into a share.
    return m_fromRight && !m_vertical ? length * (1 - share) : length * share;
}

void LoadingBar::draw(Renderer& renderer, const Transform& world, float opacity)
{
    // The track keeps its own thickness across a taller box, which is there to be touched.
    const Size box = contentSize();
    const float picture = m_track ? (m_vertical ? m_track->contentSize().width : m_track->contentSize().height) : 0;
    const float thickness = picture > 0 ? std::min(picture, m_vertical ? box.width : box.height) : 0;
    const float part = m_percent / Full;
    if (m_vertical)
    {
        const Transform at = world * Transform::translation({(box.width - thickness) / 2, 0});
        drawSkin(m_track, renderer, at, opacity, {thickness, box.height});
        if (part > 0)
            drawSkin(m_bar, renderer, at, opacity, {thickness, box.height * part});
        return;
    }
    // Centres the track: a picture 20 high in a box 60 high is drawn 20 above the lower edge.
    const Transform at = world * Transform::translation({0, (box.height - thickness) / 2});
    drawSkin(m_track, renderer, at, opacity, {box.width, thickness});
    if (part > 0)
    {
        // From the right, 30 percent of a width of 200 starts at 140 and is 60 wide.
        const float start = m_fromRight ? box.width * (1 - part) : 0;
        drawSkin(m_bar, renderer, at * Transform::translation({start, 0}), opacity, {box.width * part, thickness});
    }
}

Slider::Slider()
{
    setTouchable(true);
}

void Slider::setKnob(std::string_view picture)
{
    m_knob = skin(picture);
    changed();
}

void Slider::touchBegan(Vec2 world)
{
    Widget::touchBegan(world);
    follow(world);
}

void Slider::touchMoved(Vec2 world)
{
    Widget::touchMoved(world);
    follow(world);
}

void Slider::follow(Vec2 world)
{
    const Vec2 local = convertToNodeSpace(world);
    const Size box = contentSize();
    const float length = m_vertical ? box.height : box.width;
    // A box without length would mean dividing by zero below.
    if (length <= 0)
        return;
    // The finger may leave the box during a drag: x at 250 in a width of 200 gives 125, held at
    // 100.
    const float percent = std::clamp(along((m_vertical ? local.y : local.x) / length, 1) * Full, 0.0f, Full);
    if (percent == this->percent())
        return;
    setPercent(percent);
    const Ref<Widget> keep(this);
    if (m_change)
        m_change(*this, percent);
}

void Slider::draw(Renderer& renderer, const Transform& world, float opacity)
{
    LoadingBar::draw(renderer, world, opacity);
    if (!m_knob)
        return;
    const Size box = contentSize(), knob = m_knob->contentSize();
    const float part = percent() / Full;
    // The knob's centre marks the value, so at 0 and 100 half of the knob reaches beyond the box.
    const Vec2 centre =
        m_vertical ? Vec2{box.width / 2, box.height * part} : Vec2{along(part, box.width), box.height / 2};
    drawSkin(m_knob, renderer, world * Transform::translation(centre - Vec2{knob.width / 2, knob.height / 2}), opacity,
             knob);
}

}
