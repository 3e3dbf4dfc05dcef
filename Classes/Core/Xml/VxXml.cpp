/*
 * Loads a document into tinyxml2 and reads it through static helpers that accept null pointers. A
 * step that finds nothing gives null, the next helper passes it on and the value getters turn it
 * into the fallback, so a chain of calls needs no checks in between. The getters fetch the text of
 * an attribute or element as an optional, then integerOf, realOf or truthOf converts it. Elements
 * and attributes belong to the loaded document, so pointers to them must not be used after the
 * next load.
 */
#include "Core/Xml/VxXml.h"

#include "Core/Scan.h"

#include <stage/Files.h>

#include <optional>

namespace
{

// A null element, a null name and an absent attribute all come out as an empty optional; an
// attribute with an empty value does not.
std::optional<std::string_view> attributeText(const VxXml::Element* element, const char* name)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    return value ? std::optional<std::string_view>(value) : std::nullopt;
}

// GetText looks at the start of the element's content, so an element that opens with a child
// element has no text here, even if some follows the child.
std::optional<std::string_view> elementText(const VxXml::Element* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text ? std::optional<std::string_view>(text) : std::nullopt;
}

template <class T>
T integerOf(std::optional<std::string_view> text, T fallback)
{
    // T follows from the fallback's type, so that type also sets the range that is read. The
    // fallback stands in only for absent text; text that cannot be read gives 0.
    return text ? scan::integer<T>(*text).value_or(0) : fallback;
}

template <class T>
T realOf(std::optional<std::string_view> text, T fallback)
{
    return text ? scan::real<T>(*text).value_or(0) : fallback;
}

bool truthOf(std::optional<std::string_view> text, bool fallback)
{
    // Any number other than 0 is true. Words are not understood: "true" cannot be read as an
    // integer and so counts as 0, which is false.
    return text ? scan::integer<std::int32_t>(*text).value_or(0) != 0 : fallback;
}

}

// Entities are translated and white space is kept as it is in the file.
VxXml::VxXml() : m_document(true, tinyxml2::PRESERVE_WHITESPACE) {}

bool VxXml::loadFile(const std::string& path)
{
    const auto text = stage::files::read(path);
    if (!text)
    {
        // Without this, the elements of the file loaded before would still be found after a failed
        // read.
        m_document.Clear();
        return false;
    }
    return loadContent(*text);
}

bool VxXml::loadContent(std::string_view text)
{
    // The parser refuses elements nested deeper than its limit instead of recursing on.
    return m_document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
}

const VxXml::Element* VxXml::rootElement() const
{
    return m_document.RootElement();
}

const VxXml::Element* VxXml::firstElement(const char* name) const
{
    // Looks only at the top level of the document and does not search inside the root element.
    return m_document.FirstChildElement(name);
}

const VxXml::Element* VxXml::firstChild(const Element* element, const char* name)
{
    return element ? element->FirstChildElement(name) : nullptr;
}

const VxXml::Element* VxXml::nextSibling(const Element* element, const char* name)
{
    // Stays under the same parent and returns null after the last match, which ends a loop that
    // began with firstChild.
    return element ? element->NextSiblingElement(name) : nullptr;
}

std::string VxXml::tagName(const Element* element)
{
    return element ? element->Name() : "";
}

const VxXml::Attribute* VxXml::firstAttribute(const Element* element)
{
    return element ? element->FirstAttribute() : nullptr;
}

const VxXml::Attribute* VxXml::nextAttribute(const Attribute* attribute)
{
    // Null after the last attribute, so a loop from firstAttribute can run until it gets null.
    return attribute ? attribute->Next() : nullptr;
}

std::string VxXml::attributeName(const Attribute* attribute)
{
    return attribute ? attribute->Name() : "";
}

std::string VxXml::attributeValue(const Attribute* attribute)
{
    return attribute ? attribute->Value() : "";
}

std::string VxXml::textAttribute(const Element* element, const char* name, const std::string& fallback)
{
    // The optional holds only a view, into the document or into the fallback, so the text is
    // copied into a string before returning.
    return std::string(attributeText(element, name).value_or(fallback));
}

std::int32_t VxXml::intAttribute(const Element* element, const char* name, std::int32_t fallback)
{
    return integerOf(attributeText(element, name), fallback);
}

std::uint16_t VxXml::shortAttribute(const Element* element, const char* name, std::uint16_t fallback)
{
    // The fallback makes this a 16-bit unsigned read.
    return integerOf(attributeText(element, name), fallback);
}

bool VxXml::boolAttribute(const Element* element, const char* name, bool fallback)
{
    return truthOf(attributeText(element, name), fallback);
}

double VxXml::doubleAttribute(const Element* element, const char* name, double fallback)
{
    return realOf(attributeText(element, name), fallback);
}

std::uint64_t VxXml::int64Attribute(const Element* element, const char* name, std::uint64_t fallback)
{
    // Reads an unsigned number, as the fallback is a std::uint64_t.
    return integerOf(attributeText(element, name), fallback);
}

float VxXml::floatAttribute(const Element* element, const char* name, float fallback)
{
    return realOf(attributeText(element, name), fallback);
}

std::string VxXml::textValue(const Element* element, const std::string& fallback)
{
    return std::string(elementText(element).value_or(fallback));
}

std::int32_t VxXml::intValue(const Element* element, std::int32_t fallback)
{
    return integerOf(elementText(element), fallback);
}

std::uint16_t VxXml::shortValue(const Element* element, std::uint16_t fallback)
{
    return integerOf(elementText(element), fallback);
}

bool VxXml::boolValue(const Element* element, bool fallback)
{
    return truthOf(elementText(element), fallback);
}

// The text "0.1" gives the double nearest to the float 0.1f, about 0.1000000015, whereas
// doubleAttribute reads at full precision. The fallback is returned as it is, without passing
// through a float.
double VxXml::doubleValue(const Element* element, double fallback)
{
    // Read as a float first, as the files are written for that precision.
    return elementText(element) ? realOf<float>(elementText(element), 0) : fallback;
}

std::uint64_t VxXml::longlongValue(const Element* element, std::uint64_t fallback)
{
    return integerOf(elementText(element), fallback);
}

float VxXml::floatValue(const Element* element, float fallback)
{
    return realOf(elementText(element), fallback);
}
