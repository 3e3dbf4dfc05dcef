/*
 * Parses a text into one rapidjson document and reads values out of it without failing on bad
 * input. A lookup that finds nothing returns a shared null value, which every getter accepts, so
 * lookups can be chained and only the last getter needs a fallback. The Value getters test the
 * kind of a value they are given; the Attribute getters look a member up first, and some of them
 * convert strings as well. References from lookups point into the document, so they must not be
 * used after the next load.
 */
#include "Core/VxJson.h"

#include "Core/Scan.h"

#include <rapidjson/document.h>

#include <stage/Files.h>
#include <stage/Log.h>

namespace
{

// Parsing without recursion, so that a deeply nested text cannot exhaust the stack.
constexpr unsigned ParseFlags = rapidjson::kParseIterativeFlag;

// A single static value, so that a reference to it stays valid after the lookup returns.
const VxJson::Value& nullValue()
{
    static const VxJson::Value null;
    return null;
}

}

VxJson::VxJson() : m_document(std::make_unique<rapidjson::Document>()) {}

// Defined here, where rapidjson::Document is a complete type, as the unique_ptr needs that to
// delete it.
VxJson::~VxJson() = default;

bool VxJson::isNull(const Value* value)
{
    return !value || value->IsNull();
}

bool VxJson::loadContent(std::string_view text)
{
    m_document->Parse<ParseFlags>(text.data(), text.size());
    return !m_document->HasParseError();
}

bool VxJson::loadFile(const std::string& path)
{
    const auto text = stage::files::read(path);
    if (!text)
    {
        // Drops the previous content, so that lookups after a failed read do not answer from the
        // file loaded before.
        m_document->SetNull();
        return false;
    }
    return loadContent(*text);
}

const VxJson::Value& VxJson::getValue(const char* key) const
{
    return getValue(*m_document, key);
}

const VxJson::Value& VxJson::getValue(const Value& value, const char* key)
{
    // FindMember may only be called on an object; the test also lets the null value of an earlier
    // lookup pass through.
    if (!value.IsObject())
        return nullValue();
    const auto member = value.FindMember(key);
    return member == value.MemberEnd() ? nullValue() : member->value;
}

std::size_t VxJson::arraySize(const Value& value)
{
    return value.IsArray() ? value.Size() : 0;
}

const VxJson::Value& VxJson::objectAt(const Value& value, std::size_t index)
{
    // Anything but an array has size 0 here, so this one comparison covers a wrong kind and an
    // index past the end.
    return index < arraySize(value) ? value[static_cast<rapidjson::SizeType>(index)] : nullValue();
}

std::int32_t VxJson::intValue(const Value& value, std::int32_t fallback)
{
    // The number must be an integer that fits: 3000000000 and 1.5 both give the fallback.
    return value.IsInt() ? value.GetInt() : fallback;
}

std::uint32_t VxJson::uintValue(const Value& value, std::uint32_t fallback)
{
    return value.IsUint() ? value.GetUint() : fallback;
}

std::int64_t VxJson::int64Value(const Value& value, std::int64_t fallback)
{
    return value.IsInt64() ? value.GetInt64() : fallback;
}

std::uint64_t VxJson::uint64Value(const Value& value, std::uint64_t fallback)
{
    return value.IsUint64() ? value.GetUint64() : fallback;
}

double VxJson::doubleValue(const Value& value, double fallback)
{
    // Integers are accepted too, so 2 gives 2.0.
    return value.IsNumber() ? value.GetDouble() : fallback;
}

bool VxJson::boolValue(const Value& value, bool fallback)
{
    return value.IsBool() ? value.GetBool() : fallback;
}

std::string VxJson::textValue(const Value& value, const std::string& fallback)
{
    // The stored length is used so that a zero character inside the string does not cut it short.
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : fallback;
}

std::int32_t VxJson::intAttribute(const Value& object, const char* name, std::int32_t fallback)
{
    const Value& member = getValue(object, name);
    if (member.IsInt())
        return member.GetInt();
    // A string that cannot be read as an integer gives 0, not the fallback, which is left for
    // missing members and other kinds.
    if (member.IsString())
        return scan::integer<std::int32_t>(member.GetString()).value_or(0);
    return fallback;
}

bool VxJson::boolAttribute(const Value& object, const char* name, bool fallback)
{
    const Value& member = getValue(object, name);
    if (member.IsBool())
        return member.GetBool();
    if (member.IsString())
        return scan::integer<std::int32_t>(member.GetString()).value_or(0) != 0;
    // The string is read as a number, so "1" is true and "0" is false.
    return fallback;
}

float VxJson::floatAttribute(const Value& object, const char* name, float fallback)
{
    const Value& member = getValue(object, name);
    if (member.IsDouble())
        return static_cast<float>(member.GetDouble());
    if (member.IsInt())
        return static_cast<float>(member.GetInt());
    if (member.IsString())
        return scan::real<float>(member.GetString()).value_or(0);
    return fallback;
}

std::string VxJson::textAttribute(const Value& object, const char* name, const std::string& fallback)
{
    const Value& member = getValue(object, name);
    // Tested first, so that a missing member and an explicit null both give the fallback.
    if (member.IsNull())
        return fallback;
    if (member.IsString())
        return textValue(member, fallback);
    if (member.IsInt())
        return std::to_string(member.GetInt());
    // Six significant digits without trailing zeros: 0.1234567 gives 0.123457 and 2.0 gives 2.
    if (member.IsDouble())
        return stage::format("%0.6g", member.GetDouble());
    // Other kinds, such as booleans, arrays and objects, give an empty text instead of the
    // fallback.
    return {};
}

double VxJson::doubleAttribute(const Value& object, const char* name, double fallback)
{
    const Value& member = getValue(object, name);
    return member.IsDouble() ? member.GetDouble() : fallback;
}

std::int64_t VxJson::int64Attribute(const Value& object, const char* name, std::int64_t fallback)
{
    // Strings are not converted here: "5" gives the fallback.
    return int64Value(getValue(object, name), fallback);
}

std::uint64_t VxJson::uint64Attribute(const Value& object, const char* name, std::uint64_t fallback)
{
    return uint64Value(getValue(object, name), fallback);
}
