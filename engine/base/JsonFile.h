// Reading the JSON files that the engine's own formats are written in. Comments and trailing commas are allowed.
#pragma once

#include "stage/Files.h"

#include <json/value.h>

#include <string_view>

namespace stage
{

/// The object that a file holds; if there is none, `fault` says why.
std::optional<Json::Value> readJsonObject(const files::Path& path, std::string& fault);
/// The object that a file's text holds; if there is none, `fault` says why.
std::optional<Json::Value> parseJsonObject(std::string_view text, std::string& fault);

}
