// A layer of items that fire when a touch that began on one ends on it. A menu swallows the touches that begin on its
// items; with its mask on, a touch released inside the mask rectangle fires nothing, which lets a full-screen item
// close a dialog only on a tap outside the dialog's panel.
#pragma once

#include "stage/Layer.h"
#include "stage/TouchDispatcher.h"

#include <functional>

namespace stage
{

class MenuItem : public Node
{
public:
    using Activated = std::function<void(MenuItem& item)>;

    /// The item takes the image as its child and its size; with no function it only takes touches.
    MenuItem(Node* image, Activated activated = {});

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const override { return m_enabled; }
    void activate();
    /// Darkens the image while a touch is on the item.
    virtual void setSelected(bool selected);

private:
    Ref<Node> m_image;
    Activated m_activated;
    bool m_enabled = true;
};

class Menu : public Layer, public TouchListener
{
public:
    explicit Menu(int priority = TouchDispatcher::DefaultPriority);

    /// Takes effect when the menu next enters the scene.
    void setTouchPriority(int priority) { m_priority = priority; }
    int touchPriority() const { return m_priority; }

    void setMaskEnabled(bool enabled) { m_masked = enabled; }
    /// On the screen, in design units; the edges count as inside.
    void setMaskOrigin(Vec2 origin) { m_mask.origin = origin; }
    void setMaskSize(Size size) { m_mask.size = size; }
    const Rect& mask() const { return m_mask; }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    MenuItem* itemAt(Vec2 point);
    void select(MenuItem* item);

    int m_priority;
    bool m_masked = false;
    Rect m_mask;
    Weak<MenuItem> m_selected;
};

}
