/*
 * Answers lookups from a parsed XML tree; the localised variant searches under "root:" and puts
 * the language code into the text it finds.
 */
#include "Core/ScriptTemplate.h"

namespace
{

constexpr std::string_view LanguageMark = "lag";

}

void CScriptTemplate::init(const std::string& path)
{
    m_pAnalyser = CXXmlAnalyser::analyseXML(path);
}

std::string CScriptTemplate::getValue(const std::string& path)
{
    // Without a tree, as before init, each lookup gives the empty text.
    const CXXmlNode* node = m_pAnalyser ? m_pAnalyser->getNodeByPath(path) : nullptr;
    return node ? node->getText() : std::string();
}

std::string CLocalisedTemplate::getValue(const std::string& key)
{
    return getLanguageValue(CScriptTemplate::getValue("root:" + key));
}

void CLocalisedTemplate::setLanguage(const std::string& code)
{
    if (!code.empty())
        m_language = code;
}

std::string CLocalisedTemplate::getLanguageValue(std::string text) const
{
    // With the default language, "sound/lag/win" becomes "sound/en_US/win"; a text without the
    // mark is returned unchanged.
    if (const auto mark = text.find(LanguageMark); mark != std::string::npos)
        text.replace(mark, LanguageMark.size(), m_language);
    return text;
}
