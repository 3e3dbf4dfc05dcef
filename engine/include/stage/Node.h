// The element of the scene graph: a placed, drawable thing with children, its own scheduler and running actions.
// Nodes are counted objects; a parent holds its children, and a node may remove itself or any other from inside any
// of its callbacks.
#pragma once

#include "stage/Geometry.h"
#include "stage/Object.h"
#include "stage/Scheduler.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

class Action;
class Renderer;

class Node : public Object
{
public:
    static constexpr int NoTag = -1;

    Node();
    ~Node() override;

    // Placement. The position is that of the anchor point in the parent's space; rotation is clockwise in degrees.
    void setPosition(Vec2 position);
    Vec2 position() const { return m_position; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return m_anchor; }
    Vec2 anchorInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return m_size; }
    void setScale(float scale);
    void setScale(float x, float y);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    /// The scale when both agree; otherwise the horizontal one.
    float scale() const { return m_scaleX; }
    void setRotation(float degrees);
    float rotation() const { return m_rotation; }
    /// Squeezes the node horizontally by |cos| of this angle, for turning a card about its vertical axis. Kept apart
    /// from the scale, so that a turn and a scale can run together.
    void setTurn(float degrees);
    float turn() const { return m_turn; }
    /// A layer's position is its lower left corner, yet it scales and turns about its anchor point.
    void setIgnoresAnchorForPosition(bool ignores);
    bool ignoresAnchorForPosition() const { return m_ignoreAnchor; }
    /// Children placed from this node's anchor point rather than its lower left corner, as widgets place theirs.
    void setChildrenFromAnchor(bool fromAnchor);
    bool childrenFromAnchor() const { return m_childrenFromAnchor; }

    // Identity.
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(std::string_view name) { m_name = name; }
    const std::string& name() const { return m_name; }
    /// Whatever the game wants to keep with the node, such as the record that a store cell sells.
    void setUserData(std::any data) { m_userData = std::move(data); }
    const std::any& userData() const { return m_userData; }

    // Look. Opacity passes down to the children; colour does not.
    virtual void setColor(Color3 color);
    Color3 color() const { return m_color; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // The tree. Equal z orders keep the order of addition.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void setZOrder(int zOrder);
    int zOrder() const { return m_zOrder; }
    Node* parent() const { return m_parent; }
    /// In drawing order.
    const std::vector<Ref<Node>>& children();
    Node* childByTag(int tag) const;
    /// The first node of that name below this one, depth first, in child order.
    Node* findByName(std::string_view name);
    /// With cleanup, the removed node's actions and schedules end with it.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // Life in the scene. A node's scheduler and actions run only while it is in the running scene.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onExit();
    /// Stops this node's actions and schedules and those of its children.
    void cleanup();

    Scheduler& scheduler() { return m_scheduler; }
    /// The action goes on the node and runs from the next frame; returns it.
    Action* runAction(Ref<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Spaces. The world is the design screen: 1136 x 640 units from the lower left.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 point) const { return nodeToWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }
    /// The node's content rectangle in its parent's space.
    Rect boundingBox() const;
    /// The node's content rectangle on the screen.
    Rect screenBox() const;
    /// Visible with all its ancestors, and in the running scene.
    bool isShowing() const;
    /// The opacity that it is drawn with, its own times its ancestors'.
    float displayedOpacity() const;

    // What the driver says of a node; widgets fill these in.
    virtual std::string_view kind() const { return {}; }
    virtual std::string text() const { return {}; }
    virtual std::string picture() const { return {}; }
    virtual bool enabled() const { return true; }
    virtual bool clipped() const { return false; }
    /// It hides what lies under its box, with a picture or a fill.
    virtual bool covers() const { return !picture().empty(); }

    /// The back key, when this node takes keys (Layer::setKeysEnabled).
    virtual bool takesKeys() const { return false; }
    virtual void onBackKey() {}
    /// The wheel turned with the pointer over this node; true when it scrolled. `delta` is in units.
    virtual bool onWheel(Vec2 pointer, Vec2 delta);

    /// Draws this node and its children below `parent`, with the opacity of the ancestors.
    virtual void visit(Renderer& renderer, const Transform& parent, float parentOpacity);
    /// Draws the node's own content in its own space; children are drawn by visit.
    virtual void draw(Renderer& renderer, const Transform& world, float opacity);
    /// Makes now, for this node and its visible descendants, what their first drawing would otherwise stop to make,
    /// such as the pictures of texts: for a screen built ahead of being shown.
    void prepareDrawing();

    /// Runs the node's scheduler and actions for one frame; the director calls it.
    void tick(float dt);
    /// Has actions or schedules, so that tick has something to do.
    bool isBusy() const;

protected:
    /// What `prepareDrawing` makes for this node alone.
    virtual void prepare() {}
    /// Asks for the screen to be drawn again, when this node is showing.
    void changed() const;
    /// Where the children's origin lies in this node's space.
    Transform childOrigin() const;
    void sortChildren();

private:
    friend class Director;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_turn = 0;
    bool m_ignoreAnchor = false;
    bool m_childrenFromAnchor = false;

    int m_tag = NoTag;
    std::string m_name;
    std::any m_userData;
    Color3 m_color;
    std::uint8_t m_opacity = 255;
    bool m_visible = true;

    Node* m_parent = nullptr;
    std::vector<Ref<Node>> m_children;
    int m_zOrder = 0;
    std::uint64_t m_arrival = 0;
    bool m_childrenSorted = true;

    bool m_running = false;
    /// Its place in the director's list of running nodes.
    std::size_t m_runningSlot = 0;
    Scheduler m_scheduler;
    std::vector<Ref<Action>> m_actions;
};

}
