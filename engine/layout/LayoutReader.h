// Reads a layout file into the description of its widgets: styles applied, repeats made into copies, and every field
// checked, so that what builds the widgets may take each field as valid.
#pragma once

#include "stage/Files.h"

#include <json/value.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage::layout
{

/// One widget: its fields with its style's merged in (its own win), and its children in order.
struct WidgetPlan
{
    Json::Value fields{Json::objectValue};
    std::vector<WidgetPlan> children;

    std::string kind() const { return fields.get("kind", "panel").asString(); }
    std::string name() const { return fields.get("name", "").asString(); }
};

struct LayoutPlan
{
    WidgetPlan root;
    /// Checked against the widgets' names; each track names a widget that exists.
    Json::Value animations{Json::objectValue};
};

/// A colour of a layout: "#RRGGBB", "#RRGGBBAA" or a name of the palette, as red, green, blue, alpha.
std::optional<std::array<std::uint8_t, 4>> parseColor(std::string_view text);

/// The layout, or none when the file cannot be read at all. Every fault is reported with the file's path
/// (stage::reportAssetFault); a faulty field is left out and the rest of the layout stands. A layout read without a
/// fault is kept and handed out again while its file's text stays the same.
std::shared_ptr<const LayoutPlan> readLayout(const files::Path& path);

/// Reads ui/styles.json again, and every layout, as when a test has changed the asset folders.
void reloadStyles();

}
