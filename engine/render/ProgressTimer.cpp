/*
 * Draws a sprite's texture as a pie slice that grows with a percentage, and animates that
 * percentage with actions. Setters store the state and report a change; draw turns it into a sweep
 * angle, finds where the slice meets the box's edge and hands a triangle fan to the renderer. The
 * sprite supplies texture, colour and opacity, while the size is the timer's own.
 */
#include "stage/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace stage
{
namespace
{

/// Where a ray from the centre of a w x h box, at a clockwise angle from straight up, leaves it.
Vec2 edgeAt(float angle, float w, float h)
{
    // Sine gives x and cosine y, as the angle runs clockwise from up. The nearer side wins: in a
    // 100 x 50 box at a quarter turn, kx is 50 and ky 1e9, giving (100, 25).
    const float dx = std::sin(angle), dy = std::cos(angle);
    const float kx = std::abs(dx) > 1e-6f ? (w / 2) / std::abs(dx) : 1e9f;
    const float ky = std::abs(dy) > 1e-6f ? (h / 2) / std::abs(dy) : 1e9f;
    const float k = std::min(kx, ky);
    return {w / 2 + dx * k, h / 2 + dy * k};
}

class Progress final : public Action
{
public:
    Progress(float duration, std::optional<float> from, float to) : Action(duration), m_from(from), m_to(to) {}

    void start(Node* target) override
    {
        Action::start(target);
        m_timer = dynamic_cast<ProgressTimer*>(target);
        // Read at start, not at creation, so that progressTo continues from what the timer shows
        // by then.
        m_start = m_from.value_or(m_timer ? m_timer->percentage() : 0);
    }
    void update(float t) override
    {
        if (m_timer)
            m_timer->setPercentage(m_start + (m_to - m_start) * t);
    }

private:
    std::optional<float> m_from;
    float m_to;
    float m_start = 0;
    ProgressTimer* m_timer = nullptr;
};

}

ProgressTimer::ProgressTimer(Sprite* sprite) : m_sprite(sprite)
{
    setAnchorPoint({0.5f, 0.5f});
    if (sprite)
        setContentSize(sprite->contentSize());
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
    changed();
}

void ProgressTimer::setReverse(bool reverse)
{
    m_reverse = reverse;
    changed();
}

void ProgressTimer::draw(Renderer& renderer, const Transform& world, float opacity)
{
    const Texture* texture = m_sprite ? m_sprite->texture() : nullptr;
    if (!texture || m_percentage <= 0)
        return;
    const Size size = contentSize();
    const Color3 c = m_sprite->color();
    const Color4 tint{c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * m_sprite->opacity() + 0.5f)};
    // Positions count up from the bottom and texture rows down from the top, hence 1 - y.
    const auto vertex = [&](Vec2 p) { return Vertex{p, tint, {p.x / size.width, 1 - p.y / size.height}}; };

    // A fan from the centre through the sweep's start, every corner it passes and its end.
    constexpr float Turn = 2 * std::numbers::pi_v<float>;
    const float sweep = Turn * m_percentage / 100 * (m_reverse ? -1.0f : 1.0f);
    std::vector<float> angles{0};
    const float corner = std::atan2(size.width, size.height);
    for (const float at : {corner, Turn / 2 - corner, Turn / 2 + corner, Turn - corner})
    {
        // In reverse the corners are met from the other side, so each angle becomes negative: an
        // eighth of a turn becomes minus seven eighths.
        const float signed_ = m_reverse ? at - Turn : at;
        if (std::abs(signed_) < std::abs(sweep))
            angles.push_back(signed_);
    }
    std::ranges::sort(angles, [&](float a, float b) { return std::abs(a) < std::abs(b); });
    angles.push_back(sweep);

    std::vector<Vertex> vertices{vertex({size.width / 2, size.height / 2})};
    std::vector<int> indices;
    for (const float angle : angles)
        vertices.push_back(vertex(edgeAt(angle, size.width, size.height)));
    // Vertex 0 is the centre. A square at 25 percent has edge angles of 0, 45 and 90 degrees,
    // giving triangles 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles(texture, world, vertices, indices);
}

Ref<Action> progressTo(float duration, float percentage)
{
    return makeRef<Progress>(duration, std::nullopt, percentage);
}

Ref<Action> progressFromTo(float duration, float from, float to)
{
    return makeRef<Progress>(duration, from, to);
}

}
