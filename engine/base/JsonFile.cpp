/*
 * Parses JSON text into an object, turning parse errors, exceptions and other kinds of root value
 * into an empty optional with the reason in fault.
 */
#include "base/JsonFile.h"

#include <json/reader.h>

#include <memory>

namespace stage
{

std::optional<Json::Value> readJsonObject(const files::Path& path, std::string& fault)
{
    const auto text = files::read(path);
    if (!text)
    {
        fault = "no such file";
        return std::nullopt;
    }
    return parseJsonObject(*text, fault);
}

std::optional<Json::Value> parseJsonObject(std::string_view text, std::string& fault)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    // Nesting beyond this depth makes the reader throw instead of returning false, which the catch
    // below turns into a fault.
    builder["stackLimit"] = 64;
    try
    {
        Json::Value root;
        if (!std::unique_ptr<Json::CharReader>(builder.newCharReader())
                 ->parse(text.data(), text.data() + text.size(), &root, &fault))
            return std::nullopt;
        if (root.isObject())
            return root;
        fault = "not an object";
    }
    catch (const Json::Exception& error)
    {
        fault = error.what();
    }
    return std::nullopt;
}

}
