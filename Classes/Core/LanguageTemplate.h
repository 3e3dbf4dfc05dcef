// The texts on screen in the current language, by key, from the language's "language.xml". Every fixed text, dialog
// text and system message goes through it; a missing key gives the empty text.
#pragma once

#include "Core/ScriptTemplate.h"
#include "Core/Singleton.h"

#include <map>
#include <string>

class CLanguageTemplate : public Singleton<CLanguageTemplate>, public CScriptTemplate
{
public:
    /// Adds the file's texts; a key that is known already keeps its first text, also from an earlier file.
    void init(const std::string& path) override;
    std::string getValue(const std::string& key) override;

private:
    std::map<std::string, std::string, std::less<>> m_texts;
};
