#include "Platform/QHWebView.h"

#include <stage/Java.h>
#include <stage/Log.h>

namespace
{

constexpr const char* Activity = "com/vx/vizeduv/TavoPoker";

template <class... Args>
bool callActivity(const char* method, const char* signature, const Args&... args)
{
    const auto activity =
        stage::java::callStatic<stage::java::GlobalRef>(Activity, "getJavaActivity", "()Ljava/lang/Object;");
    return activity && stage::java::callMethod(activity->get(), Activity, method, signature, args...);
}

}

void QHWebView::showWebView(const std::string& url, float x, float y, float width, float height)
{
    if (!callActivity("displayWebView", "(IIII)V", static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)))
        stage::log("jni:displayWebView 函数不存在");
    if (!callActivity("updateURL", "(Ljava/lang/String;)V", url))
        stage::log("QHWebView::showWebView:updateURL 函数不存在");
}

void QHWebView::updateURL(const std::string& url)
{
    if (!callActivity("updateURL", "(Ljava/lang/String;)V", url))
        stage::log("QHWebView::updateURL 函数不存在");
}

void QHWebView::removeWebView()
{
    if (!callActivity("removeWebView", "()V"))
        stage::log("QHWebView::removeWebView 函数不存在");
}
