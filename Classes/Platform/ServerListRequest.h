// The request for the login-server parameters of this player, and the record that its answer fills.
#pragma once

#include "Platform/DefaultRequest.h"
#include "Platform/WemData.h"

#include <cstdint>
#include <string>

// The answer's values, kept in the data pool. Another parse overwrites the same object, so a
// reader who needs the values of one login beyond the next must copy them.
class ServerListData : public WemData
{
public:
    // Assigns all the fields, so an answer that lacks one does not keep the value of the login
    // before.
    void parse(const VxJson::Value& data);

    // Points into the record's own string, as the other text getters do; the next parse makes the
    // pointer invalid.
    const char* getLoginServerIP() const { return m_strLoginServerIP.c_str(); }
    std::int32_t getLoginServerPort() const { return m_nLoginServerPort; }
    const char* getRoomServerIP() const { return m_strRoomServerIP.c_str(); }
    std::int32_t getServerState() const { return m_nServerState; }
    const char* getRoleName() const { return m_strRoleName.c_str(); }
    std::int32_t getServerID() const { return m_nServerID; }
    const char* getMcode() const { return m_strMcode.c_str(); }

private:
    std::string m_strLoginServerIP;
    std::int32_t m_nLoginServerPort = 0;
    std::string m_strRoomServerIP;
    std::int32_t m_nServerState = 0;
    std::string m_strRoleName;
    std::int32_t m_nServerID = 0;
    std::string m_strMcode;
};

// Both calls do nothing unless overridden, so a delegate takes only those it needs.
class ServerListRequestDelegate
{
public:
    // Called once the record in the pool is filled.
    virtual void didGetLoginServerParam() {}
    // The code is passed on unchanged from the request.
    virtual void didRequestFailed(int /*code*/) {}
    virtual ~ServerListRequestDelegate() = default;
};

class ServerListRequest : public DefaultRequest
{
public:
    void setDelegate(ServerListRequestDelegate* delegate) { m_pDelegate.set(delegate); }

    void getLoginServerParam(int playerType, const char* playerId, const char* email);

    void parseJson(const VxJson::Value& data) override;
    void didRequestFailed(int code) override;

private:
    DelegateHold<ServerListRequestDelegate> m_pDelegate;
};
