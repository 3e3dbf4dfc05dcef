// One element of a configuration file, copied out of the parser so that it can be looked up for the rest of the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXXmlNode;

using XmlNodeList = std::vector<std::unique_ptr<CXXmlNode>>;
using XmlAttributes = std::map<std::string, std::string, std::less<>>;

class CXXmlNode
{
public:
    CXXmlNode(std::string name, std::string text, const CXXmlNode* parent)
        : m_name(std::move(name)), m_text(std::move(text)), m_pParent(parent)
    {
    }

    const std::string& getName() const { return m_name; }
    /// The first run of character data in the element, entities translated.
    const std::string& getText() const { return m_text; }
    const CXXmlNode* getParent() const { return m_pParent; }
    const XmlNodeList& getChilds() const { return m_children; }
    const XmlAttributes& getAttributes() const { return m_attributes; }

    const CXXmlNode* getChild(std::string_view name) const;
    const XmlAttributes* getChildAttr(std::string_view name) const;

private:
    friend class CXXmlAnalyser;

    std::string m_name;
    std::string m_text;
    const CXXmlNode* m_pParent;
    XmlNodeList m_children;
    XmlAttributes m_attributes;
};
