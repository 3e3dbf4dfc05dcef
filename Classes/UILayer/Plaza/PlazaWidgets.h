// The steps that the login, lobby, top-bar and room-list screens share: their layout over the whole window, and a
// button that plays the click sound and runs its action on release.
#pragma once

#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Widget.h>
#include <stage/WidgetLayer.h>

#include <functional>
#include <string_view>

namespace PlazaWidgets
{

/// The layout on a widget layer of the view's own, centred; null if it is missing.
inline stage::Widget* addScreen(stage::WidgetLayer& view, std::string_view layout)
{
    stage::WidgetLayer* widgets = ViewRecipe::addWidgetLayer(view, 0, view.touchPriority());
    return ViewRecipe::addCentredLayout(*widgets, layout);
}

/// The named button, touch on, with its action on release (ViewRecipe::onRelease). Null if the layout lacks it.
inline stage::Button* onRelease(stage::Widget& root, std::string_view name, std::function<void()> action,
                                bool sound = true)
{
    auto* button = root.find<stage::Button>(name);
    if (!button)
        return nullptr;
    button->setTouchable(true);
    ViewRecipe::onRelease(button, std::move(action), sound);
    return button;
}

/// A button that the game does not offer: shown dimmed, or as the layout hides it, and deaf to touches.
inline void switchOff(stage::Widget& root, std::string_view name)
{
    if (auto* button = root.find<stage::Widget>(name))
    {
        button->setTouchable(false);
        button->setEnabled(false);
    }
}

}
