/*
 * Sends the profile's three signed requests and sorts their answers by tag. The sponsor figures go
 * into the UserInfoProxy record of the data pool and from there to the delegate, while the other
 * two answers only report that they came. Of the failures, two bind codes lead to a message on the
 * screen.
 */
#include "Platform/UserInfoRequest.h"

#include "Core/LanguageTemplate.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/MyServerList.h"
#include "Platform/PlatformUI.h"

#include <config/Settings.h>

namespace
{

constexpr const char* BindTag = "bind";
constexpr const char* ProxyTag = "getProxy";
constexpr const char* ProfitTag = "getProfit";

}

void UserInfoProxy::parse(const VxJson::Value& data)
{
    m_bIsProxy = VxJson::boolAttribute(data, "is_proxy", false);
    m_strTavoTotal = VxJson::textAttribute(data, "tavo_total", "");
    m_strTavoMonth = VxJson::textAttribute(data, "tavo_month", "");
    m_strTavoCurrent = VxJson::textAttribute(data, "tavo_current", "");
    m_strBindCode = VxJson::textAttribute(data, "bind_code", "");
    m_strCode = VxJson::textAttribute(data, "code", "");
    m_strLimit = VxJson::textAttribute(data, "tavo_limit", "");
}

// Resets the record in place, so pointers to it stay good. A new field must be added here as well
// as in parse, or it would survive a change of account.
void UserInfoProxy::clear()
{
    m_bIsProxy = false;
    for (std::string* text :
         {&m_strTavoTotal, &m_strTavoMonth, &m_strTavoCurrent, &m_strBindCode, &m_strCode, &m_strLimit})
        text->clear();
}

UserInfoRequest::UserInfoRequest()
{
    // Set once here, so it covers all three requests.
    setShowLoading(true, true);
}

void UserInfoRequest::bind(const char* mcode)
{
    const std::string client = CDeviceProxy::instance()->getClientId();
    const std::string role = MyServerList::instance()->getRoleName();
    // A null code becomes an empty text, since a std::string must not be built from null.
    const std::string code = mcode ? mcode : "";
    addParam("type", "proxy");
    addParam("name", "bind");
    addParam("client_id", client.c_str());
    addParam("rolename", role.c_str());
    addParam("mcode", code.c_str());
    // Signs the same client, role and code that are sent above, after the key and in this order; a
    // change to one of the values must reach both places.
    addParam("md5", sign({settings::signing::profileKey, client, role, code}).c_str());
    setTag(BindTag);
    startRequest();
}

void UserInfoRequest::askProxy(const char* name, const char* tag)
{
    const std::string role = MyServerList::instance()->getRoleName();
    addParam("type", "proxy");
    addParam("name", name);
    addParam("rolename", role.c_str());
    // Only the role name is signed here, without the client id that bind includes.
    addParam("md5", sign({settings::signing::profileKey, role}).c_str());
    setTag(tag);
    startRequest();
}

void UserInfoRequest::getProxy()
{
    askProxy("getproxyinfo", ProxyTag);
}

void UserInfoRequest::getProfit()
{
    askProxy("gettavoreview", ProfitTag);
}

void UserInfoRequest::parseJson(const VxJson::Value& data)
{
    // Without a delegate nothing is parsed, and the figures in the pool stay as they were.
    UserInfoRequestDelegate* delegate = m_pDelegate.get();
    if (!delegate)
        return;
    if (isCurTag(BindTag))
        delegate->didBind();
    else if (isCurTag(ProxyTag))
    {
        UserInfoProxy* proxy = DataPool::getInstance()->get<UserInfoProxy>();
        proxy->parse(data);
        delegate->didGetProxy(proxy);
    }
    else if (isCurTag(ProfitTag))
        delegate->didGetProfit();
}

void UserInfoRequest::didRequestFailed(int code)
{
    // Comes before the filter below, so the loading mask goes away on any failure, including those
    // that show no message.
    hideLoading();
    if (!isCurTag(BindTag) || (code != IrregularCode && code != OwnCode))
        return;
    // Code 607 shows the text under "irr_error" and 609 the one under "own_error", both without a
    // title.
    IPlatformUI::get()->showMessage(
        "", CLanguageTemplate::instance()->getValue(code == IrregularCode ? "irr_error" : "own_error"));
}
