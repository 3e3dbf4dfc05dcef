/*
 * Keeps the scene tree: each node owns its children through references and points back to its
 * parent without owning it. Entering and leaving pass down the tree and register nodes with the
 * director, which ticks those with actions or scheduled work. Drawing passes transform and opacity
 * down from parent to child, while the query methods climb the parents to get the same values.
 * Setters go through changed, which asks for a redraw only while the node runs.
 */
#include "stage/Node.h"

#include "stage/Action.h"
#include "stage/Director.h"
#include "stage/Log.h"

#include <algorithm>
#include <numbers>

namespace stage
{
namespace
{

// Children that are added later sort after earlier ones of the same z order, wherever they were added.
std::uint64_t nextArrival = 0;

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

}

Node::Node() = default;

Node::~Node()
{
    // A node that left its parent from inside its own entering may still count as running; the director must forget
    // it all the same.
    if (m_running)
        Director::instance().nodeLeft(this);
    // Children may outlive this node through other references, so their pointers back to it are
    // cleared.
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

void Node::setPosition(Vec2 position)
{
    m_position = position;
    changed();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    m_anchor = anchor;
    changed();
}

void Node::setContentSize(Size size)
{
    m_size = size;
    changed();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
    changed();
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    changed();
}

void Node::setTurn(float degrees)
{
    m_turn = degrees;
    changed();
}

void Node::setIgnoresAnchorForPosition(bool ignores)
{
    m_ignoreAnchor = ignores;
    changed();
}

void Node::setChildrenFromAnchor(bool fromAnchor)
{
    m_childrenFromAnchor = fromAnchor;
    changed();
}

void Node::setColor(Color3 color)
{
    m_color = color;
    changed();
}

void Node::setOpacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    changed();
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->m_zOrder : 0);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : NoTag);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child == this || child->m_parent)
    {
        log("Node::addChild refused a child that is null, itself or another's");
        return;
    }
    child->m_parent = this;
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_arrival = ++nextArrival;
    m_children.emplace_back(child);
    m_childrenSorted = false;
    // Under a parent that is not running the child waits, and enters with the parent in onEnter.
    if (m_running)
        child->onEnter();
    changed();
}

void Node::setZOrder(int zOrder)
{
    m_zOrder = zOrder;
    // The arrival number stays, so a node returned to its former z order also returns to its
    // former place among equals.
    if (m_parent)
        m_parent->m_childrenSorted = false;
    changed();
}

const std::vector<Ref<Node>>& Node::children()
{
    sortChildren();
    return m_children;
}

void Node::sortChildren()
{
    if (m_childrenSorted)
        return;
    // Pairs compare by z order first: (0, 5), (-1, 7), (0, 2) become (-1, 7), (0, 2), (0, 5).
    // Arrival numbers differ, so the order never depends on how the sort treats equals.
    std::ranges::sort(m_children, {}, [](const Ref<Node>& n) { return std::pair(n->m_zOrder, n->m_arrival); });
    m_childrenSorted = true;
}

Node* Node::childByTag(int tag) const
{
    const auto found = std::ranges::find_if(m_children, [&](const auto& child) { return child->m_tag == tag; });
    return found == m_children.end() ? nullptr : found->get();
}

