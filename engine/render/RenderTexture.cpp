/*
 * A sprite whose texture is a render target that nodes can be drawn into and pixels read from.
 * Drawing passes through one helper, which makes the texture the renderer's target, draws, and
 * restores the previous target. Without a renderer, drawing does nothing and reading gives an
 * empty Image.
 */
#include "stage/RenderTexture.h"

#include "stage/Director.h"
#include "stage/Renderer.h"

#include <cmath>

namespace stage
{

// Each side gets at least one pixel, even where rounding gives 0.
RenderTexture::RenderTexture(Size units, float pixelsPerUnit)
    : m_units(units),
      m_target(Texture::target(std::max(1, static_cast<int>(std::lround(units.width * pixelsPerUnit))),
                               std::max(1, static_cast<int>(std::lround(units.height * pixelsPerUnit)))))
{
    setTexture(m_target);
    setContentSize(units);
    clear();
}

template <class Draw>
void RenderTexture::into(Draw draw, std::optional<Color4> clearTo)
{
    Renderer* renderer = Director::instance().renderer();
    if (!renderer || !m_target)
        return;
    renderer->pushTarget(*m_target, m_units, clearTo);
    draw(*renderer);
    renderer->popTarget();
    changed();
}

void RenderTexture::clear(Color4 color)
{
    into([](Renderer&) {}, color);
}

void RenderTexture::drawNode(Node& node)
{
    // The parent's transform and opacity are passed so that the node lands where it stands in the
    // world.
    const Transform parent = node.parent() ? node.parent()->nodeToWorldTransform() : Transform();
    into([&](Renderer& renderer) {
        node.visit(renderer, parent, node.parent() ? node.parent()->displayedOpacity() : 1);
    });
}

void RenderTexture::drawNodeAt(Node& node, const Transform& where)
{
    into([&](Renderer& renderer) { node.visit(renderer, where, 1); });
}

Image RenderTexture::image() const
{
    Renderer* renderer = Director::instance().renderer();
    if (!renderer || !m_target)
        return {};
    // No clear colour is given, since clearing would wipe the pixels about to be read.
    renderer->pushTarget(*m_target, m_units, std::nullopt);
    Image result = renderer->readPixels();
    renderer->popTarget();
    return result;
}

}
