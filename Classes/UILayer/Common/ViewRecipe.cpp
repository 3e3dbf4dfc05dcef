/*
 * Builds the common parts of a view out of small steps: a catcher under the widgets, a widget
 * layer, a layout placed on it. addModal() and addWindowLayer() join these for a view over the
 * screen and one that fills it, both at the view's own touch priority, with z order deciding what
 * lies above. The builders hand back plain pointers to nodes that their parent owns, and null for
 * a layout that cannot be loaded. The rest wires buttons, looks up texts by language key, places
 * lists and tabs, and animates a panel.
 */
#include "UILayer/Common/ViewRecipe.h"

#include "Core/LanguageTemplate.h"
#include "Core/SoundManager.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layer.h>
#include <stage/Layout.h>
#include <stage/Menu.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>

#include <algorithm>
#include <cmath>

namespace
{

constexpr float PopInSeconds = 0.22f;
constexpr float PopInFrom = 0.86f;
constexpr float CaptionMargin = 12;
/// Dark enough that the panel stands out, light enough that the screen behind still tells where the player is.
constexpr stage::Color4 ShadeColor{0, 0, 0, 170};
constexpr std::string_view TabPicture = "ui/common/friend_type_btn.png";
constexpr std::string_view TabMarkPicture = "ui/common/friend_type_btn_select.png";
constexpr float TabScale = 0.5f;
constexpr float TabGap = 10;
constexpr int TabZ = 2, TabMarkZ = 3, TabCaptionZ = 4;
/// A modal view's own layers; what is stacked on the view goes above them.
constexpr int ModalCatcherZ = 1000, ModalWidgetsZ = 2000;
/// A full-window view's own layers, low, so that the panels it opens over itself may go between or above them.
constexpr int WindowCatcherZ = 0, WindowWidgetsZ = 2;

}

std::string ViewRecipe::layoutPath(std::string_view name)
{
    // A name that brings its own extension is a file of its own kind; the others are the editor's exports.
    const bool named = name.ends_with(".json");
    // "messageTop_1" becomes "ui/messageTop_1.ExportJson", while a name ending in ".json" only
    // gets the root in front. The test heeds case, so a name must not bring ".ExportJson" itself,
    // or it would get it twice.
    return stage::format("%s%s", ThemeRoot, std::string(name) + (named ? "" : ".ExportJson"));
}

stage::Menu* ViewRecipe::addTapCatcher(stage::Node& view, int priority, int z, std::function<void()> action,
                                       stage::Node* image)
{
    if (!image)
        image = stage::create<stage::Node>();
    image->setContentSize(stage::Director::instance().windowSize());
    stage::MenuItem::Activated activated;
    // An empty action stays an empty callback: wrapped in the lambda, it would throw when a tap
    // called it.
    if (action)
        activated = [action = std::move(action)](stage::MenuItem&) { action(); };
    auto* item = stage::create<stage::MenuItem>(image, std::move(activated));
    item->setName(CatcherName);
    auto* menu = stage::create<stage::Menu>(priority);
    menu->addChild(item);
    view.addChild(menu, z);
    return menu;
}

