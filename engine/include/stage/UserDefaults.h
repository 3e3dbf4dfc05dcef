// The player's few settings, kept in the storage folder. Every change is written at once; a damaged file gives the
// defaults.
#pragma once

#include <string>
#include <string_view>

namespace stage::defaults
{

bool getBool(std::string_view key, bool fallback);
void setBool(std::string_view key, bool value);
std::string getString(std::string_view key, std::string_view fallback);
void setString(std::string_view key, std::string_view value);

}
