/*
 * Plays keyframe tracks on the widgets below a root. play shows the first frame and schedules
 * step, which advances the time by dt times the speed and seeks; every track then sets one field
 * of its widget. At the end the animation either wraps round or stops on its last frame and calls
 * done.
 */
#include "layout/LayoutTrack.h"

#include <algorithm>
#include <cmath>

namespace stage
{
namespace
{

using Track = LayoutAnimation::Track;

bool stepped(Track::Field field)
{
    return field == Track::Field::Visible || field == Track::Field::Picture;
}

std::uint8_t byte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}

void Track::apply(float time) const
{
    Widget* target = widget.get();
    if (!target || keys.empty())
        return;
    const float local = time - delay;
    // The last key at or before the time, and the one after it.
    auto next = std::ranges::upper_bound(keys, local, {}, &Key::time);
    const Key& from = next == keys.begin() ? keys.front() : *std::prev(next);
    std::array<float, 3> value = from.value;
    if (next != keys.begin() && next != keys.end() && !stepped(field))
    {
        const float span = next->time - from.time;
        // The easing is that of the key being approached. Between 10 at 1 s and 20 at 3 s, linear
        // easing gives 12.5 at 1.5 s.
        const float part = ease(next->easing, span > 0 ? (local - from.time) / span : 1);
        for (std::size_t i = 0; i < value.size(); ++i)
            value[i] = from.value[i] + (next->value[i] - from.value[i]) * part;
    }

    switch (field)
    {
    case Field::At: target->setPosition({value[0], value[1]}); break;
    case Field::Offset: target->setPosition(base + Vec2{value[0], value[1]}); break;
    case Field::Scale: target->setScale(value[0], value[1]); break;
    case Field::Rotation: target->setRotation(value[0]); break;
    case Field::Opacity: target->setOpacity(byte(value[0])); break;
    case Field::Color: target->setColor({byte(value[0]), byte(value[1]), byte(value[2])}); break;
    case Field::Visible: target->setVisible(value[0] != 0); break;
    case Field::Picture: target->setPicture(from.picture); break;
    }
}

LayoutAnimation::LayoutAnimation(Widget& root, std::string name, std::vector<Track> tracks, bool loops)
    : m_root(root), m_name(std::move(name)), m_tracks(std::move(tracks)), m_loops(loops)
{
    for (const Track& track : m_tracks)
        m_duration = std::max(m_duration, track.end());
}

LayoutAnimation::~LayoutAnimation()
{
    stop();
}

std::string LayoutAnimation::key() const
{
    return "animation " + m_name;
}

void LayoutAnimation::play(Done done, std::optional<bool> loop)
{
    // An earlier run ends here without its done being called.
    stop();
    m_looping = loop.value_or(m_loops);
    m_done = std::move(done);
    m_time = 0;
    seek(0);
    m_root.scheduler().schedule(key(), {}, [this](float dt) { step(dt); });
}

void LayoutAnimation::stop()
{
    m_root.scheduler().unschedule(key());
}

bool LayoutAnimation::isPlaying() const
{
    return m_root.scheduler().isScheduled(key());
}

void LayoutAnimation::seek(float seconds)
{
    for (const Track& track : m_tracks)
        track.apply(seconds);
}

void LayoutAnimation::step(float dt)
{
    m_time += dt * m_speed;
    if (m_time < m_duration)
        return seek(m_time);
    if (m_looping && m_duration > 0)
    {
        // Keeps the overshoot, so the pace holds: 2.3 s of a 2 s loop resumes at 0.3 s.
        m_time = std::fmod(m_time, m_duration);
        seek(m_time);
        if (m_looped)
            m_looped();
        return;
    }
    // Seeks to the exact end, since the last step usually overshoots it.
    seek(m_duration);
    stop();
    // Taken out of the member first, as done may call play and set a new one.
    if (auto done = std::move(m_done))
        done();
}

}