// Searches depth first below this node, which is not itself compared; a child's whole subtree
// comes before the next sibling.
Node* Node::findByName(std::string_view name)
{
    for (const auto& child : children())
    {
        if (child->m_name == name)
            return child;
        if (Node* below = child->findByName(name))
            return below;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    const auto found = std::ranges::find(m_children, child, &Ref<Node>::get);
    if (!child || found == m_children.end())
        return;
    // Whoever removes a node may be running inside one of its callbacks: it lives on to the end of the frame. It is
    // off the list before it hears that it leaves, so that removing it again from there does nothing.
    autorelease(child);
    m_children.erase(found);
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The parent pointer lasts through onExit and cleanup, so those callbacks can still reach the
    // parent. Until it is cleared, addChild refuses the node.
    child->m_parent = nullptr;
    changed();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // Works from a copy, since removeChild erases from m_children and its callbacks may change the
    // list too.
    for (const auto children = m_children; const auto& child : children)
        removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::onEnter()
{
    // Set before the children enter, so a child added during this pass enters at once through
    // addChild.
    m_running = true;
    Director::instance().nodeEntered(this);
    for (const auto children = this->children(); const auto& child : children)
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    changed();
}

void Node::onExit()
{
    for (const auto children = this->children(); const auto& child : children)
        if (child->m_parent == this && child->m_running)
            child->onExit();
    Director::instance().setNeedsRedraw();
    m_running = false;
    Director::instance().nodeLeft(this);
}

// Ends the actions and scheduled work of the whole subtree, whether it is running or not. Removing
// a child without cleanup keeps both, so they go on if the node enters again.
void Node::cleanup()
{
    stopAllActions();
    m_scheduler.unscheduleAll();
    for (const auto children = m_children; const auto& child : children)
        child->cleanup();
}

Action* Node::runAction(Ref<Action> action)
{
    if (!action)
        return nullptr;
    action->start(this);
    m_actions.push_back(action);
    return action;
}

void Node::stopAction(Action* action)
{
    if (!action)
        return;
    action->stop();
    std::erase_if(m_actions, [&](const auto& each) { return each.get() == action; });
}

void Node::stopActionByTag(int tag)
{
    stopAction(actionByTag(tag));
}

void Node::stopAllActions()
{
    // The list is emptied first, so an action started from within a stop lands in the fresh list
    // and survives.
    for (const auto actions = std::exchange(m_actions, {}); const auto& action : actions)
        action->stop();
}

Action* Node::actionByTag(int tag) const
{
    // Finished actions stay listed until tick erases them, so they are passed over here.
    const auto found =
        std::ranges::find_if(m_actions, [&](const auto& each) { return each->tag() == tag && !each->isDone(); });
    return found == m_actions.end() ? nullptr : found->get();
}

std::size_t Node::runningActionCount() const
{
    return std::ranges::count_if(m_actions, [](const auto& each) { return !each->isDone(); });
}

void Node::tick(float dt)
{
    m_scheduler.update(dt);
    if (m_actions.empty())
        return;
    // The copy allows an action to start or stop others while it advances; those started here
    // first advance on the next tick.
    for (const auto actions = m_actions; const auto& action : actions)
        if (!action->isDone())
            action->advance(dt);
    // What the actions change asks for a redraw by itself; a delay alone draws nothing.
    std::erase_if(m_actions, [](const auto& each) { return each->isDone(); });
}

bool Node::isBusy() const
{
    return !m_actions.empty() || !m_scheduler.isIdle();
}

Transform Node::childOrigin() const
{
    return m_childrenFromAnchor ? Transform::translation(anchorInPoints()) : Transform();
}

Transform Node::nodeToParentTransform() const
{
    const Vec2 anchor = anchorInPoints();
    const float angle = -radians(m_rotation);
    const float cos = std::cos(angle), sin = std::sin(angle);
    // The turn narrows the width as if the node swung about its upright axis: 60 degrees halve it
    // and 90 leave nothing. The absolute value keeps it from mirroring past 90.
    const float sx = m_scaleX * std::abs(std::cos(radians(m_turn))), sy = m_scaleY;
    const Transform turnAndScale{cos * sx, sin * sx, -sin * sy, cos * sy, 0, 0};
    const Vec2 at = m_ignoreAnchor ? m_position + anchor : m_position;
    // Applied from right to left: the anchor moves to the origin, the node is scaled and rotated
    // about it, then placed. Unscaled and unrotated, with an anchor at (50, 25) and position (200,
    // 100), the content starts at (150, 75), or at (200, 100) when m_ignoreAnchor is set.
    const Transform local = Transform::translation(at) * turnAndScale * Transform::translation(Vec2{} - anchor);
    return m_parent ? m_parent->childOrigin() * local : local;
}

Transform Node::nodeToWorldTransform() const
{
    Transform world = nodeToParentTransform();
    // Each step already includes the parent's childOrigin, so it must not be added again here.
    for (const Node* node = m_parent; node; node = node->m_parent)
        world = node->nodeToParentTransform() * world;
    return world;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().bounds({{}, m_size});
}

Rect Node::screenBox() const
{
    return nodeToWorldTransform().bounds({{}, m_size});
}

bool Node::isShowing() const
{
    for (const Node* node = this; node; node = node->m_parent)
        if (!node->m_visible)
            return false;
    return m_running;
}

float Node::displayedOpacity() const
{
    // Factors multiply up to the root: 128 under a parent of 128 shows at about 0.25.
    float opacity = 1;
    for (const Node* node = this; node; node = node->m_parent)
        opacity *= node->m_opacity / 255.0f;
    return opacity;
}

bool Node::onWheel(Vec2, Vec2)
{
    return false;
}

void Node::visit(Renderer& renderer, const Transform& parent, float parentOpacity)
{
    if (!m_visible)
        return;
    const Transform world = parent * nodeToParentTransform();
    const float opacity = parentOpacity * m_opacity / 255;
    sortChildren();
    auto child = m_children.begin();
    // Children below z order 0 are drawn behind the node's own content and the rest over it, which
    // needs the sorted list. The list is walked in place, so drawing must not add or remove
    // children.
    for (; child != m_children.end() && (*child)->m_zOrder < 0; ++child)
        (*child)->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; child != m_children.end(); ++child)
        (*child)->visit(renderer, world, opacity);
}

void Node::draw(Renderer&, const Transform&, float) {}

void Node::prepareDrawing()
{
    if (!m_visible)
        return;
    // A node prepares before its children are walked, so children it adds in prepare are prepared
    // in the same pass.
    prepare();
    for (const Ref<Node>& child : m_children)
        child->prepareDrawing();
}

void Node::changed() const
{
    // Changes made before entering are not lost, as onEnter itself ends by asking for a redraw.
    if (m_running)
        Director::instance().setNeedsRedraw();
}

}
