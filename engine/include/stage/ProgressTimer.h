// A picture shown in part, as a sweep from twelve o'clock clockwise: the ring of a player's turn.
#pragma once

#include "stage/Action.h"
#include "stage/Sprite.h"

namespace stage
{

class ProgressTimer : public Node
{
public:
    /// Shows the sprite's picture; the sprite itself is not drawn.
    explicit ProgressTimer(Sprite* sprite);

    /// 0 to 100.
    void setPercentage(float percentage);
    float percentage() const { return m_percentage; }
    /// Sweeps counterclockwise instead.
    void setReverse(bool reverse);

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    Ref<Sprite> m_sprite;
    float m_percentage = 0;
    bool m_reverse = false;
};

/// Moves a progress timer's percentage from where it is to this one.
Ref<Action> progressTo(float duration, float percentage);
Ref<Action> progressFromTo(float duration, float from, float to);

}
