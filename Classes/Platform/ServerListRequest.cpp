/*
 * Asks for the login-server parameters and stores the answer in the ServerListData record of the
 * data pool. The delegate is then told without any data and reads the record from the pool.
 * Success and failure are both passed on only under this request's tag.
 */
#include "Platform/ServerListRequest.h"

#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"

#include <charconv>

namespace
{

constexpr const char* Tag = "ServerParams";

}

void ServerListData::parse(const VxJson::Value& data)
{
    m_strLoginServerIP = VxJson::textAttribute(data, "loginServerIP", "");
    m_nLoginServerPort = VxJson::intAttribute(data, "loginServerPort", 0);
    m_strRoomServerIP = VxJson::textAttribute(data, "roomServerIP", "");
    m_nServerState = VxJson::intAttribute(data, "state", 0);
    m_strRoleName = VxJson::textAttribute(data, "rolename", "");
    // Sent as text or as a number; a text that is no number is 0.
    const std::string id = VxJson::textAttribute(data, "game_server_id", "");
    // Must be set first, because from_chars leaves the number untouched when the text has no
    // leading number or overflows. "42" gives 42, "12a" gives 12 and an empty text gives 0.
    m_nServerID = 0;
    std::from_chars(id.data(), id.data() + id.size(), m_nServerID);
    m_strMcode = VxJson::textAttribute(data, "mcode", "");
}

void ServerListRequest::getLoginServerParam(int playerType, const char* playerId, const char* email)
{
    addParam("type", "client");
    addParam("name", "server_param");
    addParam("player_type", playerType);
    addParam("client_id", CDeviceProxy::instance()->getClientId().c_str());
    addParam("player_id", playerId);
    addParam("email", email);
    setTag(Tag);
    startRequest();
}

void ServerListRequest::parseJson(const VxJson::Value& data)
{
    if (!isCurTag(Tag))
        return;
    // The record is filled before the delegate is told, since the delegate's call carries no data
    // and may read the pool at once.
    DataPool::getInstance()->get<ServerListData>()->parse(data);
    if (m_pDelegate.get())
        m_pDelegate.get()->didGetLoginServerParam();
}

void ServerListRequest::didRequestFailed(int code)
{
    if (isCurTag(Tag) && m_pDelegate.get())
        m_pDelegate.get()->didRequestFailed(code);
}
