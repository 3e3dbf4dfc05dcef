// Where the newcomer guide's texts stand on its picture pages, read once from "script/GuideData.xml".
#pragma once

#include "Core/Xml/VxXml.h"
#include "Platform/WemData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class GuideSubItem : public WemData
{
public:
    static constexpr std::int32_t DefaultFontSize = 12;

    void parse(const VxXml::Element* element);
    std::pair<float, float> getSize() const { return m_size; }
    std::pair<float, float> getPoint() const { return m_point; }
    std::int32_t getSubIndex() const { return m_nSubIndex; }
    std::int32_t getFontSize() const { return m_nFontSize; }
    const std::string& getTextID() const { return m_strTextID; }

private:
    std::pair<float, float> m_size{};
    std::pair<float, float> m_point{};
    std::int32_t m_nSubIndex = 0;
    std::int32_t m_nFontSize = DefaultFontSize;
    std::string m_strTextID;
};

class GuideItem : public WemData
{
public:
    void parse(const VxXml::Element* element);
    std::int32_t getIndex() const { return m_nIndex; }
    std::size_t getSubItemSize() const { return m_listItems.size(); }
    /// The first text element of that sub index, or null.
    GuideSubItem* getSubItem(unsigned n) const;

private:
    std::int32_t m_nIndex = 0;
    std::vector<stage::Ref<GuideSubItem>> m_listItems;
};

class GuideData : public WemData
{
public:
    static constexpr const char* File = "script/GuideData.xml";

    GuideData() { loadGuideData(); }
    void loadGuideData();
    /// The first page of that index, or null.
    GuideItem* getItem(unsigned n) const;
    std::size_t getItemSize() const { return m_listItems.size(); }

private:
    std::vector<stage::Ref<GuideItem>> m_listItems;
};
