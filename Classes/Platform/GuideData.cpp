/*
 * Reads the guide's XML into two levels: pages from the "item" elements under the root, and each
 * page's texts from the "item" elements inside it. Both levels go through parseItems, and lookups
 * go by the index written in the file, not by position.
 */
#include "Platform/GuideData.h"

#include <cstdio>

namespace
{

constexpr const char* Item = "item";

/// "x,y" as two floats; a missing attribute leaves (0, 0), and one number sets only the first.
std::pair<float, float> pairAttribute(const VxXml::Element* element, const char* name)
{
    // Zeroed first, because sscanf leaves untouched whatever it cannot read.
    std::pair<float, float> pair{};
    const std::string text = VxXml::textAttribute(element, name, "");
    std::sscanf(text.c_str(), "%f,%f", &pair.first, &pair.second);
    return pair;
}

template <class Record>
std::vector<stage::Ref<Record>> parseItems(const VxXml::Element* parent)
{
    std::vector<stage::Ref<Record>> items;
    for (const VxXml::Element* child = VxXml::firstChild(parent, Item); child; child = VxXml::nextSibling(child, Item))
    {
        const auto item = stage::makeRef<Record>();
        item->parse(child);
        items.push_back(item);
    }
    return items;
}

}

void GuideSubItem::parse(const VxXml::Element* element)
{
    m_size = pairAttribute(element, "size");
    m_point = pairAttribute(element, "pos");
    m_nSubIndex = VxXml::intAttribute(element, "subIndex", 0);
    m_nFontSize = VxXml::intAttribute(element, "fontSize", DefaultFontSize);
    m_strTextID = VxXml::textAttribute(element, "textID", "");
}

void GuideItem::parse(const VxXml::Element* element)
{
    m_nIndex = VxXml::intAttribute(element, "index", 0);
    m_listItems = parseItems<GuideSubItem>(element);
}

GuideSubItem* GuideItem::getSubItem(unsigned n) const
{
    // Searched by value, so indices may have gaps: with sub indices 1, 3, 3, asking for 3 gives
    // the second element and asking for 2 gives null.
    for (const auto& item : m_listItems)
        if (item->getSubIndex() == static_cast<std::int32_t>(n))
            return item;
    return nullptr;
}

void GuideData::loadGuideData()
{
    const auto xml = stage::makeRef<VxXml>();
    // Cleared before the load, so a file that cannot be read leaves no pages instead of the
    // earlier ones.
    m_listItems.clear();
    if (xml->loadFile(File))
        m_listItems = parseItems<GuideItem>(xml->rootElement());
}

GuideItem* GuideData::getItem(unsigned n) const
{
    for (const auto& item : m_listItems)
        if (item->getIndex() == static_cast<std::int32_t>(n))
            return item;
    return nullptr;
}
