/*
 * Puts questions to the Java layer as static calls, with an empty text or false when a call yields
 * no value. The start-up values travel the other way: nativeCallback stores them under the mutex,
 * and their getters copy them out under the same mutex. The cached version and download address
 * are not covered by it.
 */
#include "Platform/DeviceProxy.h"

#include "Platform/JsonObject.h"

#include <stage/Java.h>
#include <stage/Log.h>

namespace
{

constexpr const char* DevicePlugin = "com/plugin/vx/DevicePlugin";
constexpr const char* TextResult = "()Ljava/lang/String;";

std::string askText(const char* method)
{
    return stage::java::callStatic<std::string>(DevicePlugin, method, TextResult).value_or("");
}

}

std::string CDeviceProxy::getDeviceUUID()
{
    std::string id = askText("getUUID");
    stage::log("getUDID: %s", id);
    return id;
}

bool CDeviceProxy::isNetConnected()
{
    return stage::java::callStatic<bool>(DevicePlugin, "getIsNetConnected", "()Z").value_or(false);
}

void CDeviceProxy::quitApp()
{
    stage::java::callStatic(DevicePlugin, "quitApp", "()V");
}

void CDeviceProxy::setClipboardText(const std::string& text)
{
    stage::java::callStatic(DevicePlugin, "setClipboardText", "(Ljava/lang/String;)V", text);
}

std::string CDeviceProxy::appVersion()
{
    // The method is looked up in the Java class by this exact spelling, so both sides must change
    // together.
    if (m_strAppVersion.empty())
        m_strAppVersion = askText("appVesion");
    return m_strAppVersion;
}

std::string CDeviceProxy::getDownloadUrl()
{
    if (m_strDownloadUrl.empty())
        m_strDownloadUrl = askText("getDownloadUrl");
    return m_strDownloadUrl;
}

// Returns a copy, because a reference would be read after the lock has gone, while the Java thread
// may be writing.
std::string CDeviceProxy::copyUnderLock(std::string CDeviceProxy::* value)
{
    VxAutoLock hold(m_mutex);
    return this->*value;
}

std::string CDeviceProxy::getClientId()
{
    return copyUnderLock(&CDeviceProxy::m_strClientId);
}

std::string CDeviceProxy::getWebBaseUrl()
{
    return copyUnderLock(&CDeviceProxy::m_strWebBaseUrl);
}

std::string CDeviceProxy::getDefaultLan()
{
    return copyUnderLock(&CDeviceProxy::m_strDefaultLan);
}

void CDeviceProxy::setStartupValues(const std::string& json)
{
    // Parsed before the lock is taken, so that readers wait only for the three assignments.
    const Json::Value values = parseJsonObject(json).value_or(Json::Value());
    VxAutoLock hold(m_mutex);
    m_strClientId = jsonText(values, "CLIENT_ID");
    m_strWebBaseUrl = jsonText(values, "TAVO_POKER_ADMIN");
    m_strDefaultLan = jsonText(values, "DEFAULT_LAN");
}

// JNI finds this function by its name, which spells the Java package, class and method, so it must
// follow a renaming there.
extern "C" JNIEXPORT void JNICALL Java_com_plugin_vx_DevicePlugin_nativeCallback(JNIEnv* env, jclass, jstring json)
{
    stage::log("Java_com_plugin_vx_DevicePlugin_nativeCallback::start");
    CDeviceProxy::instance()->setStartupValues(stage::java::toUtf8(env, json));
    stage::log("Java_com_plugin_vx_DevicePlugin_nativeCallback::end");
}
