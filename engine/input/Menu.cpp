/*
 * Lets a touch choose among the items that are direct children of a menu. The begin and the moves
 * shade the item under the finger; the end activates the shaded item if the finger is still on it.
 * Touches arrive from the dispatcher between onEnter and onExit.
 */
#include "stage/Menu.h"

#include <ranges>

namespace stage
{
namespace
{

// How much of its colour a selected item keeps.
constexpr float SelectedShade = 0.7f;

Color3 shaded(Color3 c, float k)
{
    // The product is cut, not rounded: 255 at 0.7 becomes 178.
    return {static_cast<std::uint8_t>(c.r * k), static_cast<std::uint8_t>(c.g * k), static_cast<std::uint8_t>(c.b * k)};
}

}

MenuItem::MenuItem(Node* image, Activated activated) : m_image(image), m_activated(std::move(activated))
{
    if (!image)
        return;
    setContentSize(image->contentSize());
    image->setAnchorPoint({0, 0});
    image->setPosition({0, 0});
    image->setIgnoresAnchorForPosition(false);
    addChild(image);
}

void MenuItem::activate()
{
    if (m_enabled && m_activated)
    {
        // Holds the item while its function runs, as that may take the item out of its menu.
        const Ref<MenuItem> keep = this;
        // A copy, as the function may replace itself.
        const Activated activated = m_activated;
        activated(*this);
    }
}

void MenuItem::setSelected(bool selected)
{
    if (m_image)
        m_image->setColor(selected ? shaded(colors::White, SelectedShade) : colors::White);
}

Menu::Menu(int priority) : m_priority(priority)
{
    setIgnoresAnchorForPosition(true);
}

void Menu::onEnter()
{
    TouchDispatcher::instance().add(this, m_priority, true);
    Layer::onEnter();
}

void Menu::onExit()
{
    TouchDispatcher::instance().remove(this);
    select(nullptr);
    Layer::onExit();
}

MenuItem* Menu::itemAt(Vec2 point)
{
    // Later children are asked first, so they win where items overlap.
    for (const auto& child : children() | std::views::reverse)
        if (auto* item = dynamic_cast<MenuItem*>(child.get());
            item && item->isVisible() && item->enabled() && item->screenBox().contains(point))
            return item;
    return nullptr;
}

void Menu::select(MenuItem* item)
{
    if (MenuItem* old = m_selected; old && old != item)
        old->setSelected(false);
    m_selected = item;
    if (item)
        item->setSelected(true);
}

bool Menu::touchBegan(const Touch& touch)
{
    if (!isShowing())
        return false;
    MenuItem* item = itemAt(touch.location);
    select(item);
    return item != nullptr;
}

void Menu::touchMoved(const Touch& touch)
{
    select(itemAt(touch.location));
}

void Menu::touchEnded(const Touch& touch)
{
    // Taken before select clears m_selected, so the shade is gone when the item's function runs.
    const Ref<MenuItem> item = m_selected.get();
    select(nullptr);
    if (!item || itemAt(touch.location) != item)
        return;
    // A touch that ends inside the mask activates nothing, though its item was shaded.
    if (m_masked && m_mask.contains(touch.location))
        return;
    item->activate();
}

void Menu::touchCancelled(const Touch&)
{
    select(nullptr);
}

}
