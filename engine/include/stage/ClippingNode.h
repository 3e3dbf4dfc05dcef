// Draws its children only where its stencil is, or, inverted, only where it is not. With an alpha threshold below 1,
// a stencil picture counts only where its alpha is above the threshold. The scratch card's cover is one: its holes
// are stencil sprites.
#pragma once

#include "stage/Node.h"

namespace stage
{

class ClippingNode : public Node
{
public:
    explicit ClippingNode(Node* stencil = nullptr);

    /// The stencil lies in this node's space; it is not drawn.
    void setStencil(Node* stencil);
    Node* stencil() const { return m_stencil; }
    void setInverted(bool inverted);
    /// 1 uses the stencil's alpha as it is.
    void setAlphaThreshold(float threshold);

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parent, float parentOpacity) override;

private:
    Ref<Node> m_stencil;
    bool m_inverted = false;
    float m_threshold = 1;
};

}
