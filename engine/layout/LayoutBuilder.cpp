/*
 * Turns a layout file into a tree of widgets with their animations. loadLayout reads the plan, and
 * build makes the widgets from it depth first, noting which are exempt from mirroring and which
 * are to be flipped. For a right-to-left language the finished tree is then mirrored in place. The
 * animations come last, because their tracks find widgets by name in the complete tree and take
 * their base positions from it after mirroring.
 */
#include "layout/LayoutReader.h"
#include "layout/LayoutTrack.h"

#include "stage/Button.h"
#include "stage/CheckBox.h"
#include "stage/Label.h"
#include "stage/Layout.h"
#include "stage/Panel.h"
#include "stage/ScrollView.h"
#include "stage/Slider.h"
#include "stage/Text.h"
#include "stage/TextField.h"

#include <cmath>
#include <functional>
#include <map>
#include <unordered_set>

namespace stage
{
namespace
{

using layout::WidgetPlan;

Vec2 pair(const Json::Value& value)
{
    return {value[0].asFloat(), value[1].asFloat()};
}

Color4 color4(const Json::Value& value)
{
    // A colour that cannot be parsed becomes opaque white.
    const auto c = layout::parseColor(value.asString()).value_or(std::array<std::uint8_t, 4>{255, 255, 255, 255});
    return {c[0], c[1], c[2], c[3]};
}

Color3 color3(const Json::Value& value)
{
    const Color4 c = color4(value);
    return {c.r, c.g, c.b};
}

Ref<Widget> make(std::string_view kind)
{
    static const std::map<std::string_view, std::function<Ref<Widget>()>> makers = {
        {"panel", makeRef<Panel>},           {"image", makeRef<ImageView>},       {"button", makeRef<Button>},
        {"checkBox", makeRef<CheckBox>},     {"label", makeRef<Label>},           {"bitmapLabel", makeRef<BitmapLabel>},
        {"digitLabel", makeRef<DigitLabel>}, {"textArea", makeRef<TextArea>},     {"textField", makeRef<TextField>},
        {"slider", makeRef<Slider>},         {"loadingBar", makeRef<LoadingBar>}, {"scrollView", makeRef<ScrollView>},
        {"listView", makeRef<ListView>},     {"pageView", makeRef<PageView>},
    };
    const auto maker = makers.find(kind);
    // An unknown kind becomes a plain panel, so its children still have a parent and the rest of
    // the layout loads.
    return maker == makers.end() ? makeRef<Panel>() : maker->second();
}

// Starts from the style passed in and changes just the fields that are present, so whatever a
// layout leaves out keeps the widget's own default.
text::Style textStyle(const Json::Value& fields, text::Style style)
{
    const auto number = [&](const char* name, float& into) {
        if (fields.isMember(name))
            into = fields[name].asFloat();
    };
    const auto flag = [&](const char* name, bool& into) {
        if (fields.isMember(name))
            into = fields[name].asBool();
    };
    number("fontSize", style.size);
    number("minFontSize", style.minimumSize);
    number("spacing", style.spacing);
    flag("wrap", style.wrap);
    flag("ellipsis", style.ellipsis);
    flag("tabular", style.tabular);
    if (fields.isMember("weight"))
        style.weight = fields["weight"].asInt();
    if (fields.isMember("color"))
    {
        const Color4 c = color4(fields["color"]);
        style.color = {c.r, c.g, c.b, c.a};
    }
    if (fields.isMember("align"))
    {
        const std::string align = fields["align"].asString();
        // Any word other than left or right centres the text.
        style.align = align == "left" ? text::Align::Left : align == "right" ? text::Align::Right : text::Align::Center;
    }
    if (fields.isMember("verticalAlign"))
    {
        const std::string align = fields["verticalAlign"].asString();
        style.verticalAlign = align == "top"      ? text::VerticalAlign::Top
                              : align == "bottom" ? text::VerticalAlign::Bottom
                                                  : text::VerticalAlign::Center;
    }
    // Has three outcomes: true gives the default shadow, false removes one that the style had, and
    // a missing field leaves the style as it was.
    if (fields.isMember("shadow"))
        style.shadow = fields["shadow"].asBool() ? std::optional(text::Shadow{}) : std::nullopt;
    return style;
}

/// The fields of a label: its style, its box and its text, which a key gives from the language table.
void dress(Label& label, const Json::Value& fields)
{
    label.setStyle(textStyle(fields, label.style()));
    if (fields.isMember("size"))
        label.setBox(Size{fields["size"][0].asFloat(), fields["size"][1].asFloat()});
    // The key wins where a layout gives both, so the plain text is used just for labels without
    // one.
    if (fields.isMember("key"))
        label.setKey(fields["key"].asString());
    else if (fields.isMember("text"))
        label.setText(fields["text"].asString());
}

/// Placement and state, which every kind shares.
void place(Widget& widget, const Json::Value& fields)
{
    if (fields.isMember("name"))
        widget.setName(fields["name"].asString());
    if (fields.isMember("tag"))
        widget.setTag(fields["tag"].asInt());
    // Labels are left out here and at the colour below: dress has already used their size as the
    // text box and their colour in the text style.
    if (fields.isMember("size") && !dynamic_cast<Label*>(&widget))
        widget.setContentSize({fields["size"][0].asFloat(), fields["size"][1].asFloat()});
    if (fields.isMember("anchor"))
        widget.setAnchorPoint(pair(fields["anchor"]));
    if (fields.isMember("at"))
        widget.setPosition(pair(fields["at"]));
    if (fields.isMember("scale"))
    {
        const Json::Value& scale = fields["scale"];
        // A pair scales the axes separately; a single number scales both alike.
        if (scale.isArray())
            widget.setScale(scale[0].asFloat(), scale[1].asFloat());
        else
            widget.setScale(scale.asFloat());
    }
    if (fields.isMember("rotation"))
        widget.setRotation(fields["rotation"].asFloat());
    if (fields.isMember("color") && !dynamic_cast<Label*>(&widget))
        widget.setColor(color3(fields["color"]));
    if (fields.isMember("opacity"))
        widget.setOpacity(static_cast<std::uint8_t>(fields["opacity"].asFloat() + 0.5f));
    if (fields.isMember("visible"))
        widget.setVisible(fields["visible"].asBool());
    if (fields.isMember("enabled"))
        widget.setEnabled(fields["enabled"].asBool());
    if (fields.isMember("touchable"))
        widget.setTouchable(fields["touchable"].asBool());
}

std::string text(const Json::Value& fields, const char* name)
{
    return fields.get(name, "").asString();
}

/// What each kind has of its own.
void dressKind(Widget& widget, const Json::Value& fields)
{
    if (auto* button = dynamic_cast<Button*>(&widget))
    {
        button->setPictures(text(fields, "picture"), text(fields, "pressed"), text(fields, "disabled"));
        // A button may carry its text or key directly or inside a caption object. The direct ones
        // are copied over the caption's, so they win, and a caption is dressed even when there is
        // no caption object.
        if (fields.isMember("caption") || fields.isMember("text") || fields.isMember("key"))
        {
            // A copy, since the plan is read-only and the button's own text and key are merged in.
            Json::Value caption = fields.get("caption", Json::objectValue);
            for (const char* name : {"text", "key"})
                if (fields.isMember(name))
                    caption[name] = fields[name];
            dress(*button->caption(), caption);
            place(*button->caption(), caption);
        }
    }
    else if (auto* box = dynamic_cast<CheckBox*>(&widget))
    {
        box->setPictures(text(fields, "picture"), text(fields, "checked"));
        box->setSelected(fields.get("selected", false).asBool());
    }
    else if (auto* label = dynamic_cast<Label*>(&widget))
    {
        dress(*label, fields);
        if (auto* field = dynamic_cast<TextField*>(label))
        {
            if (fields.isMember("placeholderColor"))
                field->setPlaceholderColor(color3(fields["placeholderColor"]));
            if (fields.isMember("placeholder"))
                field->setPlaceholderKey(fields["placeholder"].asString());
            if (fields.isMember("maxLength"))
                field->setMaxLength(fields["maxLength"].asInt());
        }
    }
    else if (auto* bar = dynamic_cast<LoadingBar*>(&widget))
    {
        bar->setPictures(text(fields, "picture"), text(fields, "bar"));
        bar->setPercent(fields.get("percent", 0).asFloat());
        // A slider is also a loading bar, so it gets the bar's pictures and percentage above
        // before its own knob and direction.
        if (auto* slider = dynamic_cast<Slider*>(bar))
        {
            slider->setKnob(text(fields, "knob"));
            slider->setVertical(fields.get("vertical", false).asBool());
        }
    }
    else if (fields.isMember("picture"))
        widget.setPicture(fields["picture"].asString());

    // Stands outside the chain above, so a panel can have a picture as well as a fill and
    // clipping.
    if (auto* panel = dynamic_cast<Panel*>(&widget))
    {
        if (fields.isMember("fill"))
            panel->setFill(color4(fields["fill"]));
        // Views clip unless told not to; panels only when told to.
        if (fields.isMember("clip"))
            panel->setClip(fields["clip"].asBool());
    }
    if (auto* view = dynamic_cast<ScrollView*>(&widget))
        view->setHorizontal(fields.get("horizontal", false).asBool());
}

/// The widgets that keep their places in a mirrored layout, with all below them, and those that are turned over in
/// it, as an arrow that points the way back is.
struct Mirroring
{
    // Holds the marked widgets alone, not those below them. The pointers serve as identities and
    // are good while loadLayout holds the tree.
    std::unordered_set<const Node*> unmirrored, flipped;
};

Ref<Widget> build(const WidgetPlan& plan, Mirroring& mirroring)
{
    const Json::Value& fields = plan.fields;
    Ref<Widget> widget = make(plan.kind());
    if (!fields.get("mirror", true).asBool())
        mirroring.unmirrored.insert(widget.get());
    if (fields.get("flip", false).asBool())
        mirroring.flipped.insert(widget.get());
    // The kind's own fields come first and the placement second, so a size given in the layout is
    // set after the pictures are.
    dressKind(*widget, fields);
    place(*widget, fields);
    // Set once place has given the view its own size.
    if (auto* view = dynamic_cast<ScrollView*>(widget.get()); view && fields.isMember("innerSize"))
        view->setInnerSize({fields["innerSize"][0].asFloat(), fields["innerSize"][1].asFloat()});
    if (auto* list = dynamic_cast<ListView*>(widget.get()); list && fields.isMember("gap"))
        list->setGap(fields["gap"].asFloat());

    for (const WidgetPlan& childPlan : plan.children)
    {
        // The child is complete with everything below it before it joins its parent.
        const Ref<Widget> child = build(childPlan, mirroring);
        const int z = childPlan.fields.get("z", 0).asInt();
        // Lists and pages are asked for before scroll views. They take children through their own
        // calls and in the order of the plan, so a child's z has no effect there.
        if (auto* list = dynamic_cast<ListView*>(widget.get()))
            list->pushBackItem(child);
        else if (auto* pages = dynamic_cast<PageView*>(widget.get()))
            pages->addPage(child);
        else if (auto* view = dynamic_cast<ScrollView*>(widget.get()))
            view->inner()->addChild(child, z);
        else
            widget->addChild(child, z);
    }
    return widget;
}

/// Where a child's anchor goes for its box to lie as far from its parent's right edge as it lay from the left one.
float mirroredX(const Node* parent, const Node& child, float x)
{
    // The box's left edge lies at origin + x - anchor * own, and it must move to the parent's
    // width minus that edge minus own. Solving for the new x gives the return value. In a parent
    // 100 wide, a box 20 wide with anchor 0 at x 10 spans 10 to 30; it moves to 100 - 10 - 20 = 70
    // and spans 70 to 90.
    const float width = parent ? parent->contentSize().width : 0;
    // Not zero where the parent measures its children from its anchor point. With that anchor in
    // the middle, a centred child at x goes to -x.
    const float origin = parent && parent->childrenFromAnchor() ? parent->anchorPoint().x * width : 0;
    // A flipped widget has a negative scale by the time its tracks are mirrored, but its width
    // must still count as positive.
    const float own = child.contentSize().width * std::abs(child.scaleX());
    const float anchor = child.ignoresAnchorForPosition() ? 0 : child.anchorPoint().x;
    return width - 2 * origin - x + (2 * anchor - 1) * own;
}

float mirroredX(const Node& widget, float x)
{
    return mirroredX(widget.parent(), widget, x);
}

// Looks at the node and all its ancestors, because a mark on a widget holds for everything below
// it. mirror gets the same effect by not descending past a marked node.
bool keepsItsPlace(const Node& node, const Mirroring& mirroring)
{
    for (const Node* up = &node; up; up = up->parent())
        if (mirroring.unmirrored.contains(up))
            return true;
    return false;
}

text::Align mirrored(text::Align align)
{
    using text::Align;
    // Centred text stays centred.
    return align == Align::Left ? Align::Right : align == Align::Right ? Align::Left : align;
}

/// A layout for a language written from the right reads from the right: every widget's box moves to the other side
/// of its parent, texts align to the other edge and bars fill from the right. Only the pictures marked to flip are
/// turned over, and the items of lists and pages keep the places that their view gives them.
void mirror(Node& node, const Mirroring& mirroring)
{
    if (mirroring.unmirrored.contains(&node))
        return;
    if (mirroring.flipped.contains(&node))
        node.setScale(-node.scaleX(), node.scaleY());
    // Such a view sets the places of its items itself, so moving them here would work against it.
    const bool placesItsChildren = dynamic_cast<ListView*>(&node) || dynamic_cast<PageView*>(&node);
    if (auto* label = dynamic_cast<Label*>(&node))
    {
        text::Style style = label->style();
        style.align = mirrored(style.align);
        label->setStyle(style);
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(&node))
        bar->setFromRight(true);
    for (const Ref<Node>& child : node.children())
    {
        const bool widget = dynamic_cast<Widget*>(child.get());
        // The parent moves its child, so the root itself stays where it is. Nodes that are not
        // widgets keep their places too, but are still searched for widgets further down.
        if (widget && !mirroring.unmirrored.contains(child.get()))
            child->setPosition({mirroredX(*child, child->position().x), child->position().y});
        // In a list or page view, a child that is no widget is taken as the holder of the items.
        // The items are not moved, but their contents are mirrored.
        if (widget || !placesItsChildren)
            mirror(*child, mirroring);
        else
            for (const Ref<Node>& item : child->children())
                mirror(*item, mirroring);
    }
}

/// The widgets that a track's name stands for: the one of that name, or for a name with {n} each numbered copy.
std::vector<Widget*> tracked(Widget& root, const std::string& name)
{
    // The root is compared separately, so that a track can also name the root itself.
    const auto named = [&](const std::string& wanted) -> Widget* {
        return root.name() == wanted ? &root : dynamic_cast<Widget*>(root.findByName(wanted));
    };
    if (name.find("{n}") == std::string::npos)
    {
        Widget* widget = named(name);
        return widget ? std::vector{widget} : std::vector<Widget*>{};
    }
    std::vector<Widget*> copies;
    // Counts from 1 and stops at the first number missing: with star1, star2 and star4, the name
    // star{n} gives the first two. A name that matches nothing gives an empty list, and its tracks
    // are left out.
    for (int n = 1;; ++n)
    {
        std::string copy = name;
        copy.replace(copy.find("{n}"), 3, std::to_string(n));
        Widget* widget = named(copy);
        if (!widget)
            return copies;
        copies.push_back(widget);
    }
}

LayoutAnimation::Track::Field trackField(std::string_view name)
{
    using Field = LayoutAnimation::Track::Field;
    static const std::map<std::string_view, Field> fields = {
        {"at", Field::At},           {"offset", Field::Offset},
        {"scale", Field::Scale},     {"rotation", Field::Rotation},
        {"opacity", Field::Opacity}, {"color", Field::Color},
        {"visible", Field::Visible}, {"picture", Field::Picture},
    };
    // Throws for a name not in the table, so a track's fields must be among these or "stagger",
    // which the caller skips.
    return fields.at(name);
}

// A frame is an array of a time, a value and, if there is a third entry, the name of an easing.
LayoutAnimation::Track::Key key(const Json::Value& frame, LayoutAnimation::Track::Field field)
{
    using Field = LayoutAnimation::Track::Field;
    LayoutAnimation::Track::Key key;
    key.time = frame[0].asFloat();
    const Json::Value& value = frame[1];
    if (field == Field::Color)
    {
        const Color4 c = color4(value);
        // Alpha is dropped, as a colour track sets three channels; opacity has a track of its own.
        key.value = {float(c.r), float(c.g), float(c.b)};
    }
    else if (field == Field::Picture)
        key.picture = value.asString();
    else if (field == Field::Visible)
        key.value[0] = value.asBool() ? 1 : 0;
    else if (value.isArray())
        key.value = {value[0].asFloat(), value[1].asFloat(), 0};
    else
        key.value = {value.asFloat(), value.asFloat(), 0};
    // An easing name that is not known falls back to linear; without a third entry the key keeps
    // its default.
    if (frame.size() == 3)
        key.easing = easingNamed(frame[2].asString()).value_or(Easing::Linear);
    return key;
}

/// A mirrored layout's tracks move along the mirrored way.
void mirror(LayoutAnimation::Track& track, const Widget& widget)
{
    using Field = LayoutAnimation::Track::Field;
    // Offsets are relative, so a change of sign is enough; absolute places go through the same
    // formula as the widgets. The other fields do not depend on the direction of reading.
    for (LayoutAnimation::Track::Key& key : track.keys)
        if (track.field == Field::Offset)
            key.value[0] = -key.value[0];
        else if (track.field == Field::At)
            key.value[0] = mirroredX(widget, key.value[0]);
}

void addAnimations(Widget& root, const Json::Value& animations, const Mirroring* mirroring)
{
    for (const auto& name : animations.getMemberNames())
    {
        const Json::Value& animation = animations[name];
        std::vector<LayoutAnimation::Track> tracks;
        const Json::Value& all = animation["tracks"];
        for (const auto& widgetName : all.getMemberNames())
        {
            const Json::Value& fields = all[widgetName];
            const float stagger = fields.get("stagger", 0).asFloat();
            const std::vector<Widget*> widgets = tracked(root, widgetName);
            for (const auto& field : fields.getMemberNames())
            {
                // It sits among the fields of the widget but is a setting for all its tracks, not
                // a track.
                if (field == "stagger")
                    continue;
                for (std::size_t copy = 0; copy < widgets.size(); ++copy)
                {
                    LayoutAnimation::Track track;
                    track.widget = widgets[copy];
                    track.field = trackField(field);
                    // Numbered copies start one after another: with a stagger of 0.1, the third
                    // copy has index 2 and starts after 0.2 s.
                    track.delay = stagger * static_cast<float>(copy);
                    // Offset tracks add to this place, which is the mirrored one in a mirrored
                    // layout.
                    track.base = widgets[copy]->position();
                    for (const Json::Value& frame : fields[field])
                        track.keys.push_back(key(frame, track.field));
                    // A widget that kept its place must also keep its direction of movement, so
                    // its tracks stay as written.
                    if (mirroring && !keepsItsPlace(*widgets[copy], *mirroring))
                        mirror(track, *widgets[copy]);
                    tracks.push_back(std::move(track));
                }
            }
        }
        root.addAnimation(
            std::make_unique<LayoutAnimation>(root, name, std::move(tracks), animation.get("loop", false).asBool()));
    }
}

}

// For places worked out in code rather than read from a layout. The parent is passed separately,
// so the child need not have been added to it yet.
Vec2 readingPlace(const Node& parent, const Node& child, Vec2 at)
{
    return text::rightToLeft() ? Vec2{mirroredX(&parent, child, at.x), at.y} : at;
}

// The same for a distance between neighbours: 40 becomes -40 when reading from the right.
float readingStep(float step)
{
    return text::rightToLeft() ? -step : step;
}

// Gives null when the layout cannot be read.
Widget* loadLayout(std::string_view path)
{
    const auto plan = layout::readLayout(files::Path(path));
    if (!plan)
        return nullptr;
    Mirroring mirroring;
    const Ref<Widget> root = build(plan->root, mirroring);
    root->setLayoutFile(std::string(path));
    // Asked once, so that the tree and its tracks agree on the direction.
    const bool mirrored = text::rightToLeft();
    if (mirrored)
        mirror(*root, mirroring);
    addAnimations(*root, plan->animations, mirrored ? &mirroring : nullptr);
    // Keeps the root alive after the local reference goes; a caller that wants to keep it must
    // take a reference or add it to a parent.
    autorelease(root.get());
    return root;
}

}
