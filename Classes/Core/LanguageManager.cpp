/*
 * Records a new language code, loads its table, for "en" from "en/language.xml", and only then
 * notifies the listeners.
 */
#include "Core/LanguageManager.h"

#include "Core/LanguageTemplate.h"

void CLanguageManager::setLanguage(const std::string& code)
{
    if (code == m_language)
        return;
    m_language = code;
    CLanguageTemplate::instance()->init(code + "/language.xml");
    notify(&ILanguageEvent::actLanguageChanged, code);
}
