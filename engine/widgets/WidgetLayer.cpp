/*
 * Finds the widget under a new touch and sends the later events of that touch to it, wherever the
 * finger goes. m_owners maps each touch id to its widget, which lets several fingers work at once,
 * and a scrolling view above the owner can take a touch over in mid-drag. The layer joins the
 * dispatcher in onEnter() and leaves it in onExit().
 */
#include "stage/WidgetLayer.h"

namespace stage
{
namespace
{

/// The topmost widget below a node that takes a touch at the point, in the reverse of the drawing order.
Widget* topmostAt(Node& node, Vec2 world)
{
    if (!node.isVisible())
        return nullptr;
    const auto& kids = node.children();
    auto child = kids.rbegin();
    // Mirrors Widget::visit(): children in front from last to first, then the node itself, then
    // those behind it.
    for (; child != kids.rend() && (*child)->zOrder() >= 0; ++child)
        if (Widget* found = topmostAt(**child, world))
            return found;
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->takesTouches() && widget->hitTest(world))
        return widget;
    for (; child != kids.rend(); ++child)
        if (Widget* found = topmostAt(**child, world))
            return found;
    return nullptr;
}

}

WidgetLayer::WidgetLayer() = default;

WidgetLayer::~WidgetLayer()
{
    TouchDispatcher::instance().remove(this);
}

void WidgetLayer::setTouchPriority(int priority)
{
    m_priority = priority;
    if (TouchDispatcher::instance().contains(this))
    {
        // The dispatcher is given the priority on adding, so a change means leaving and joining
        // again. Outside the scene the value just waits for onEnter().
        TouchDispatcher::instance().remove(this);
        TouchDispatcher::instance().add(this, m_priority);
    }
}

void WidgetLayer::onEnter()
{
    Layer::onEnter();
    TouchDispatcher::instance().add(this, m_priority);
}

void WidgetLayer::onExit()
{
    TouchDispatcher::instance().remove(this);
    // The map is emptied before the calls, so a listener that reaches back into the layer cannot
    // alter the entries being walked.
    for (auto& [id, owner] : std::exchange(m_owners, {}))
        owner->touchCancelled();
    Layer::onExit();
}

Widget* WidgetLayer::widgetAt(Vec2 world)
{
    return m_touchEnabled && isShowing() ? topmostAt(*this, world) : nullptr;
}

bool WidgetLayer::touchBegan(const Touch& touch)
{
    Widget* widget = widgetAt(touch.location);
    if (!widget)
        return false;
    m_owners[touch.id] = widget;
    widget->touchBegan(touch.location);
    return true;
}

void WidgetLayer::touchMoved(const Touch& touch)
{
    const auto owner = m_owners.find(touch.id);
    if (owner == m_owners.end())
        return;
    // Holds the first owner, as its map entry is overwritten below before it hears of the
    // cancelling.
    const Ref<Widget> widget = owner->second;
    // The nearest view above the widget that scrolls by this drag takes the touch from it.
    for (Node* node = widget->parent(); node && node != this; node = node->parent())
    {
        auto* view = dynamic_cast<Widget*>(node);
        if (view && view->takesTouches() && view->takesOverDrag(touch.start, touch.location))
        {
            owner->second = view;
            widget->touchCancelled();
            // The view starts where the finger first went down and then gets the present point, so
            // it catches up: a drag from y 100 to 130 scrolls it by 30 at once.
            view->touchBegan(touch.start);
            break;
        }
    }
    owner->second->touchMoved(touch.location);
}

void WidgetLayer::touchEnded(const Touch& touch)
{
    // The entry leaves the map before the widget is told, and the extracted node keeps its
    // reference during the call.
    if (const auto owner = m_owners.extract(touch.id))
        owner.mapped()->touchEnded(touch.location);
}

void WidgetLayer::touchCancelled(const Touch& touch)
{
    if (const auto owner = m_owners.extract(touch.id))
        owner.mapped()->touchCancelled();
}

}
