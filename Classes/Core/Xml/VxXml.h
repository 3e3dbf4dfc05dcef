// A parsed XML document that is walked element by element, with attributes and element texts read as numbers the
// tolerant way: an absent one gives the caller's default, and one that is not a number gives 0.
#pragma once

#include <stage/Object.h>

#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <string_view>

class VxXml : public stage::Object
{
public:
    using Element = tinyxml2::XMLElement;
    using Attribute = tinyxml2::XMLAttribute;

    VxXml();

    /// Reads and parses a whole file; false when it is missing or not well-formed.
    bool loadFile(const std::string& path);
    bool loadContent(std::string_view text);

    const Element* rootElement() const;
    /// The document's first element of that name.
    const Element* firstElement(const char* name) const;

    // Walking elements; a null name takes any element.

    static const Element* firstChild(const Element* element, const char* name = nullptr);
    static const Element* nextSibling(const Element* element, const char* name = nullptr);
    static std::string tagName(const Element* element);

    static const Attribute* firstAttribute(const Element* element);
    static const Attribute* nextAttribute(const Attribute* attribute);
    static std::string attributeName(const Attribute* attribute);
    static std::string attributeValue(const Attribute* attribute);

    // An element's attributes.

    static std::string textAttribute(const Element* element, const char* name, const std::string& fallback);
    static std::int32_t intAttribute(const Element* element, const char* name, std::int32_t fallback);
    static std::uint16_t shortAttribute(const Element* element, const char* name, std::uint16_t fallback);
    static bool boolAttribute(const Element* element, const char* name, bool fallback);
    static double doubleAttribute(const Element* element, const char* name, double fallback);
    static std::uint64_t int64Attribute(const Element* element, const char* name, std::uint64_t fallback);
    static float floatAttribute(const Element* element, const char* name, float fallback);

    // An element's own text.

    static std::string textValue(const Element* element, const std::string& fallback);
    static std::int32_t intValue(const Element* element, std::int32_t fallback);
    static std::uint16_t shortValue(const Element* element, std::uint16_t fallback);
    static bool boolValue(const Element* element, bool fallback);
    static double doubleValue(const Element* element, double fallback);
    static std::uint64_t longlongValue(const Element* element, std::uint64_t fallback);
    static float floatValue(const Element* element, float fallback);

private:
    tinyxml2::XMLDocument m_document;
};
