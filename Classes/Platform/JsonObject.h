// Reads a JSON text that the Java layer or a web service hands over, as an object whose members read as texts.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

/// The object, or nothing when the text is not JSON or not an object.
std::optional<Json::Value> parseJsonObject(std::string_view text);
/// A member's text; empty when it is absent or not a text.
std::string jsonText(const Json::Value& object, const char* name);
