// A fading trail of a picture behind a moving node, such as the spark that follows a finger on the scratch card.
// Move the streak itself; the trail stays in its parent's space.
#pragma once

#include "stage/Node.h"
#include "stage/Texture.h"

#include <deque>
#include <string_view>

namespace stage
{

class MotionStreak : public Node
{
public:
    /// `fade` is the seconds a point of the trail lasts; `minSegment` the distance between points, in units.
    MotionStreak(float fade, float minSegment, float strokeWidth, Color3 color, std::string_view picture);

    /// Forgets the trail.
    void reset();
    std::size_t pointCount() const { return m_points.size(); }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    struct Point
    {
        Vec2 at;
        float age;
    };
    void update(float dt);

    float m_fade;
    float m_minSegment;
    float m_width;
    Ref<Texture> m_texture;
    std::deque<Point> m_points;
};

}
