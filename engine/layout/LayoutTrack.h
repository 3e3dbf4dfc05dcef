// One track of a layout animation: a field of one widget, moved through key frames, after a delay for a copy that
// follows the one before it.
#pragma once

#include "stage/Action.h"
#include "stage/Layout.h"

#include <array>
#include <string>
#include <vector>

namespace stage
{

struct LayoutAnimation::Track
{
    enum class Field
    {
        At,
        Offset,
        Scale,
        Rotation,
        Opacity,
        Color,
        Visible,
        Picture,
    };

    struct Key
    {
        float time = 0;
        /// Numbers, colours and flags; a single number is the first.
        std::array<float, 3> value{};
        std::string picture;
        /// The easing of the way to this key.
        Easing easing = Easing::Linear;
    };

    Weak<Widget> widget;
    Field field = Field::At;
    std::vector<Key> keys;
    float delay = 0;
    /// Where the layout put the widget, which an offset is counted from.
    Vec2 base;

    float end() const { return delay + (keys.empty() ? 0 : keys.back().time); }
    /// Sets the field to where the track is at that time of the animation.
    void apply(float time) const;
};

}
