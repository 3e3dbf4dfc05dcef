// The server parameters of the current login, asked of the web services for the login view and kept for the run,
// with the few values of this login (its kind, the social-network id, the billing set-up result) and the choice of
// the language code at start-up.
#pragma once

#include "Core/Singleton.h"
#include "Platform/ServerListRequest.h"

#include <cstdint>
#include <functional>
#include <string>

class MyServerList : public Singleton<MyServerList>, public ServerListRequestDelegate
{
public:
    /// What a failure is reported as when its own code is 0, which would read as success.
    static constexpr int UnknownFailure = VxJsonRequest::NotJson;

    /// Told with a null data on success and with the failure code otherwise, never 0. The target is not held: whoever
    /// asks keeps it alive until the answer.
    using Callback = std::function<void(void* target, void* data)>;

    void sendRequestLoginServerParam(void* target, Callback selector, int playerType, const char* playerId);

    void didGetLoginServerParam() override;
    void didRequestFailed(int code) override;

    const std::string& getLoginServerIP() const { return m_strLoginServerIP; }
    std::int32_t getLoginServerPort() const { return m_nLoginServerPort; }
    const std::string& getRoomServerIP() const { return m_strRoomServerIP; }
    std::int32_t getServerState() const { return m_nServerState; }
    std::int32_t getServerID() const { return m_nServerID; }
    const std::string& getRoleName();
    bool getIsLPOK() const { return m_bIsLPOK; }
    bool getIsTestLine() const { return false; }

    /// The language of the texts: the start-up default when there is one, else that of the engine's device-language
    /// number.
    std::string getCurrentLanguageType(int deviceLanguage) const;
    /// The code of an engine device-language number.
    static std::string languageCode(int deviceLanguage);

    void setStoreState(int state) { m_nStoreState = state; }
    int getStoreState() const { return m_nStoreState; }
    void setLoginType(int type) { m_nLoginType = type; }
    int getLoginType() const { return m_nLoginType; }
    void setFaceBookid(const std::string& id) { m_strFaceBookid = id; }
    std::string getFaceBookid() const { return m_strFaceBookid; }
    bool getIsFaceDown() const { return m_bIsFaceDown; }
    std::string getFacePic() const { return m_strFacePic; }

private:
    friend class Singleton<MyServerList>;
    MyServerList() = default;

    std::string m_strLoginServerIP;
    std::int32_t m_nLoginServerPort = 0;
    std::string m_strRoomServerIP;
    bool m_bParamArrived = false;
    bool m_bIsLPOK = false;
    std::string m_strRoleName;
    std::int32_t m_nServerState = 1;
    std::int32_t m_nServerID = 0;
    void* m_pCallbackTarget = nullptr;
    Callback m_pfnCallback;
    bool m_bIsFaceDown = false;
    std::string m_strFacePic;
    std::string m_strFaceBookid;
    int m_nLoginType = 0;
    int m_nStoreState = -1;
};
