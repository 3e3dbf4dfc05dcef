/*
 * A visible node runs the usual Node::visit between the renderer's beginKeeping(m_kept) and
 * endKeeping.
 */
#include "stage/DrawingCache.h"

namespace stage
{

void DrawingCache::visit(Renderer& renderer, const Transform& parent, float parentOpacity)
{
    if (!isVisible())
        return;
    renderer.beginKeeping(m_kept);
    Node::visit(renderer, parent, parentOpacity);
    renderer.endKeeping();
}

}
