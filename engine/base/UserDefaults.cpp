/*
 * Keeps settings as strings in one JSON file, which every get reads and every set reads, changes
 * and replaces whole. Booleans are stored as the words true and false.
 */
#include "stage/UserDefaults.h"

#include "stage/Files.h"
#include "stage/Log.h"

#include "base/JsonFile.h"

namespace stage::defaults
{
namespace
{

files::Path file()
{
    return files::storageFolder() / "settings.json";
}

// Read anew each time: settings are few and seldom asked for, and another window may have changed them.
Json::Value load()
{
    std::string fault;
    // A missing or malformed file counts as having no settings, so getters give their fallbacks.
    return readJsonObject(file(), fault).value_or(Json::objectValue);
}

}

bool getBool(std::string_view key, bool fallback)
{
    const std::string value = getString(key, "");
    // Any text but the two words gives the fallback.
    return value == "true" || (value != "false" && fallback);
}

void setBool(std::string_view key, bool value)
{
    setString(key, value ? "true" : "false");
}

std::string getString(std::string_view key, std::string_view fallback)
{
    // A missing key yields a null value, which is no string.
    const Json::Value value = load()[std::string(key)];
    return value.isString() ? value.asString() : std::string(fallback);
}

void setString(std::string_view key, std::string_view value)
{
    Json::Value values = load();
    values[std::string(key)] = std::string(value);
    if (!files::writeAtomically(file(), values.toStyledString()))
        log("cannot write %s", file().string());
}

}
