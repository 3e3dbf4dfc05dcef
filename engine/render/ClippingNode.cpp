#include "stage/ClippingNode.h"

#include "stage/Renderer.h"

#include <vector>

namespace stage
{
namespace
{

/// The two pictures that one clipping node draws into, kept between frames; nested clipping nodes use deeper pairs.
struct Scratch
{
    Ref<Texture> content;
    Ref<Texture> mask;
};

std::vector<Scratch>& scratches()
{
    static auto* pairs = new std::vector<Scratch>;
    return *pairs;
}

Ref<Texture> sized(Ref<Texture>& texture, int width, int height)
{
    if (!texture || texture->pixelWidth() != width || texture->pixelHeight() != height)
        texture = Texture::target(width, height);
    return texture;
}

int depth = 0;

}

ClippingNode::ClippingNode(Node* stencil) : m_stencil(stencil) {}

void ClippingNode::setStencil(Node* stencil)
{
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning())
        m_stencil->onEnter();
    changed();
}

void ClippingNode::setInverted(bool inverted)
{
    m_inverted = inverted;
    changed();
}

void ClippingNode::setAlphaThreshold(float threshold)
{
    m_threshold = threshold;
    changed();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    // The stencil runs its actions as if it were a child.
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onExit()
{
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Transform& parent, float parentOpacity)
{
    if (!isVisible())
        return;
    // Without a stencil there is nothing to clip by.
    if (!m_stencil)
        return Node::visit(renderer, parent, parentOpacity);

    const int width = renderer.targetPixelWidth(), height = renderer.targetPixelHeight();
    const Size units = renderer.targetUnits();
    if (scratches().size() <= static_cast<std::size_t>(depth))
        scratches().resize(static_cast<std::size_t>(depth) + 1);
    Scratch& scratch = scratches()[static_cast<std::size_t>(depth)];
    const Ref<Texture> content = sized(scratch.content, width, height);
    const Ref<Texture> mask = sized(scratch.mask, width, height);
    if (!content || !mask)
        return;
    ++depth;

    // The children into one picture and the stencil into another, then the stencil's alpha keeps or takes away the
    // children's, and the result goes onto the screen.
    renderer.pushTarget(*content, units);
    Node::visit(renderer, parent, parentOpacity);
    renderer.popTarget();

    renderer.pushTarget(*mask, units);
    if (m_threshold < 1)
        renderer.setAlphaThreshold(m_threshold);
    m_stencil->visit(renderer, parent * nodeToParentTransform(), 1);
    renderer.setAlphaThreshold(std::nullopt);
    renderer.popTarget();

    const Rect whole{{}, units};
    renderer.pushTarget(*content, units, std::nullopt);
    renderer.drawQuad(mask, {}, whole, {{0, 0}, {1, 1}}, {255, 255, 255, 255}, m_inverted ? Blend::Erase : Blend::Keep);
    renderer.popTarget();
    renderer.drawQuad(content, {}, whole, {{0, 0}, {1, 1}}, {255, 255, 255, 255});
    --depth;
}

}
