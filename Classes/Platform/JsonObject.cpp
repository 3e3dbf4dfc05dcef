/*
 * Parses a text with JsonCpp and reads members from the result without failing on a wrong type.
 */
#include "Platform/JsonObject.h"

#include <json/reader.h>

#include <memory>

std::optional<Json::Value> parseJsonObject(std::string_view text)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // Valid JSON such as [1, 2] is refused too, since its root has no named members.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject())
        return std::nullopt;
    return root;
}

std::string jsonText(const Json::Value& object, const char* name)
{
    // JsonCpp allows a lookup by name only on an object or null.
    const Json::Value& member = object.isObject() ? object[name] : Json::Value::nullSingleton();
    return member.isString() ? member.asString() : std::string();
}
