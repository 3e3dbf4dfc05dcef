// A picture that nodes are drawn into: the whole scene for sharing, or a cover that is scratched away by sprites
// drawn with the erasing blend. It shows itself as a sprite.
#pragma once

#include "stage/Sprite.h"

#include <optional>
#include <string>

namespace stage
{

class RenderTexture : public Sprite
{
public:
    /// A transparent picture of that size in units, with that many pixels a unit.
    explicit RenderTexture(Size units, float pixelsPerUnit = 1);

    void clear(Color4 color = {0, 0, 0, 0});
    /// Draws the node as it stands in the world into this picture, with its world position mapped from the lower
    /// left corner of the picture. Its subtree's actions and visibility count as they do on the screen.
    void drawNode(Node& node);
    /// Draws the node as if this picture, with the transform, were its parent: for brushes such as a scratch.
    void drawNodeAt(Node& node, const Transform& where);

    Image image() const;
    bool savePng(const std::string& file) const { return image().savePng(file); }

private:
    template <class Draw>
    void into(Draw draw, std::optional<Color4> clearTo = std::nullopt);

    Size m_units;
    Ref<Texture> m_target;
};

}
