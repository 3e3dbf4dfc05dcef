// The login-server parameters that the web services hand out for one login: where the game servers are and the role
// name that they know the player by.
#pragma once

#include "Platform/WemData.h"

#include <cstdint>
#include <string>

// A record that is filled through its setters and starts with empty texts and zeros, so a reader
// cannot tell a value that was never set from one set to empty or 0.
class ServerListData : public WemData
{
public:
    // The pointer leads into the record's own string and holds only until that field is set again
    // or the record goes; copy the text to keep it longer. The other text getters work the same
    // way.
    const char* getLoginServerIP() const { return m_strLoginServerIP.c_str(); }
    std::int32_t getLoginServerPort() const { return m_nLoginServerPort; }
    const char* getRoomServerIP() const { return m_strRoomServerIP.c_str(); }
    std::int32_t getServerState() const { return m_nServerState; }
    const char* getRoleName() const { return m_strRoleName.c_str(); }
    std::int32_t getServerID() const { return m_nServerID; }
    const char* getMcode() const { return m_strMcode.c_str(); }

    // Address and port change together, so that one server's address is not paired with another's
    // port. The text is taken by value and moved in, which spares a copy when the caller passes a
    // temporary.
    void setLoginServer(std::string ip, std::int32_t port)
    {
        m_strLoginServerIP = std::move(ip);
        m_nLoginServerPort = port;
    }
    void setRoomServerIP(std::string ip) { m_strRoomServerIP = std::move(ip); }
    void setServerState(std::int32_t state) { m_nServerState = state; }
    void setRoleName(std::string name) { m_strRoleName = std::move(name); }
    void setServerID(std::int32_t id) { m_nServerID = id; }
    void setMcode(std::string code) { m_strMcode = std::move(code); }

private:
    std::string m_strLoginServerIP;
    std::int32_t m_nLoginServerPort = 0;
    std::string m_strRoomServerIP;
    std::int32_t m_nServerState = 0;
    std::string m_strRoleName;
    std::int32_t m_nServerID = 0;
    std::string m_strMcode;
};
