/*
 * Provides layers that start at the window's size, and a variant filled with one color whose alpha
 * is kept as the node's opacity.
 */
#include "stage/Layer.h"

#include "stage/Director.h"
#include "stage/Renderer.h"

namespace stage
{

Layer::Layer()
{
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().windowSize());
}

ColorLayer::ColorLayer(Color4 color) : ColorLayer(color, Director::instance().windowSize()) {}

ColorLayer::ColorLayer(Color4 color, Size size)
{
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, float opacity)
{
    const Color3 c = color();
    // Adding 0.5 rounds to the nearest: an opacity of 0.5 gives 128.
    renderer.fillRect(world, {{}, contentSize()}, {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255 + 0.5f)});
}

}
