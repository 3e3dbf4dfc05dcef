// A node whose subtree is drawn from one picture of it as far as its drawings stay the same from frame to frame, and
// as usual where they change: for a screen of many pictures of which few move, such as a card table. Nothing needs to
// tell it what changed, and what it shows is what the subtree would show drawn directly.
#pragma once

#include "stage/Node.h"
#include "stage/Renderer.h"

namespace stage
{

class DrawingCache : public Node
{
public:
    void visit(Renderer& renderer, const Transform& parent, float parentOpacity) override;

    /// How many of the last frame's drawings came from the picture.
    std::size_t pictured() const { return m_kept.pictured(); }

private:
    KeptDrawings m_kept;
};

}
