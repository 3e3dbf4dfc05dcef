// The layer that holds a tree of widgets and hands them its touches: each touch goes to the topmost widget under it
// that takes touches, and a scrolling view above that widget takes the touch over once it is dragged.
#pragma once

#include "stage/Layer.h"
#include "stage/TouchDispatcher.h"
#include "stage/Widget.h"

#include <map>

namespace stage
{

class WidgetLayer : public Layer, public TouchListener
{
public:
    WidgetLayer();
    ~WidgetLayer() override;

    /// Asked among the touch listeners by this priority (lowest first), from when the layer enters the scene.
    void setTouchPriority(int priority);
    int touchPriority() const { return m_priority; }
    /// A layer that is not touch enabled lets every touch pass.
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    /// The first widget of that name and kind in the layer, depth first; a missing one is an asset fault.
    template <class W = Widget>
    W* find(std::string_view name)
    {
        W* found = dynamic_cast<W*>(findByName(name));
        if (!found)
            reportAssetFault(format("the widget layer has no widget \"%s\" of the kind asked for", name));
        return found;
    }

    /// The widget that a touch beginning at this point would go to, or null.
    Widget* widgetAt(Vec2 world);

private:
    int m_priority = TouchDispatcher::DefaultPriority;
    bool m_touchEnabled = true;
    std::map<int, Ref<Widget>> m_owners;
};

}
