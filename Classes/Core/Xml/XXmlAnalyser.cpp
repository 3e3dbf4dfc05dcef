/*
 * Turns XML text into a tree of CXXmlNode objects and answers lookups by path and by attribute
 * name. The text first passes a nesting check, then rapidxml parses it and copyNode copies the
 * result into m_nodes, after which the parser's data is dropped. Lookups return plain pointers
 * into that tree, so they hold only while the analyser lives. The getters that take a ParserNode
 * leave the tree alone and read a node from the caller's own parse.
 */
#include "Core/Xml/XXmlAnalyser.h"

#include "Core/Scan.h"

#include <stage/Files.h>

#include <vector>

namespace
{

// Deeper files are refused before the parser, which recurses once for each level, can run out of stack.
constexpr int MaxDepth = 256;

// Gives the position just after `end`, or the text's size when `end` is missing, which makes the
// callers' loops stop.
std::size_t skipPast(std::string_view text, std::size_t from, std::string_view end)
{
    const std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

// The end of a tag that starts at `from`, passing over quoted attribute values.
std::size_t tagEnd(std::string_view text, std::size_t from)
{
    for (std::size_t at = from; at < text.size(); ++at)
    {
        // The closing mark is the same character as the opening one, so `"it's > 1"` is skipped
        // whole. The -1 makes up for the loop's own ++at.
        if (text[at] == '"' || text[at] == '\'')
            at = skipPast(text, at + 1, text.substr(at, 1)) - 1;
        else if (text[at] == '>')
            return at;
    }
    return text.size();
}

// A document type declaration may hold an internal subset in brackets, with '>' inside it.
std::size_t declarationEnd(std::string_view text, std::size_t from)
{
    // In `<!DOCTYPE a [<!ELEMENT a ANY>]>` the first '>' is met with brackets at 1 and passed
    // over; the last one, at 0, ends the declaration.
    int brackets = 0;
    for (std::size_t at = from; at < text.size(); ++at)
    {
        if (text[at] == '[')
            ++brackets;
        else if (text[at] == ']')
            --brackets;
        else if (text[at] == '>' && brackets <= 0)
            return at + 1;
    }
    return text.size();
}

/// Whether no element of the text is nested deeper than the limit. Only a well-formed text can pass the parser, so
/// this need only be exact for those.
bool shallowEnough(std::string_view text)
{
    int depth = 0;
    for (std::size_t at = text.find('<'); at < text.size(); at = text.find('<', at))
    {
        // Comments and CDATA must be tested before the plain "<!", which both also start with.
        // Markup inside them does not count as nesting.
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--"))
            at = skipPast(text, at + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            at = skipPast(text, at + 9, "]]>");
        else if (rest.starts_with("<?"))
            at = skipPast(text, at + 2, "?>");
        else if (rest.starts_with("<!"))
            at = declarationEnd(text, at + 2);
        else if (rest.starts_with("</"))
        {
            --depth;
            at = skipPast(text, at + 2, ">");
        }
        else
        {
            const std::size_t end = tagEnd(text, at + 1);
            // A self-closing tag leaves the depth alone, since no end tag will lower it again. The
            // 256th open level still passes and the 257th is refused.
            if (end < text.size() && text[end - 1] != '/' && ++depth > MaxDepth)
                return false;
            at = end;
        }
    }
    return true;
}

// Empty parts are dropped, so "root::a" and ":root:a" both give root and a. The parts are views
// into `path`, which must outlive them.
std::vector<std::string_view> pathParts(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (const auto part : std::views::split(path, ':'))
        if (!part.empty())
            parts.emplace_back(part.begin(), part.end());
    return parts;
}

std::string_view nameOf(const auto& item)
{
    return {item.name(), item.name_size()};
}

std::string_view valueOf(const auto& item)
{
    return {item.value(), item.value_size()};
}

// A bare "0x" or a signed "-0x10" does not count as hexadecimal.
bool isHex(std::string_view value)
{
    return value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X');
}

std::optional<std::int32_t> number(std::string_view value)
{
    return isHex(value) ? scan::integer<std::int32_t>(value, 16) : scan::integer<std::int32_t>(value);
}

const std::string* attribute(std::string_view name, const XmlAttributes* attributes)
{
    if (!attributes)
        return nullptr;
    const auto found = attributes->find(name);
    return found == attributes->end() ? nullptr : &found->second;
}

// An empty optional means no node or no such attribute; an attribute that is present but empty
// gives an empty view.
std::optional<std::string_view> attribute(std::string_view name, const CXXmlAnalyser::ParserNode* node)
{
    const auto* found = node ? node->first_attribute(name.data(), name.size()) : nullptr;
    return found ? std::optional(valueOf(*found)) : std::nullopt;
}

}

const CXXmlNode* CXXmlNode::getChild(std::string_view name) const
{
    return CXXmlAnalyser::getChild(name, &m_children);
}

// Null means that there is no such child; a child without attributes gives an empty map.
const XmlAttributes* CXXmlNode::getChildAttr(std::string_view name) const
{
    const CXXmlNode* child = getChild(name);
    return child ? &child->m_attributes : nullptr;
}

std::unique_ptr<CXXmlAnalyser> CXXmlAnalyser::analyseXML(const char* path)
{
    return analyseXML(std::string(path ? path : ""));
}

std::unique_ptr<CXXmlAnalyser> CXXmlAnalyser::analyseXML(const std::string& path)
{
    auto analyser = std::make_unique<CXXmlAnalyser>();
    // The move is needed because a name inside a conditional expression is not moved from
    // implicitly.
    return analyser->analyse(path) ? std::move(analyser) : nullptr;
}

std::unique_ptr<CXXmlAnalyser> CXXmlAnalyser::analyseXML(std::span<const char> text)
{
    auto analyser = std::make_unique<CXXmlAnalyser>();
    return analyser->analyse(text) ? std::move(analyser) : nullptr;
}

bool CXXmlAnalyser::analyse(const std::string& path)
{
    const auto text = stage::files::read(path);
    return text && analyse(std::span(*text));
}

bool CXXmlAnalyser::analyse(std::span<const char> text)
{
    if (!shallowEnough({text.data(), text.size()}))
        return false;
    // The parser works in place on a terminated copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // The document's names and values point into `buffer`, so the copying below has to finish
    // before either goes away.
    rapidxml::xml_document<char> document;
    try
    {
        document.parse<rapidxml::parse_default>(buffer.data());
    }
    catch (const rapidxml::parse_error&)
    {
        return false;
    }
    // Nodes are appended, so a second call on the same analyser adds to the earlier tree. A failed
    // parse returns before this and leaves m_nodes as it was.
    for (const ParserNode* node = document.first_node(); node; node = node->next_sibling())
        m_nodes.push_back(copyNode(*node, nullptr));
    return true;
}

// Recursion here is bounded by the nesting check. The parent pointer stays valid as lists grow,
// because nodes live on the heap and only their owners move. Text after a first child element
// becomes a child with an empty name.
std::unique_ptr<CXXmlNode> CXXmlAnalyser::copyNode(const ParserNode& from, const CXXmlNode* parent)
{
    auto node = std::make_unique<CXXmlNode>(std::string(nameOf(from)), std::string(valueOf(from)), parent);
    // With a repeated attribute the last value wins: `a="1" a="2"` stores "2".
    if (const auto* first = from.first_attribute(); first && first->name_size() > 0)
        for (const auto* attribute = first; attribute; attribute = attribute->next_attribute())
            node->m_attributes.insert_or_assign(std::string(nameOf(*attribute)), std::string(valueOf(*attribute)));
    // Children are kept only where the content starts with an element, not with character data.
    if (const ParserNode* first = from.first_node(); first && first->name_size() > 0)
        for (const ParserNode* child = first; child; child = child->next_sibling())
            node->m_children.push_back(copyNode(*child, node.get()));
    return node;
}

// Takes the first match at each level and does not go back: if the first "a" has no "b", "a:b"
// gives null even when a later "a" has one. A path without parts also gives null.
const CXXmlNode* CXXmlAnalyser::getNodeByPath(std::string_view path, const XmlNodeList* start) const
{
    const XmlNodeList* list = start ? start : &m_nodes;
    const CXXmlNode* found = nullptr;
    for (const std::string_view part : pathParts(path))
    {
        found = getChild(part, list);
        if (!found)
            return nullptr;
        list = &found->getChilds();
    }
    return found;
}

// Null means that the path was not found; a node without children gives an empty list.
const XmlNodeList* CXXmlAnalyser::getChilds(std::string_view path, const XmlNodeList* start) const
{
    const CXXmlNode* node = getNodeByPath(path, start);
    return node ? &node->getChilds() : nullptr;
}

const XmlAttributes* CXXmlAnalyser::getNodeAttrsMap(std::string_view path, const XmlNodeList* start) const
{
    const CXXmlNode* node = getNodeByPath(path, start);
    return node ? &node->getAttributes() : nullptr;
}

const CXXmlNode* CXXmlAnalyser::getChild(std::string_view name, const XmlNodeList* list)
{
    if (!list)
        return nullptr;
    const auto found =
        std::ranges::find(*list, name, [](const auto& node) { return std::string_view(node->getName()); });
    return found == list->end() ? nullptr : found->get();
}

// A missing attribute and an empty one look the same to the caller.
std::string CXXmlAnalyser::getNodeAttr(std::string_view name, const XmlAttributes* attributes)
{
    const std::string* value = attribute(name, attributes);
    return value ? *value : std::string();
}

std::int32_t CXXmlAnalyser::getNodeAttr(std::string_view name, const XmlAttributes* attributes, std::int32_t fallback)
{
    const std::string* value = attribute(name, attributes);
    return value && !value->empty() ? number(*value).value_or(fallback) : fallback;
}

// The fallback covers only a missing or empty value; text that does not scan as a number gives 0.
float CXXmlAnalyser::getNodeAttr(std::string_view name, const XmlAttributes* attributes, float fallback)
{
    const std::string* value = attribute(name, attributes);
    return value && !value->empty() ? scan::real<float>(*value).value_or(0) : fallback;
}

bool CXXmlAnalyser::getNodeAttr(std::string_view name, const XmlAttributes* attributes, bool fallback)
{
    const std::string* value = attribute(name, attributes);
    if (!value)
        return fallback;
    // A number counts as true unless it is 0, so "2" is true. Otherwise only the exact word "true"
    // is, and an empty value is false rather than the fallback.
    const auto asNumber = scan::integer<std::int32_t>(*value);
    return asNumber ? *asNumber != 0 : *value == "true";
}

std::string CXXmlAnalyser::getNodeAttr(std::string_view name, const ParserNode* node)
{
    return std::string(attribute(name, node).value_or(""));
}

std::int32_t CXXmlAnalyser::getNodeAttr(std::string_view name, const ParserNode* node, std::int32_t fallback)
{
    const auto value = attribute(name, node);
    return value ? number(*value).value_or(fallback) : fallback;
}

// The fallback is for a missing attribute only; an empty value goes to the scan like other text,
// and a failed scan gives 0.
float CXXmlAnalyser::getNodeAttr(std::string_view name, const ParserNode* node, float fallback)
{
    const auto value = attribute(name, node);
    return value ? scan::real<float>(*value).value_or(0) : fallback;
}

bool CXXmlAnalyser::getNodeAttr(std::string_view name, const ParserNode* node, bool fallback)
{
    const auto value = attribute(name, node);
    if (!value)
        return fallback;
    // The two words are settled first; what is neither a word nor a number ends as false, and the
    // fallback serves only a missing attribute.
    if (*value == "true" || *value == "false")
        return *value == "true";
    return scan::integer<std::int32_t>(*value).value_or(0) != 0;
}
