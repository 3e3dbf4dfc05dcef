// Read-only configuration from an XML asset, looked up by a ':'-separated path. A lookup never fails: a missing key,
// or a file that could not be read, gives the empty text.
#pragma once

#include "Core/Xml/XXmlAnalyser.h"

#include <memory>
#include <string>

class CScriptTemplate
{
public:
    virtual ~CScriptTemplate() = default;

    virtual void init(const std::string& path);
    virtual std::string getValue(const std::string& path);

private:
    std::unique_ptr<CXXmlAnalyser> m_pAnalyser;
};

/// A file with one element per key under "root", whose text is a file path in which "lag" stands for the language.
class CLocalisedTemplate : public CScriptTemplate
{
public:
    std::string getValue(const std::string& key) override;
    /// An empty code changes nothing.
    void setLanguage(const std::string& code);

protected:
    /// The text with its first "lag" put in the language.
    std::string getLanguageValue(std::string text) const;

private:
    std::string m_language = "en_US";
};
