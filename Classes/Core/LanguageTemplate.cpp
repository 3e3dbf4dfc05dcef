#include "Core/LanguageTemplate.h"

#include "Core/Xml/VxXml.h"

void CLanguageTemplate::init(const std::string& path)
{
    const auto xml = stage::makeRef<VxXml>();
    if (!xml->loadFile(path))
        return;
    for (const auto* list = VxXml::firstChild(xml->rootElement(), "List"); list;
         list = VxXml::nextSibling(list, "List"))
    {
        const char* key = list->Attribute("Id");
        const char* text = list->Attribute("t");
        // An entry without both is a slip in the file, not an empty text.
        if (key && text)
            m_texts.try_emplace(key, text);
    }
}

std::string CLanguageTemplate::getValue(const std::string& key)
{
    const auto text = m_texts.find(key);
    return text == m_texts.end() ? std::string() : text->second;
}
