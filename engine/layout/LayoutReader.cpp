/*
 * Turns the JSON of a layout file into a tree of WidgetPlan, checking each field against tables of
 * known names, value types and widget kinds. readLayout hands back a kept plan while the text is
 * unchanged; otherwise a Reader goes through the parsed object, widgets first and animations
 * second, as the animations are checked against the finished tree. For each widget the style is
 * merged in, then the fields are checked, then the children are read and their repeats copied. The
 * style sheet and the kept plans are function statics, which reloadStyles empties together.
 */
#include "layout/LayoutReader.h"

#include "stage/Log.h"

#include "base/JsonFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace stage::layout
{
namespace
{

constexpr std::string_view StylesFile = "ui/styles.json";
// Names at depths 0 to 8 are looked up, so nine styles can build on each other and a tenth adds
// nothing. The limit also ends a chain of styles that leads back to itself.
constexpr int MostNestedStyles = 8;
// Bounds both the count and the columns of a repeat.
constexpr int MostCopies = 1000;

// One bit for each kind, so that a field can hold the kinds it suits as a mask and a single &
// tells whether a widget may have it.
enum Kind : std::uint32_t
{
    Panel = 1 << 0,
    Image = 1 << 1,
    Button = 1 << 2,
    CheckBox = 1 << 3,
    Label = 1 << 4,
    BitmapLabel = 1 << 5,
    DigitLabel = 1 << 6,
    TextArea = 1 << 7,
    TextField = 1 << 8,
    Slider = 1 << 9,
    LoadingBar = 1 << 10,
    ScrollView = 1 << 11,
    ListView = 1 << 12,
    PageView = 1 << 13,

    // The fourteen lowest bits, 16383, which are the kinds above taken together; a further kind
    // needs a larger shift here.
    Any = (1 << 14) - 1,
    Texts = Label | BitmapLabel | DigitLabel | TextArea | TextField,
    Scrolling = ScrollView | ListView,
    PanelLike = Panel | Scrolling | PageView,
    Pictured = PanelLike | Image | Button | CheckBox | Slider | LoadingBar,
    Bars = Slider | LoadingBar,
};

// The groups, such as Bars, have no name here, so a lookup gives exactly one bit.
constexpr std::pair<std::string_view, Kind> KindNames[] = {
    {"panel", Panel},           {"image", Image},           {"button", Button},
    {"checkBox", CheckBox},     {"label", Label},           {"bitmapLabel", BitmapLabel},
    {"digitLabel", DigitLabel}, {"textArea", TextArea},     {"textField", TextField},
    {"slider", Slider},         {"loadingBar", LoadingBar}, {"scrollView", ScrollView},
    {"listView", ListView},     {"pageView", PageView},
};

// What a value must be; typeFault has a case for each. Several share a JSON type and differ in
// their range or their allowed words.
enum class Type
{
    String,
    Picture,
    Integer,
    Count,
    Number,
    Bool,
    Pair,
    NumberOrPair,
    Color,
    Opacity,
    Percent,
    Weight,
    Align,
    VerticalAlign,
    Kind,
    Caption,
    Repeat,
    Children,
};

struct Field
{
    std::string_view name;
    Type type;
    // The kinds that may have the field. For "clip" it is PanelLike, 1 + 2048 + 4096 + 8192 =
    // 14337; a label's bit, 16, is not in it, so a "clip" on a label is reported as unknown.
    std::uint32_t kinds;
};

// A field without a row here is reported and dropped, so a new field needs its row before it can
// reach a plan. Names must stay unique, as fieldNamed stops at the first match.
constexpr Field Fields[] = {
    {"kind", Type::Kind, Any},
    {"style", Type::String, Any},
    {"name", Type::String, Any},
    {"tag", Type::Integer, Any},
    {"at", Type::Pair, Any},
    {"size", Type::Pair, Any},
    {"anchor", Type::Pair, Any},
    {"scale", Type::NumberOrPair, Any},
    {"rotation", Type::Number, Any},
    {"z", Type::Integer, Any},
    {"color", Type::Color, Any},
    {"opacity", Type::Opacity, Any},
    {"visible", Type::Bool, Any},
    {"enabled", Type::Bool, Any},
    {"touchable", Type::Bool, Any},
    {"children", Type::Children, Any},
    {"repeat", Type::Repeat, Any},
    {"mirror", Type::Bool, Any},
    {"flip", Type::Bool, Any},
    {"picture", Type::Picture, Pictured},
    {"fill", Type::Color, PanelLike},
    {"clip", Type::Bool, PanelLike},
    {"pressed", Type::Picture, Button},
    {"disabled", Type::Picture, Button},
    {"caption", Type::Caption, Button},
    {"text", Type::String, Button | Texts},
    {"key", Type::String, Button | Texts},
    {"checked", Type::Picture, CheckBox},
    {"selected", Type::Bool, CheckBox},
    {"fontSize", Type::Number, Texts},
    {"weight", Type::Weight, Texts},
    {"align", Type::Align, Texts},
    {"verticalAlign", Type::VerticalAlign, Texts},
    {"wrap", Type::Bool, Texts},
    {"minFontSize", Type::Number, Texts},
    {"ellipsis", Type::Bool, Texts},
    {"tabular", Type::Bool, Texts},
    {"spacing", Type::Number, Texts},
    {"shadow", Type::Bool, Texts},
    {"placeholder", Type::String, TextField},
    {"placeholderColor", Type::Color, TextField},
    {"maxLength", Type::Count, TextField},
    {"bar", Type::Picture, Bars},
    {"knob", Type::Picture, Slider},
    {"percent", Type::Percent, Bars},
    {"vertical", Type::Bool, Slider},
    {"innerSize", Type::Pair, Scrolling},
    {"horizontal", Type::Bool, Scrolling},
    {"gap", Type::Number, ListView},
};

// What an animation's track may move, and the type of its values.
constexpr std::pair<std::string_view, Type> TrackFields[] = {
    {"at", Type::Pair},         {"offset", Type::Pair}, {"scale", Type::NumberOrPair}, {"rotation", Type::Number},
    {"opacity", Type::Opacity}, {"color", Type::Color}, {"visible", Type::Bool},       {"picture", Type::Picture},
};

// Compared letter for letter, capitals included.
constexpr std::string_view Easings[] = {"linear", "in", "out", "inOut", "expoOut", "backOut", "bounceOut"};

struct StyleSheet
{
    // Both start as empty objects, so that without a usable file each lookup simply finds nothing.
    Json::Value colors{Json::objectValue};
    Json::Value styles{Json::objectValue};
};

// Holds nothing until styleSheet first needs it, and again after reloadStyles.
std::optional<StyleSheet>& loadedStyles()
{
    static std::optional<StyleSheet> sheet;
    return sheet;
}

/// A layout read without a fault, and the text that it was read from.
struct KeptPlan
{
    std::string text;
    std::shared_ptr<const LayoutPlan> plan;
};

/// Rows of a list load the same layout again and again; while its file's text is unchanged, it is not read again.
std::map<std::string, KeptPlan, std::less<>>& keptPlans()
{
    static std::map<std::string, KeptPlan, std::less<>> plans;
    return plans;
}

// The reference holds until reloadStyles empties the sheet.
const StyleSheet& styleSheet()
{
    auto& sheet = loadedStyles();
    if (sheet)
        return *sheet;
    // The sheet is there before the file is read, so a missing or broken file is reported once and
    // then counts as empty, instead of being read again for each style or colour.
    sheet.emplace();
    std::string fault;
    const auto root = readJsonObject(files::Path(StylesFile), fault);
    if (!root)
    {
        reportAssetFault(format("%s: %s", StylesFile, fault));
        return *sheet;
    }
    // A section that is not an object is passed over without a report.
    if ((*root)["colors"].isObject())
        sheet->colors = (*root)["colors"];
    if ((*root)["styles"].isObject())
        sheet->styles = (*root)["styles"];
    return *sheet;
}

std::optional<Kind> kindNamed(std::string_view name)
{
    for (const auto& [text, kind] : KindNames)
        if (text == name)
            return kind;
    return std::nullopt;
}

const Field* fieldNamed(std::string_view name)
{
    for (const Field& field : Fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

bool isOneOf(const Json::Value& value, std::initializer_list<std::string_view> names)
{
    if (!value.isString())
        return false;
    const std::string text = value.asString();
    return std::ranges::find(names, text) != names.end();
}

bool isPair(const Json::Value& value)
{
    return value.isArray() && value.size() == 2 && value[0].isNumeric() && value[1].isNumeric();
}

bool isIntegerWithin(const Json::Value& value, int low, int high)
{
    // isInt also says that the number fits, so that asInt cannot throw.
    return value.isInt() && value.asInt() >= low && value.asInt() <= high;
}

/// Why a value does not suit its type, or nothing when it does.
std::optional<std::string> typeFault(Type type, const Json::Value& value)
{
    // The wording begins with a verb because callers put the field's name before it, as in: "size"
    // should be a pair of numbers.
    const auto unless = [](bool fits, std::string_view wanted) {
        return fits ? std::nullopt : std::optional<std::string>(std::string(wanted));
    };
    switch (type)
    {
    case Type::String: return unless(value.isString(), "should be a text");
    case Type::Picture:
        if (!value.isString())
            return "should be a picture's path";
        // An empty path passes without a look at the files.
        return unless(value.asString().empty() || files::exists(value.asString()),
                      format("names a missing picture \"%s\"", value.asString()));
    case Type::Integer: return unless(value.isInt(), "should be a whole number");
    case Type::Count: return unless(isIntegerWithin(value, 0, INT32_MAX), "should be a whole number from 0");
    case Type::Number: return unless(value.isNumeric(), "should be a number");
    case Type::Bool: return unless(value.isBool(), "should be true or false");
    case Type::Pair: return unless(isPair(value), "should be a pair of numbers");
    case Type::NumberOrPair: return unless(value.isNumeric() || isPair(value), "should be a number or a pair");
    case Type::Color:
        // A colour name is looked up in the style sheet, so this check can be what loads it.
        return unless(value.isString() && parseColor(value.asString()),
                      "should be #RRGGBB, #RRGGBBAA or a colour name");
    case Type::Opacity:
        return unless(value.isNumeric() && value.asDouble() >= 0 && value.asDouble() <= 255,
                      "should be a number from 0 to 255");
    case Type::Percent:
        return unless(value.isNumeric() && value.asDouble() >= 0 && value.asDouble() <= 100,
                      "should be a number from 0 to 100");
    case Type::Weight: return unless(isIntegerWithin(value, 100, 900), "should be a whole number from 100 to 900");
    case Type::Align: return unless(isOneOf(value, {"left", "center", "right"}), "should be left, center or right");
    case Type::VerticalAlign:
        return unless(isOneOf(value, {"top", "center", "bottom"}), "should be top, center or bottom");
    case Type::Kind: return unless(value.isString() && kindNamed(value.asString()), "is not a kind of widget");
    case Type::Caption: return unless(value.isString() || value.isObject(), "should be a style's name or fields");
    case Type::Repeat:
        if (!value.isObject())
            return "should be { count, columns, step }";
        // One unknown name fails the whole repeat; the widget then stays as a single one.
        for (const auto& name : value.getMemberNames())
            if (name != "count" && name != "columns" && name != "step")
                return format("has an unknown field \"%s\"", name);
        // A missing count reads as null, which is not an integer, so it fails here as well.
        if (!isIntegerWithin(value["count"], 1, MostCopies))
            return format("needs a count from 1 to %d", MostCopies);
        if (value.isMember("columns") && !isIntegerWithin(value["columns"], 1, MostCopies))
            return "needs columns from 1";
        return unless(!value.isMember("step") || isPair(value["step"]), "needs a step that is a pair of numbers");
    case Type::Children: return unless(value.isArray(), "should be a list of widgets");
    }
    return std::nullopt;
}

void replaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search goes on after the text just put in, so a replacement that contains the searched
    // text is not replaced again and the loop ends.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

/// Puts the copy's number for each {n} in every text below the value.
void number(Json::Value& value, std::string_view n)
{
    if (value.isString())
    {
        std::string text = value.asString();
        replaceAll(text, "{n}", n);
        value = text;
    }
    else if (value.isArray() || value.isObject())
        for (auto& member : value)
            number(member, n);
}

// The children need a walk of their own, as widget() has taken them out of the fields.
void number(WidgetPlan& plan, std::string_view n)
{
    number(plan.fields, n);
    for (WidgetPlan& child : plan.children)
        number(child, n);
}

// Merges one level deep: a field in own replaces the whole field in base. A base with size [10,
// 10] and opacity 128, under an own size of [20, 5], gives size [20, 5] and opacity 128.
Json::Value merged(Json::Value base, const Json::Value& own)
{
    for (const auto& name : own.getMemberNames())
        base[name] = own[name];
    return base;
}

// Gives the style with the styles it builds on merged beneath it, or null when the name is
// unknown, which widget() reports. The first call passes depth 0.
Json::Value resolvedStyle(std::string_view name, int depth)
{
    const Json::Value& style = styleSheet().styles[std::string(name)];
    if (!style.isObject() || depth > MostNestedStyles)
        return Json::nullValue;
    if (!style["style"].isString())
        return style;
    // A base that is missing or too deep counts as empty, so the style's own fields still stand.
    // If A builds on B and B on C, the fields of C go down first, then B's, then A's.
    Json::Value base = resolvedStyle(style["style"].asString(), depth + 1);
    return merged(base.isObject() ? base : Json::Value(Json::objectValue), style);
}

/// Turns the objects of one file into widget descriptions, reporting what is wrong on the way.
class Reader
{
public:
    explicit Reader(const files::Path& path) : m_file(path.generic_string()) {}

    /// Nothing was reported while reading.
    bool faultless() const { return m_faultless; }

    // Reads one widget and, by calling itself, all that lie below it. A value that is not an
    // object still gives a plan, an empty one, which counts as a panel.
    WidgetPlan widget(const Json::Value& own, const std::string& where)
    {
        WidgetPlan plan;
        if (!own.isObject())
        {
            fault(where, "should be an object of fields");
            return plan;
        }
        Json::Value fields = own;
        // Reports use the widget's own name if it has one, and otherwise its path. A name that
        // comes from the style is not used here.
        const std::string place = own.get("name", Json::nullValue).isString() ? own["name"].asString() : where;
        if (own.isMember("style"))
        {
            const Json::Value base =
                own["style"].isString() ? resolvedStyle(own["style"].asString(), 0) : Json::nullValue;
            if (base.isObject())
                fields = merged(base, own);
            else
            {
                fault(place, own["style"].isString() ? format("has no style \"%s\"", own["style"].asString())
                                                     : "\"style\" should be a text");
                fields.removeMember("style");
            }
        }

        // The kind is taken after the merge, as a style may give it. An unknown kind is treated as
        // a panel, which agrees with what WidgetPlan::kind() says once the loop below has removed
        // the faulty field.
        const Json::Value kindName = fields.get("kind", "panel");
        const Kind kind = kindName.isString() ? kindNamed(kindName.asString()).value_or(Panel) : Panel;
        // getMemberNames gives a copy of the names, so removing fields does not disturb the loop.
        for (const auto& name : fields.getMemberNames())
        {
            const Field* field = fieldNamed(name);
            if (!field || !(field->kinds & kind))
            {
                fault(place, format("has an unknown field \"%s\"", name));
                fields.removeMember(name);
            }
            else if (const auto wrong = typeFault(field->type, fields[name]))
            {
                fault(place, format("\"%s\" %s", name, *wrong));
                fields.removeMember(name);
            }
        }
        // By now a caption is a text or an object, since the loop has removed anything else. It is
        // replaced by its own checked fields.
        if (fields.isMember("caption"))
            fields["caption"] = caption(fields["caption"], place + " caption");

        // Children may come from the style too. A value that was not a list is already gone and
        // reads as an empty list.
        const Json::Value children = fields.get("children", Json::arrayValue);
        fields.removeMember("children");
        plan.fields = std::move(fields);
        // The index extends the path from 0: the second child of an unnamed root is "root/1", and
        // its first child, if it has no name either, is "root/1/0".
        for (Json::ArrayIndex i = 0; i < children.size(); ++i)
            add(plan.children, widget(children[i], format("%s/%d", place, i)));
        return plan;
    }

    // Needs the root as widget() returned it, with repeats already copied, because tracks are
    // matched against the numbered names.
    Json::Value animations(const Json::Value& all, const WidgetPlan& root)
    {
        Json::Value kept{Json::objectValue};
        if (!all.isObject())
        {
            fault("animations", "should be an object of named animations");
            return kept;
        }
        // An animation without tracks comes back as null and is left out; one with smaller faults
        // stays without its faulty parts.
        for (const auto& name : all.getMemberNames())
            if (auto animation = this->animation(all[name], root, "animation " + name); !animation.isNull())
                kept[name] = std::move(animation);
        return kept;
    }

private:
    // Every report goes through here, so that one fault is enough to keep readLayout from storing
    // the plan.
    void fault(std::string_view where, std::string_view what)
    {
        m_faultless = false;
        reportAssetFault(format("%s: %s %s", m_file, where, what));
    }

    /// A repeated widget goes in as its copies, each at its step from the one before.
    void add(std::vector<WidgetPlan>& children, WidgetPlan plan)
    {
        // A faulty repeat was removed in widget(), so such a widget goes in once.
        if (!plan.fields.isMember("repeat"))
        {
            children.push_back(std::move(plan));
            return;
        }
        const Json::Value repeat = plan.fields["repeat"];
        plan.fields.removeMember("repeat");
        // typeFault has let only 1 to 1000 through, so there is at least one copy and asInt has a
        // value that fits.
        const int count = repeat["count"].asInt();
        // Without columns, each copy lies a whole step from the one before.
        const int columns = repeat.get("columns", 0).asInt();
        const Json::Value step = repeat.get("step", Json::arrayValue);
        const double stepX = step.size() == 2 ? step[0].asDouble() : 0;
        const double stepY = step.size() == 2 ? step[1].asDouble() : 0;
        const Json::Value at = plan.fields.get("at", Json::arrayValue);
        const double x = at.size() == 2 ? at[0].asDouble() : 0;
        const double y = at.size() == 2 ? at[1].asDouble() : 0;
        for (int i = 0; i < count; ++i)
        {
            WidgetPlan copy = plan;
            // Copies count from 1. The children were read earlier with their own repeats already
            // copied, so a {n} inside an inner repeat has the inner number and only those outside
            // it are filled here.
            number(copy, std::to_string(i + 1));
            // Columns fill from left to right, then the next row begins. With at [10, 20], step
            // [100, 40] and 2 columns, the fourth copy (i = 3) lies at 10 + 100 * 1 = 110 and 20 +
            // 40 * 1 = 60. Each copy gets an "at", even if the widget had none.
            copy.fields["at"][0] = x + stepX * (columns ? i % columns : i);
            copy.fields["at"][1] = y + stepY * (columns ? i / columns : i);
            children.push_back(std::move(copy));
        }
    }

    // A caption is read as a widget of its own, with the same styles and checks, but only its
    // fields are kept. A plain text is the name of its style.
    Json::Value caption(const Json::Value& value, const std::string& where)
    {
        Json::Value own = value.isString() ? Json::Value(Json::objectValue) : value;
        if (value.isString())
            own["style"] = value;
        // With a style, the kind is left for the style to give: one set here would win over it in
        // the merge.
        if (!own.isMember("kind") && !own.isMember("style"))
            own["kind"] = "label";
        return widget(own, where).fields;
    }

    // Searches the whole tree below the plan, the plan itself included.
    static bool hasWidget(const WidgetPlan& plan, std::string_view name)
    {
        if (plan.name() == name)
            return true;
        return std::ranges::any_of(plan.children, [&](const WidgetPlan& child) { return hasWidget(child, name); });
    }

    Json::Value animation(const Json::Value& animation, const WidgetPlan& root, const std::string& where)
    {
        if (!animation.isObject() || !animation["tracks"].isObject())
        {
            fault(where, "needs tracks");
            return Json::nullValue;
        }
        // The checks read the original and remove from this copy, so the loops do not change what
        // they walk over.
        Json::Value kept = animation;
        for (const auto& name : animation.getMemberNames())
            if (name != "loop" && name != "tracks")
            {
                fault(where, format("has an unknown field \"%s\"", name));
                kept.removeMember(name);
            }
        if (kept.isMember("loop") && !kept["loop"].isBool())
        {
            fault(where, "\"loop\" should be true or false");
            kept.removeMember("loop");
        }
        for (const auto& widget : animation["tracks"].getMemberNames())
        {
            // A track may stand for all copies of a repeated widget. As each repeat makes a copy
            // 1, it is enough to find that one: "row{n}" is looked up as "row1". The track keeps
            // its name with {n} in the plan.
            std::string first = widget;
            replaceAll(first, "{n}", "1");
            if (!hasWidget(root, first))
            {
                fault(where, format("moves \"%s\", which the layout does not have", widget));
                kept["tracks"].removeMember(widget);
                continue;
            }
            kept["tracks"][widget] = tracks(animation["tracks"][widget], where + " " + widget);
        }
        return kept;
    }

    Json::Value tracks(const Json::Value& tracks, const std::string& where)
    {
        Json::Value kept{Json::objectValue};
        if (!tracks.isObject())
        {
            fault(where, "should be an object of tracks");
            return kept;
        }
        for (const auto& field : tracks.getMemberNames())
        {
            const Json::Value& frames = tracks[field];
            // "stagger" stands beside the fields but is a plain number, not a list of key frames,
            // so it is handled before the lookup.
            if (field == "stagger")
            {
                if (frames.isNumeric() && frames.asDouble() >= 0)
                    kept[field] = frames;
                else
                    fault(where, "\"stagger\" should be a number of seconds");
                continue;
            }
            const auto known = std::ranges::find(TrackFields, field, &std::pair<std::string_view, Type>::first);
            if (known == std::end(TrackFields))
                fault(where, format("cannot move \"%s\"", field));
            else if (const auto wrong = framesFault(frames, known->second))
                fault(where + " " + field, *wrong);
            else
                kept[field] = frames;
        }
        return kept;
    }

    // Gives the first fault found, in words that follow the track's name.
    static std::optional<std::string> framesFault(const Json::Value& frames, Type type)
    {
        if (!frames.isArray() || frames.empty())
            return "should be a list of key frames";
        // Starting from 0 also refuses a negative first time. Equal times pass: 0, 1, 1 is in
        // order, while 0, 2, 1 is not.
        double last = 0;
        for (const Json::Value& frame : frames)
        {
            if (!frame.isArray() || frame.size() < 2 || frame.size() > 3 || !frame[0].isNumeric())
                return "has a key frame that is not [seconds, value] or [seconds, value, easing]";
            if (frame[0].asDouble() < last)
                return "has key frames out of order";
            last = frame[0].asDouble();
            // Checks the value as the same type of widget field would be, and joins the two
            // wordings: has a value that should be a pair of numbers.
            if (const auto wrong = typeFault(type, frame[1]))
                return "has a value that " + *wrong;
            if (frame.size() == 3 &&
                !(frame[2].isString() && std::ranges::find(Easings, frame[2].asString()) != std::end(Easings)))
                return format("has an unknown easing \"%s\"", frame[2].isString() ? frame[2].asString() : "");
        }
        return std::nullopt;
    }

    std::string m_file;
    // Goes to false at the first fault and never back, so a Reader serves one reading of one file.
    bool m_faultless = true;
};

std::optional<std::uint8_t> hexByte(std::string_view two)
{
    std::uint8_t value = 0;
    const auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so "1g" would give 1; asking
    // for the end of the text refuses it.
    if (error != std::errc() || end != two.data() + two.size())
        return std::nullopt;
    return value;
}

}

std::optional<std::array<std::uint8_t, 4>> parseColor(std::string_view text)
{
    if (!text.starts_with('#'))
    {
        // A palette entry counts only if it starts with '#', so a name cannot lead to another name
        // and the call goes one level deep at most.
        const Json::Value& named = styleSheet().colors[std::string(text)];
        return named.isString() && named.asString().starts_with('#') ? parseColor(named.asString()) : std::nullopt;
    }
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    std::array<std::uint8_t, 4> color{0, 0, 0, 255};
    // Seven characters give three bytes, at 1, 3 and 5, and alpha stays 255; nine give a fourth
    // byte, for alpha. "#FF8000" becomes 255, 128, 0, 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        const auto byte = hexByte(text.substr(1 + i * 2, 2));
        if (!byte)
            return std::nullopt;
        color[i] = *byte;
    }
    return color;
}

std::shared_ptr<const LayoutPlan> readLayout(const files::Path& path)
{
    const std::string file = path.generic_string();
    // The file is read on each call, as its text decides whether the kept plan still holds; only
    // the parsing and checking are spared.
    const auto text = files::read(path);
    std::string fault = "no such file";
    auto& kept = keptPlans();
    if (const auto found = kept.find(file); text && found != kept.end() && found->second.text == *text)
        return found->second.plan;
    // Without a text the parser does not run, and the fault keeps its first wording, "no such
    // file".
    auto root = text ? parseJsonObject(*text, fault) : std::nullopt;
    if (!root)
    {
        reportAssetFault(format("%s: %s", file, fault));
        return nullptr;
    }
    Reader reader(path);
    // Taken as a copy and removed before the root is read: "animations" is not a widget's field,
    // and widget() would report it as unknown. The removal also clears the null member that this
    // lookup adds when there is none.
    const Json::Value animations = (*root)["animations"];
    root->removeMember("animations");

    auto layout = std::make_shared<LayoutPlan>();
    layout->root = reader.widget(*root, "root");
    if (!animations.isNull())
        layout->animations = reader.animations(animations, layout->root);
    // A faulty layout is read again each time, so that each load reports its faults.
    if (reader.faultless())
        kept.insert_or_assign(file, KeptPlan{*text, layout});
    return layout;
}

void reloadStyles()
{
    loadedStyles().reset();
    // Kept plans have the old styles merged in, so they must go with the sheet. A caller that
    // still holds a plan keeps it alive through its shared_ptr.
    keptPlans().clear();
}

}
