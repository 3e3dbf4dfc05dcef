/*
 * Loads the attributes of each message from XML into a map and looks them up by message id and
 * attribute name.
 */
#include "Core/MessageTemplate.h"

#include "Core/Xml/VxXml.h"

#include <algorithm>

void CMessageTemplate::init(const std::string& path)
{
    const auto xml = stage::makeRef<VxXml>();
    if (!xml->loadFile(path))
        return;
    for (const auto* message = VxXml::firstChild(xml->rootElement(), "Message"); message;
         message = VxXml::nextSibling(message, "Message"))
    {
        const char* id = message->Attribute("id");
        // Also skips an id repeated within one file, as the first element has already made its
        // entry.
        if (!id || m_messages.contains(id))
            continue;
        auto& attributes = m_messages[id];
        for (const auto* attribute = VxXml::firstAttribute(message); attribute;
             attribute = VxXml::nextAttribute(attribute))
            attributes.push_back({VxXml::attributeName(attribute), VxXml::attributeValue(attribute)});
    }
}

std::string CMessageTemplate::getValue(std::int32_t id, const std::string& name)
{
    // Ids are kept as text, so the number 7 finds "7" but not "007".
    const auto message = m_messages.find(std::to_string(id));
    if (message == m_messages.end())
        return {};
    const auto pair = std::ranges::find(message->second, name, &MessAttrPair::name);
    return pair == message->second.end() ? std::string() : pair->value;
}
