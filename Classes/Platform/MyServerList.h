// The server parameters of the current login: the login server, the one room-server address that every room uses
// with its own port, the role name, and the login kind and social-network id that this login was made with.
#pragma once

#include "Core/Singleton.h"

#include <cstdint>
#include <string>

class MyServerList : public Singleton<MyServerList>
{
public:
    /// Takes the parameters from the record pool's ServerListData once a request has filled it.
    void didGetLoginServerParam();

    const char* getLoginServerIP() const { return m_strLoginServerIP.c_str(); }
    std::int32_t getLoginServerPort() const { return m_nLoginServerPort; }
    const char* getRoomServerIP() const { return m_strRoomServerIP.c_str(); }
    std::int32_t getServerState() const { return m_nServerState; }
    std::int32_t getServerID() const { return m_nServerID; }
    /// Empty until parameters have arrived.
    const char* getRoleName() const { return m_strRoleName.c_str(); }
    bool getIsLPOK() const { return m_bIsLPOK; }
    bool getIsTestLine() const { return false; }

    void setLoginType(std::int32_t type) { m_nLoginType = type; }
    std::int32_t getLoginType() const { return m_nLoginType; }
    void setFaceBookid(const std::string& id) { m_strFaceBookid = id; }
    const char* getFaceBookid() const { return m_strFaceBookid.c_str(); }
    void setStoreState(std::int32_t state) { m_nStoreState = state; }
    std::int32_t getStoreState() const { return m_nStoreState; }
    bool getIsFaceDown() const { return false; }
    std::string getFacePic() const { return {}; }

private:
    std::string m_strLoginServerIP;
    std::int32_t m_nLoginServerPort = 0;
    std::string m_strRoomServerIP;
    bool m_bParamArrived = false;
    bool m_bIsLPOK = false;
    std::string m_strRoleName;
    std::int32_t m_nServerState = 1;
    std::int32_t m_nServerID = 0;
    std::string m_strFaceBookid;
    std::int32_t m_nLoginType = 0;
    std::int32_t m_nStoreState = -1;
};
