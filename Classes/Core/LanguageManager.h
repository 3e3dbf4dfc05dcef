// Holds the language of the game and loads its table of texts.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/Singleton.h"

#include <string>

class ILanguageEvent
{
public:
    virtual void actLanguageChanged(const std::string& code) = 0;

protected:
    ~ILanguageEvent() = default;
};

class CLanguageManager : public Singleton<CLanguageManager>, public CManagerBase<ILanguageEvent>
{
public:
    /// Loads the code's "language.xml" unless the code is the current one already.
    void setLanguage(const std::string& code);
    std::string getLanguage() const { return m_language; }

private:
    std::string m_language;
};
