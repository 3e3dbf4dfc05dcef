#include "Platform/LogAnalysisProxy.h"

#include <stage/Java.h>

namespace
{

// JNI writes class names with slashes in place of dots.
constexpr const char* AnalysisPlugin = "com/plugin/gp/LogAnalysisPlugin";

}

void CLogAnalysisProxy::postEvent(const std::string& name)
{
    stage::java::callStatic(AnalysisPlugin, "postEvent", "(Ljava/lang/String;)V", name);
}

void CLogAnalysisProxy::postEvent(const std::string& name, const std::string& label)
{
    stage::java::callStatic(AnalysisPlugin, "postEvent", "(Ljava/lang/String;Ljava/lang/String;)V", name, label);
}

// The overloads with a number call Java methods of other names, while the two with texts alone
// share postEvent and differ by signature.
void CLogAnalysisProxy::postEvent(const std::string& name, std::int32_t value)
{
    stage::java::callStatic(AnalysisPlugin, "postEventA", "(Ljava/lang/String;I)V", name, value);
}

void CLogAnalysisProxy::postEvent(const std::string& name, const std::string& label, std::int32_t value)
{
    stage::java::callStatic(AnalysisPlugin, "postEventLA", "(Ljava/lang/String;Ljava/lang/String;I)V", name, label,
                            value);
}

void CLogAnalysisProxy::postPage()
{
    stage::java::callStatic(AnalysisPlugin, "onPageView", "()V");
}

void CLogAnalysisProxy::postTag(const std::string& tag)
{
    stage::java::callStatic(AnalysisPlugin, "postTag", "(Ljava/lang/String;)V", tag);
}

// Only position tells the three texts apart, so their order must be kept.
void CLogAnalysisProxy::send(const std::string& a, const std::string& b, const std::string& c)
{
    stage::java::callStatic(AnalysisPlugin, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b,
                            c);
}

void CLogAnalysisProxy::bindUserIdentifier(const std::string& id)
{
    stage::java::callStatic(AnalysisPlugin, "bindUserIdentifier", "(Ljava/lang/String;)V", id);
}

void CLogAnalysisProxy::setAppId(const std::string& id)
{
    stage::java::callStatic(AnalysisPlugin, "setAppId", "(Ljava/lang/String;)V", id);
}
