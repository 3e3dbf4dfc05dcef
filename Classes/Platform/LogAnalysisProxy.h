// The analytics bridge: named events and page views for the Java layer's analytics.
#pragma once

#include "Core/Singleton.h"

#include <cstdint>
#include <string>

// Gives the game one shared object for reporting events, pages, tags and the user's identifier.
// The postEvent overloads are chosen by whether a label, a number or both follow the name.
class CLogAnalysisProxy : public Singleton<CLogAnalysisProxy>
{
public:
    void postEvent(const std::string& name);
    void postEvent(const std::string& name, const std::string& label);
    void postEvent(const std::string& name, std::int32_t value);
    void postEvent(const std::string& name, const std::string& label, std::int32_t value);
    void postPage();
    void postTag(const std::string& tag);
    void send(const std::string& a, const std::string& b, const std::string& c);
    void bindUserIdentifier(const std::string& id);
    void setAppId(const std::string& id);
    // Page starts and ends are accepted but send nothing; postPage() is what reports a page view.
    void startTracPage(const std::string&) {}
    void endTracPage(const std::string&) {}

private:
    friend class Singleton<CLogAnalysisProxy>;
    CLogAnalysisProxy() = default;
};
