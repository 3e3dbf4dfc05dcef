// The base of everything that a layout file builds: a node that may be enabled, bright and touchable, tells its
// listeners of touches and clicks, and is found by name below the root of its layout.
#pragma once

#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stage
{

class LayoutAnimation;
class Sprite;

enum class TouchEvent
{
    Began,
    Moved,
    /// Released on the widget: a click.
    Ended,
    /// Released elsewhere, or taken over by a view that scrolls.
    Cancelled,
};

class Widget : public Node
{
public:
    using ClickListener = std::function<void(Widget&)>;
    using TouchListener = std::function<void(Widget&, TouchEvent)>;

    /// Anchored at its centre, with its children placed from there.
    Widget();
    ~Widget() override;

    /// A disabled widget takes no touches, and shows it.
    void setEnabled(bool enabled);
    bool enabled() const override { return m_enabled; }
    /// A widget that is not bright is drawn dimmed, as a tab that is not chosen.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    void setTouchable(bool touchable) { m_touchable = touchable; }
    bool isTouchable() const { return m_touchable; }
    /// Pressed, with the finger still on it.
    bool isHighlighted() const { return m_highlighted; }

    /// Runs when a touch that began on the widget is released on it.
    void setClickListener(ClickListener listener) { m_click = std::move(listener); }
    void setTouchListener(TouchListener listener) { m_touch = std::move(listener); }

    /// The first widget of that name and kind below this one, depth first. A missing one is an asset fault.
    template <class W = Widget>
    W* find(std::string_view name)
    {
        W* found = dynamic_cast<W*>(findByName(name));
        if (!found)
            reportMissing(name);
        return found;
    }
    /// The layout file that this widget came from, for reports; that of its parent if it has none of its own.
    std::string layoutFile() const;
    void setLayoutFile(std::string file) { m_layoutFile = std::move(file); }

    /// Shows another picture, for the kinds that have one; what an animation's picture track calls.
    virtual void setPicture(std::string_view /*path*/) {}

    /// The named animation of the layout that this widget is the root of; null, with an asset fault, if none.
    LayoutAnimation* animation(std::string_view name);
    bool hasAnimation(std::string_view name) const;
    /// In the order of their names.
    const std::vector<std::unique_ptr<LayoutAnimation>>& animations() const { return m_animations; }
    void addAnimation(std::unique_ptr<LayoutAnimation> animation);

    /// Whether a point on the screen lies on the widget and is not cut away by a clipping panel above it.
    bool hitTest(Vec2 world) const;
    /// Whether the widget takes a touch that begins on it: touchable, enabled and showing.
    bool takesTouches() const;

    // The widget layer hands these the touches that the widget took, on the screen.
    virtual void touchBegan(Vec2 world);
    virtual void touchMoved(Vec2 world);
    virtual void touchEnded(Vec2 world);
    virtual void touchCancelled();

    /// A widget below this one was clicked; a list view selects the item that holds it.
    virtual void descendantClicked(Widget& /*clicked*/) {}

    /// A view that scrolls by this much movement of a touch that began below it takes the touch over.
    virtual bool takesOverDrag(Vec2 /*from*/, Vec2 /*to*/) const { return false; }

    /// Children drawn only within the widget's box, as in a scrolling view.
    void setClipsChildren(bool clips) { m_clips = clips; }

protected:
    /// The enabled, bright or pressed state changed: show it.
    virtual void updateLook() {}
    /// A picture for the widget's own look, drawn to its size; null for an empty path.
    static Ref<Sprite> skin(std::string_view picture);
    /// The skin drawn over the widget's box in its own space.
    static void drawSkin(Sprite* skin, Renderer& renderer, const Transform& world, float opacity, Size size);

    void visit(Renderer& renderer, const Transform& parent, float parentOpacity) override;

private:
    void reportMissing(std::string_view name) const;
    void tell(TouchEvent event);

    bool m_enabled = true;
    bool m_bright = true;
    bool m_touchable = false;
    bool m_highlighted = false;
    bool m_clips = false;
    Ref<Texture> m_clipTarget;
    ClickListener m_click;
    TouchListener m_touch;
    std::string m_layoutFile;
    std::vector<std::unique_ptr<LayoutAnimation>> m_animations;
};

}
