// The steps that every view, dialog and panel builds itself with, said once: its creation, the tap catcher under its
// widgets, the widget layer, its layout centred on the design or at a corner, these together for a view over the
// screen or one that covers the window, buttons with the press sound, fixed texts by language key, tab rows, lists,
// and the pop-in of a dialog's panel.
#pragma once

#include <stage/Widget.h>
#include <stage/WidgetLayer.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stage
{
class Button;
class ImageView;
class Label;
class Menu;
class ScrollView;
}

class ViewRecipe
{
public:
    /// Where every layout and picture of the game's look lies.
    static constexpr std::string_view ThemeRoot = "ui/";

    /// A new node, autoreleased, so that what it is added to becomes its owner, once its initialisation (a member
    /// that tells whether it worked) has run; null if that failed.
    template <class T, class Init, class... Args>
    static T* create(Init init, Args&&... args)
    {
        const stage::Ref<T> node = stage::makeRef<T>();
        if (!std::invoke(init, node.get(), std::forward<Args>(args)...))
            return nullptr;
        stage::autorelease(node.get());
        return node.get();
    }

    /// The theme root, the layout's name and ".ExportJson", unless the name ends in ".json" already.
    static std::string layoutPath(std::string_view name);

    /// The name of every tap catcher, for finding it on the screen.
    static constexpr std::string_view CatcherName = "tapCatcher";

    /// A full-screen, invisible menu item in a menu at the view's own touch priority, below the widget layer's z
    /// order. It takes every tap that the widgets above it leave, so that nothing under the view reacts; a tap that
    /// ends outside the menu's mask runs the action, if there is one. The image, if given, is what it shows.
    static stage::Menu* addTapCatcher(stage::Node& view, int priority, int z, std::function<void()> action,
                                      stage::Node* image = nullptr);
    /// The dark veil of the window's size that a modal view lays over what lies behind it, as its catcher's image.
    static stage::Node* shade();
    /// A touch-enabled layer of the window's size at the origin, for the view's widgets.
    static stage::WidgetLayer* addWidgetLayer(stage::Node& view, int z, int priority);
    /// The layout anchored at its lower left corner on the parent's; null if it is missing.
    static stage::Widget* addLayout(stage::Node& parent, std::string_view name);
    /// The layout as a row's content, at the row's lower left corner, the row taking its size; null if it is missing.
    static stage::Widget* addRowLayout(stage::Node& row, std::string_view name);
    /// The layout's root panel, anchored at its lower left corner and centred in the window; null if it is missing.
    static stage::Widget* addCentredLayout(stage::Node& parent, std::string_view name);
    /// What a view that stands over the screen is built on, bottom up.
    struct Modal
    {
        stage::Menu* catcher = nullptr;
        stage::WidgetLayer* widgets = nullptr;
        /// Null if the layout is missing.
        stage::Widget* panel = nullptr;
    };
    /// Where a modal view's layout lies in the window.
    enum class Place
    {
        Centre,
        /// At the lower corner where a line starts: the left one, or the right one in a language written from the
        /// right.
        LineStart,
    };
    /// The view's tap catcher, showing the image if one is given, with the widget layer above it and the layout
    /// placed on that, over the frame's layout if one is named; the panel takes the taps on itself, so that the
    /// action runs only for a tap beside it.
    static Modal addModal(stage::WidgetLayer& view, std::string_view layout, std::function<void()> action,
                          stage::Node* image = nullptr, std::string_view frame = {}, Place place = Place::Centre);
    /// The widget layer of a view that covers the window, on the backdrop, over a catcher that takes every tap its
    /// widgets leave; what the view lays over them goes at an order above 2.
    static stage::WidgetLayer* addWindowLayer(stage::WidgetLayer& view);
    /// The picture that full-window screens stand on; a path of its own, not under the theme root.
    static constexpr std::string_view BackdropPicture = "ui/common/bj.jpg";
    /// The backdrop, anchored at its centre in the middle of the window and sized to it, below what comes later.
    static void addBackdrop(stage::Node& parent);

    /// What a button plays as it is released.
    static constexpr std::string_view PressSound = "audio_button";
    /// A button's release plays the press sound, unless told not to, and runs the handler.
    static void onRelease(stage::Widget* button, std::function<void()> handler, bool sound = true);

    /// Lets the catcher take the taps on the panel too, and run its action only for those beside it.
    static void maskOver(stage::Menu& catcher, const stage::Node& panel);
    /// The same for a box on the screen that no one node covers.
    static void maskOver(stage::Menu& catcher, const stage::Rect& box);

    /// Hides the named widgets that the layout has, and keeps touches off them.
    static void hideAll(stage::Widget& root, std::initializer_list<std::string_view> names);

    /// The named label's text, if the layout has such a label.
    static void setLabel(stage::Widget& root, std::string_view name, const std::string& text);
    /// A fixed text in the current language; a missing key shows the empty text.
    static void setText(stage::Label* label, std::string_view key);
    static std::string text(std::string_view key);

    /// The box of a caption that code lays over a button: the button's size on the screen, less a margin at each end,
    /// so that a long text shrinks to fit it.
    static stage::Size captionBox(const stage::Node& button);

    /// How a list places its rows, top down and left to right.
    struct ListRows
    {
        /// From one row's lower edge to the next one's.
        float step = 0;
        /// Each row's share of the inner panel's height.
        float extent = 0;
        /// Room above the first row, and left of the first column.
        float top = 0;
        float left = 0;
        std::size_t columns = 1;
        float columnWidth = 0;
        /// The inner panel is at least this wide, and at least as wide and tall as the list.
        float width = 0;
    };
    /// Sizes the list's inner panel for the rows, adds them to it in order, each by its lower left corner, and scrolls
    /// to the top.
    static void fillList(stage::ScrollView& list, std::span<stage::Node* const> rows, const ListRows& placing);

    /// A row of tabs that code lays over a layout, and the mark that shows the chosen one.
    struct TabRow
    {
        std::vector<stage::Button*> tabs;
        /// The caption over each tab, in the tabs' order, for the view to give its text.
        std::vector<stage::Label*> captions;
        stage::ImageView* mark = nullptr;
    };
    /// As many tabs as asked, the first at `first` in the parent's space, the next ones a step of the hidden picture's
    /// width and a gap apart in reading order: each the tab picture at half scale under an empty caption of the font
    /// size, and the selection mark over the first.
    static TabRow addTabRow(stage::Node& parent, const stage::Node& place, stage::Vec2 first, std::size_t count,
                            float fontSize);

    /// A dialog's panel grows into place as it opens.
    static void popIn(stage::Node& panel);
};
