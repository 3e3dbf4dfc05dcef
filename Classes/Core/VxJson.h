// A parsed JSON text with tolerant getters for the web services' answers: a missing member, a null or a member of an
// unexpected kind gives the caller's default, and numbers that come as strings are read as numbers.
#pragma once

#include <stage/Object.h>

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class VxJson : public stage::Object
{
public:
    using Value = rapidjson::Value;

    VxJson();
    ~VxJson() override;

    /// Replaces what was parsed before; tells whether the whole text is JSON.
    bool loadContent(std::string_view text);
    bool loadFile(const std::string& path);

    // Lookups give the shared null value where there is nothing, so their results go straight into the getters.

    const Value& getValue(const char* key) const;
    static const Value& getValue(const Value& value, const char* key);
    static std::size_t arraySize(const Value& value);
    static const Value& objectAt(const Value& value, std::size_t index);
    static bool isNull(const Value* value);
    static bool isNull(const Value& value) { return isNull(&value); }

    // The value itself, when it is of the getter's kind.

    static std::int32_t intValue(const Value& value, std::int32_t fallback);
    static std::uint32_t uintValue(const Value& value, std::uint32_t fallback);
    static std::int64_t int64Value(const Value& value, std::int64_t fallback);
    static std::uint64_t uint64Value(const Value& value, std::uint64_t fallback);
    static double doubleValue(const Value& value, double fallback);
    static bool boolValue(const Value& value, bool fallback);
    static std::string textValue(const Value& value, const std::string& fallback);

    // A member of an object. These also read a string member as a number, and textAttribute writes numbers out.

    static std::int32_t intAttribute(const Value& object, const char* name, std::int32_t fallback);
    static bool boolAttribute(const Value& object, const char* name, bool fallback);
    static float floatAttribute(const Value& object, const char* name, float fallback);
    static std::string textAttribute(const Value& object, const char* name, const std::string& fallback);
    static double doubleAttribute(const Value& object, const char* name, double fallback);
    static std::int64_t int64Attribute(const Value& object, const char* name, std::int64_t fallback);
    static std::uint64_t uint64Attribute(const Value& object, const char* name, std::uint64_t fallback);

private:
    // Behind a pointer, so that users of the wrapper need not compile the library's headers.
    std::unique_ptr<rapidjson::Document> m_document;
};
