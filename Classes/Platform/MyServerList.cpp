/*
 * Fetches the login server's parameters, keeps a copy and reports the outcome to one stored
 * callback; it also chooses the language code. The request ends in didGetLoginServerParam() or
 * didRequestFailed(), and the callback's second argument tells them apart: null for success,
 * otherwise the failure code.
 */
#include "Platform/MyServerList.h"

#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/JsonObject.h"

#include <stage/Log.h>

#include <array>

void MyServerList::sendRequestLoginServerParam(void* target, Callback selector, int playerType, const char* playerId)
{
    // Only one target and callback are kept, so a new call replaces the earlier pair.
    m_pCallbackTarget = target;
    m_pfnCallback = std::move(selector);
    const auto profile = parseJsonObject(CFacebookProxy::instance()->getFacebookJson());
    // With no readable profile the email is empty and the request still goes out.
    const std::string email = profile ? jsonText(*profile, "email") : std::string();

    auto* request = new ServerListRequest;
    request->setDelegate(this);
    request->setShowLoading(false, false);
    request->getLoginServerParam(playerType, playerId, email.c_str());
}

void MyServerList::didGetLoginServerParam()
{
    stage::log("didGetLoginServerParam");
    const ServerListData* data = DataPool::getInstance()->get<ServerListData>();
    m_strLoginServerIP = data->getLoginServerIP();
    m_nLoginServerPort = data->getLoginServerPort();
    m_strRoomServerIP = data->getRoomServerIP();
    m_nServerState = data->getServerState();
    m_strRoleName = data->getRoleName();
    m_nServerID = data->getServerID();
    // Set before the callback runs, because getRoleName() empties the name while no answer has
    // arrived.
    m_bParamArrived = m_bIsLPOK = true;
    if (m_pCallbackTarget && m_pfnCallback)
        m_pfnCallback(m_pCallbackTarget, nullptr);
}

void MyServerList::didRequestFailed(int code)
{
    // A code of 0 would become a null pointer and read as success, so UnknownFailure takes its
    // place.
    const std::intptr_t reported = code != 0 ? code : UnknownFailure;
    if (m_pCallbackTarget && m_pfnCallback)
        m_pfnCallback(m_pCallbackTarget, reinterpret_cast<void*>(reported));
}

const std::string& MyServerList::getRoleName()
{
    if (!m_bParamArrived)
        m_strRoleName.clear();
    return m_strRoleName;
}

std::string MyServerList::languageCode(int deviceLanguage)
{
    static constexpr std::array<const char*, 13> Codes = {"en_US", "en_US", "fr_FR", "it_IT", "de_DE", "es_ES", "ru_RU",
                                                          "ko_KR", "ja_JP", "hu_HU", "pt_PT", "ar_AE", "th_TH"};
    // Indexes 0 and 1 both give en_US, 2 gives fr_FR and 12 gives th_TH; -1 or 13 falls back to
    // en_US.
    return deviceLanguage >= 0 && deviceLanguage < static_cast<int>(Codes.size()) ? Codes[deviceLanguage] : "en_US";
}

std::string MyServerList::getCurrentLanguageType(int deviceLanguage) const
{
    const std::string given = CDeviceProxy::instance()->getDefaultLan();
    // A default language from the device proxy wins; the index counts only when that is empty.
    return given.empty() ? languageCode(deviceLanguage) : given;
}
