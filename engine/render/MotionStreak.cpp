/*
 * Draws a fading ribbon along the path the node has moved. While the node is entered, a scheduled
 * update ages the points, drops old ones and adds the current position; draw turns the points into
 * a strip of triangles.
 */
#include "stage/MotionStreak.h"

#include "stage/Renderer.h"
#include "stage/TextureCache.h"

#include <vector>

namespace stage
{
namespace
{

constexpr std::string_view StreakKey = "stage.streak";

}

MotionStreak::MotionStreak(float fade, float minSegment, float strokeWidth, Color3 color, std::string_view picture)
    : m_fade(fade), m_minSegment(minSegment), m_width(strokeWidth), m_texture(TextureCache::instance().load(picture))
{
    setColor(color);
}

void MotionStreak::reset()
{
    m_points.clear();
    changed();
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    scheduler().schedule(StreakKey, {}, [this](float dt) { update(dt); });
}

void MotionStreak::onExit()
{
    // The scheduled function holds this, so it is taken out before the node exits.
    scheduler().unschedule(StreakKey);
    Node::onExit();
}

void MotionStreak::update(float dt)
{
    for (Point& point : m_points)
        point.age += dt;
    // Points join at the back with age 0 and age alike, so the oldest is in front.
    while (!m_points.empty() && m_points.front().age >= m_fade)
        m_points.pop_front();
    if (m_points.empty() || (position() - m_points.back().at).length() >= m_minSegment)
        m_points.push_back({position(), 0});
    // A trail of two or more points fades as it ages; a lone head draws nothing.
    if (m_points.size() > 1)
        changed();
}

void MotionStreak::draw(Renderer& renderer, const Transform& world, float opacity)
{
    if (m_points.size() < 2)
        return;
    // The trail lies in the parent's space, where the streak's positions were taken.
    const Transform parentWorld = world * nodeToParentTransform().inverse();
    const Color3 c = color();
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // The picture stretches once along the whole trail, as texture coordinates stay within 0 to 1.
    float total = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        total += (m_points[i].at - m_points[i - 1].at).length();
    // Keeps the divisions by total from dividing by zero when the points coincide.
    total = std::max(total, 1e-3f);
    float along = 0;
    for (std::size_t i = 0; i < m_points.size(); ++i)
    {
        const Vec2 at = m_points[i].at;
        const Vec2 next = m_points[std::min(i + 1, m_points.size() - 1)].at;
        const Vec2 previous = m_points[i == 0 ? 0 : i - 1].at;
        // Taken across both neighbours, so the ribbon bends evenly at a corner; an end point uses
        // its one neighbour.
        Vec2 direction = next - previous;
        const float length = std::max(direction.length(), 1e-3f);
        const Vec2 side = Vec2{-direction.y, direction.x} * (m_width / 2 / length);
        // With a fade of 2, an age of 0.5 and full opacity, this is 255 * 0.75, cut to 191.
        const auto alpha = static_cast<std::uint8_t>(255 * opacity * (1 - m_points[i].age / m_fade));
        const Color4 tint{c.r, c.g, c.b, alpha};
        if (i > 0)
            along += (at - m_points[i - 1].at).length() / total;
        vertices.push_back({at + side, tint, {std::min(along, 1.0f), 0}});
        vertices.push_back({at - side, tint, {std::min(along, 1.0f), 1}});
        if (i > 0)
        {
            // Each point has two vertices. For i = 1, base is 2 and the triangles are 0, 1, 2 and
            // 1, 3, 2.
            const int base = static_cast<int>(i) * 2;
            indices.insert(indices.end(), {base - 2, base - 1, base, base - 1, base + 1, base});
        }
    }
    renderer.drawTriangles(m_texture, parentWorld, vertices, indices);
}

}
