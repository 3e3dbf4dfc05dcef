// Reads a configuration file into a tree of elements that are looked up by a ':'-separated path of names, such as
// "root:audio_button". A file that cannot be read or is not well-formed gives no analyser at all.
#pragma once

#include "Core/Xml/XXmlNode.h"

#include <rapidxml/rapidxml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class CXXmlAnalyser
{
public:
    using ParserNode = rapidxml::xml_node<char>;

    static std::unique_ptr<CXXmlAnalyser> analyseXML(const char* path);
    static std::unique_ptr<CXXmlAnalyser> analyseXML(const std::string& path);
    /// Parses a text in memory.
    static std::unique_ptr<CXXmlAnalyser> analyseXML(std::span<const char> text);

    /// Reads and parses a whole file; false when it cannot be read or parsed.
    bool analyse(const std::string& path);
    bool analyse(std::span<const char> text);

    /// The node at the path, searched from the top-level elements or from the given list.
    const CXXmlNode* getNodeByPath(std::string_view path, const XmlNodeList* start = nullptr) const;
    const XmlNodeList* getChilds(std::string_view path, const XmlNodeList* start = nullptr) const;
    const XmlAttributes* getNodeAttrsMap(std::string_view path, const XmlNodeList* start = nullptr) const;

    static const CXXmlNode* getChild(std::string_view name, const XmlNodeList* list);

    // Attributes from a copied map. A missing or empty value gives the default, and so does one that is not a number.

    static std::string getNodeAttr(std::string_view name, const XmlAttributes* attributes);
    static std::int32_t getNodeAttr(std::string_view name, const XmlAttributes* attributes, std::int32_t fallback);
    static float getNodeAttr(std::string_view name, const XmlAttributes* attributes, float fallback);
    static bool getNodeAttr(std::string_view name, const XmlAttributes* attributes, bool fallback);

    // Attributes of a parser's node, for code that walks a parse of its own.

    static std::string getNodeAttr(std::string_view name, const ParserNode* node);
    static std::int32_t getNodeAttr(std::string_view name, const ParserNode* node, std::int32_t fallback);
    static float getNodeAttr(std::string_view name, const ParserNode* node, float fallback);
    static bool getNodeAttr(std::string_view name, const ParserNode* node, bool fallback);

private:
    static std::unique_ptr<CXXmlNode> copyNode(const ParserNode& from, const CXXmlNode* parent);

    XmlNodeList m_nodes;
};
