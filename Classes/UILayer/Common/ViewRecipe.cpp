#include "UILayer/Common/ViewRecipe.h"

#include "Core/LanguageTemplate.h"
#include "Core/SoundManager.h"

#include <stage/Action.h>

#include <algorithm>
#include <cmath>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Menu.h>

namespace
{

constexpr float PopInSeconds = 0.22f;
constexpr float PopInFrom = 0.86f;
constexpr std::string_view PressSound = "audio_button";
constexpr float CaptionMargin = 12;

}

std::string ViewRecipe::layoutPath(std::string_view name)
{
    return stage::format("%s%s", ThemeRoot, std::string(name) + ".ExportJson");
}

stage::Menu* ViewRecipe::addTapCatcher(stage::Node& view, int priority, int z, std::function<void()> action,
                                       stage::Node* image)
{
    if (!image)
        image = stage::create<stage::Node>();
    image->setContentSize(stage::Director::instance().windowSize());
    stage::MenuItem::Activated activated;
    if (action)
        activated = [action = std::move(action)](stage::MenuItem&) { action(); };
    auto* item = stage::create<stage::MenuItem>(image, std::move(activated));
    item->setName(CatcherName);
    auto* menu = stage::create<stage::Menu>(priority);
    menu->addChild(item);
    view.addChild(menu, z);
    return menu;
}

stage::WidgetLayer* ViewRecipe::addWidgetLayer(stage::Node& view, int z, int priority)
{
    auto* layer = stage::create<stage::WidgetLayer>();
    layer->setContentSize(stage::Director::instance().windowSize());
    layer->setTouchPriority(priority);
    layer->setTouchEnabled(true);
    view.addChild(layer, z);
    return layer;
}

stage::Widget* ViewRecipe::addCentredLayout(stage::Node& parent, std::string_view name)
{
    stage::Widget* panel = stage::loadLayout(layoutPath(name));
    if (!panel)
        return nullptr;
    const stage::Size window = stage::Director::instance().windowSize();
    const stage::Size size = panel->contentSize();
    panel->setAnchorPoint({0, 0});
    panel->setPosition({(window.width - size.width) / 2, (window.height - size.height) / 2});
    parent.addChild(panel);
    return panel;
}

void ViewRecipe::onRelease(stage::Widget* button, std::function<void()> handler)
{
    if (!button)
        return;
    CSoundManager::instance()->preloadEffectWithKey(std::string(PressSound));
    button->setClickListener([handler = std::move(handler)](stage::Widget&) {
        CSoundManager::instance()->playEffectWithKey(std::string(PressSound), false);
        if (handler)
            handler();
    });
}

void ViewRecipe::setText(stage::Label* label, std::string_view key)
{
    if (label)
        label->setText(text(key));
}

std::string ViewRecipe::text(std::string_view key)
{
    return CLanguageTemplate::instance()->getValue(std::string(key));
}

stage::Size ViewRecipe::captionBox(const stage::Node& button)
{
    const stage::Size size = button.contentSize();
    return {std::max(size.width * std::abs(button.scaleX()) - 2 * CaptionMargin, 0.0f),
            size.height * std::abs(button.scaleY())};
}

void ViewRecipe::popIn(stage::Node& panel)
{
    // It grows about its centre: the position moves with the scale, along the same easing, so that the centre stays.
    const float scale = panel.scale();
    const stage::Vec2 at = panel.position();
    const stage::Size size = panel.contentSize();
    const stage::Vec2 centreShift{size.width * scale * (1 - PopInFrom) / 2, size.height * scale * (1 - PopInFrom) / 2};
    const stage::Vec2 anchor = panel.anchorPoint();
    const stage::Vec2 offset{centreShift.x * (1 - 2 * anchor.x), centreShift.y * (1 - 2 * anchor.y)};
    panel.setScale(scale * PopInFrom);
    panel.setPosition(at + offset);
    panel.setOpacity(0);
    panel.runAction(stage::spawn({stage::eased(stage::Easing::BackOut, stage::scaleTo(PopInSeconds, scale)),
                                  stage::eased(stage::Easing::BackOut, stage::moveTo(PopInSeconds, at)),
                                  stage::fadeTo(PopInSeconds * 0.6f, 255)}));
}
