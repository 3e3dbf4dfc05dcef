// The device bridge: asks the Java layer for device facts, to quit and to fill the clipboard, and keeps the three
// start-up values that the Java layer hands over once: the client id, the web services' address and the default
// language.
#pragma once

#include "Core/Singleton.h"
#include "VxLib/VxMutex.h"

#include <string>

class CDeviceProxy : public Singleton<CDeviceProxy>
{
public:
    /// Asks the Java layer every time.
    std::string getDeviceUUID();
    std::string getDeviceName() { return getDeviceUUID(); }
    bool isNetConnected();
    void quitApp();
    void setClipboardText(const std::string& text);
    /// Asked of the Java layer until it gives a non-empty answer.
    std::string appVersion();
    std::string getDownloadUrl();

    // The start-up values; any thread.
    std::string getClientId();
    std::string getWebBaseUrl();
    std::string getDefaultLan();
    /// From the Java layer's thread, possibly before the main thread runs.
    void setStartupValues(const std::string& json);

private:
    friend class Singleton<CDeviceProxy>;
    CDeviceProxy() = default;

    std::string copyUnderLock(std::string CDeviceProxy::* value);

    std::string m_strAppVersion;
    std::string m_strClientId;
    std::string m_strWebBaseUrl;
    std::string m_strDefaultLan;
    std::string m_strDownloadUrl;
    stage::Ref<VxMutex> m_mutex = new VxMutex;
};