stage::Node* ViewRecipe::shade()
{
    return stage::create<stage::ColorLayer>(ShadeColor, stage::Director::instance().windowSize());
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

stage::Widget* ViewRecipe::addLayout(stage::Node& parent, std::string_view name)
{
    stage::Widget* layout = stage::loadLayout(layoutPath(name));
    if (!layout)
        return nullptr;
    layout->setAnchorPoint({0, 0});
    layout->setPosition({0, 0});
    parent.addChild(layout);
    return layout;
}

stage::Widget* ViewRecipe::addRowLayout(stage::Node& row, std::string_view name)
{
    stage::Widget* layout = addLayout(row, name);
    if (layout)
        row.setContentSize(layout->contentSize());
    return layout;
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

// The catcher and the widget layer are made even when the layout is missing, so callers must test
// the panel. The frame goes in before the panel to lie under it. The mask copies the panel's box,
// so it is set last, once the panel has its place.
ViewRecipe::Modal ViewRecipe::addModal(stage::WidgetLayer& view, std::string_view layout, std::function<void()> action,
                                       stage::Node* image, std::string_view frame, Place place)
{
    Modal modal;
    modal.catcher = addTapCatcher(view, view.touchPriority(), ModalCatcherZ, std::move(action), image);
    modal.widgets = addWidgetLayer(view, ModalWidgetsZ, view.touchPriority());
    if (!frame.empty())
        addCentredLayout(*modal.widgets, frame);
    modal.panel = place == Place::Centre ? addCentredLayout(*modal.widgets, layout) : addLayout(*modal.widgets, layout);
    if (modal.panel)
    {
        if (place == Place::LineStart)
            modal.panel->setPosition(stage::readingPlace(*modal.widgets, *modal.panel, {0, 0}));
        modal.panel->setTouchable(true);
        maskOver(*modal.catcher, *modal.panel);
    }
    return modal;
}

stage::WidgetLayer* ViewRecipe::addWindowLayer(stage::WidgetLayer& view)
{
    addTapCatcher(view, view.touchPriority(), WindowCatcherZ, {});
    stage::WidgetLayer* layer = addWidgetLayer(view, WindowWidgetsZ, view.touchPriority());
    addBackdrop(*layer);
    return layer;
}

void ViewRecipe::addBackdrop(stage::Node& parent)
{
    const stage::Size window = stage::Director::instance().windowSize();
    auto* backdrop = stage::create<stage::ImageView>();
    backdrop->setContentSize(window);
    backdrop->setPicture(BackdropPicture);
    backdrop->setAnchorPoint({0.5f, 0.5f});
    backdrop->setPosition({window.width / 2, window.height / 2});
    parent.addChild(backdrop);
}

// Takes the position as the box's lower left corner and the size unscaled, so it fits a panel
// anchored at {0, 0} at scale 1, in a parent that lies at the window's origin.
void ViewRecipe::maskOver(stage::Menu& catcher, const stage::Node& panel)
{
    maskOver(catcher, {panel.position(), panel.contentSize()});
}

void ViewRecipe::maskOver(stage::Menu& catcher, const stage::Rect& box)
{
    catcher.setMaskEnabled(true);
    catcher.setMaskOrigin(box.origin);
    catcher.setMaskSize(box.size);
}

// The sound is loaded here so that the first press finds it ready. An empty handler is allowed and
// leaves a button that only plays the sound.
void ViewRecipe::onRelease(stage::Widget* button, std::function<void()> handler, bool sound)
{
    if (!button)
        return;
    if (sound)
        CSoundManager::instance()->preloadEffectWithKey(std::string(PressSound));
    button->setClickListener([handler = std::move(handler), sound](stage::Widget&) {
        if (sound)
            CSoundManager::instance()->playEffectWithKey(std::string(PressSound), false);
        if (handler)
            handler();
    });
}

void ViewRecipe::hideAll(stage::Widget& root, std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        if (auto* widget = root.find<stage::Widget>(name))
        {
            widget->setVisible(false);
            widget->setTouchable(false);
        }
}

void ViewRecipe::setLabel(stage::Widget& root, std::string_view name, const std::string& text)
{
    if (auto* label = root.find<stage::Label>(name))
        label->setText(text);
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

// The scale counts without its sign, so a mirrored button gets the same box. A button 200 by 80 at
// scale 0.5 gives 100 - 24 = 76 by 40; one narrower on the screen than the two margins gives width
// 0 rather than a negative one.
stage::Size ViewRecipe::captionBox(const stage::Node& button)
{
    const stage::Size size = button.contentSize();
    return {std::max(size.width * std::abs(button.scaleX()) - 2 * CaptionMargin, 0.0f),
            size.height * std::abs(button.scaleY())};
}

void ViewRecipe::fillList(stage::ScrollView& list, std::span<stage::Node* const> rows, const ListRows& placing)
{
    // Zero columns count as one, which keeps the divisions below valid. The line count rounds up:
    // 5 rows in 2 columns make (5 + 1) / 2 = 3 lines.
    const std::size_t columns = std::max<std::size_t>(placing.columns, 1);
    const auto lines = static_cast<float>((rows.size() + columns - 1) / columns);
    const stage::Size view = list.contentSize();
    // At least the list's own height, so that a few rows start at the top and not at the bottom.
    const float height = std::max(std::trunc(lines * placing.extent), std::trunc(view.height));
    const float width =
        std::max({static_cast<float>(columns) * placing.columnWidth, placing.width, std::trunc(view.width)});
    list.setInnerSize({width, height});
    for (std::size_t k = 0; k < rows.size(); ++k)
    {
        stage::Node& row = *rows[k];
        row.setAnchorPoint({0, 0});
        // y runs upwards, so rows are measured down from the top. With height 300, top 0 and step
        // 100, k = 3 in a two-column list lies in the second column at 300 - 2 * 100 = 100.
        row.setPosition(
            stage::readingPlace(*list.inner(), row,
                                {placing.left + static_cast<float>(k % columns) * placing.columnWidth,
                                 height - placing.top - static_cast<float>(k / columns + 1) * placing.step}));
        list.inner()->addChild(&row);
    }
    list.scrollToTop();
}

// The scale and position found here are where the animation ends, so call it on a panel at rest in
// its final place.
void ViewRecipe::popIn(stage::Node& panel)
{
    // It grows about its centre: the position moves with the scale, along the same easing, so that the centre stays.
    const float scale = panel.scale();
    const stage::Vec2 at = panel.position();
    const stage::Size size = panel.contentSize();
    // A panel of 400 by 300 at scale 1 shrinks to 0.86, which moves its centre by 28 and 21.
    // Anchored at {0, 0} it starts that much further right and up; anchored at its centre the
    // factor is 0 and the position stays.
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

ViewRecipe::TabRow ViewRecipe::addTabRow(stage::Node& parent, const stage::Node& place, stage::Vec2 first,
                                         std::size_t count, float fontSize)
{
    TabRow row;
    // With a place 150 wide at scale 1, the step is 160 in size, and readingStep() fits it to the
    // reading direction.
    const float step = stage::readingStep(place.contentSize().width * place.scaleX() + TabGap);
    stage::Vec2 at = first;
    for (std::size_t i = 0; i < count; ++i, at.x += step)
    {
        auto* tab = stage::create<stage::Button>();
        tab->setPictures(TabPicture, TabPicture);
        tab->setScale(TabScale);
        tab->setPosition(at);
        parent.addChild(tab, TabZ);
        row.tabs.push_back(tab);
        auto* caption = stage::create<stage::Label>();
        caption->setFontSize(fontSize);
        // Reads the tab's scale, so it must follow setScale().
        caption->setBox(captionBox(*tab));
        caption->setPosition(at);
        parent.addChild(caption, TabCaptionZ);
        row.captions.push_back(caption);
    }
    row.mark = stage::create<stage::ImageView>();
    row.mark->setPicture(TabMarkPicture);
    row.mark->setScale(TabScale);
    row.mark->setPosition(first);
    // Between the tabs and the captions, so that the mark covers the first tab but not its text.
    // With a count of 0 the mark is still made.
    parent.addChild(row.mark, TabMarkZ);
    return row;
}
