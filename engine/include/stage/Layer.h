// A screen-sized group of nodes: its position is its lower left corner, yet it scales about its centre. A layer may
// take the back key while it is on screen.
#pragma once

#include "stage/Node.h"

namespace stage
{

class Layer : public Node
{
public:
    Layer();

    /// While on, the back key may come here (Director::deliverBackKey).
    void setKeysEnabled(bool enabled) { m_keys = enabled; }
    bool keysEnabled() const { return m_keys; }
    bool takesKeys() const override { return m_keys; }

private:
    bool m_keys = false;
};

/// A layer filled with one colour.
class ColorLayer : public Layer
{
public:
    explicit ColorLayer(Color4 color);
    ColorLayer(Color4 color, Size size);

    void draw(Renderer& renderer, const Transform& world, float opacity) override;
};

}
