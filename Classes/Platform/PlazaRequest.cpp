/*
 * Builds the lobby's two requests and hands their answers to the delegate. Each request sets its
 * tag before it starts, and parseJson tells by that tag which answer it has been given; an answer
 * under another tag is ignored.
 */
#include "Platform/PlazaRequest.h"

#include "Platform/DeviceProxy.h"
#include "Platform/MyServerList.h"

namespace
{

constexpr const char* ActivityTag = "getActivityList";
constexpr const char* MailTag = "getMailTips";

}

void PlazaRequest::getActivityList()
{
    addParam("type", "client");
    addParam("name", "activity");
    addParam("server_id", MyServerList::instance()->getServerID());
    addParam("lang", CDeviceProxy::instance()->getDefaultLan().c_str());
    setTag(ActivityTag);
    setShowLoading(true, true);
    startRequest();
}

void PlazaRequest::getMailTips()
{
    addParam("type", "client");
    addParam("name", "get_message_amount");
    addParam("client_id", CDeviceProxy::instance()->getClientId().c_str());
    addParam("rolename", MyServerList::instance()->getRoleName().c_str());
    addParam("msg_type", "all");
    setTag(MailTag);
    startRequest();
}

void PlazaRequest::parseJson(const VxJson::Value& data)
{
    // May be null: the answer is then still parsed, but nobody is told.
    PlazaRequestDelegate* delegate = m_pDelegate.get();
    if (isCurTag(ActivityTag))
    {
        const int popup = VxJson::intAttribute(data, "popup", 0);
        // This reference goes at the end of the block, so a delegate that wants the list for
        // longer must hold a reference of its own.
        const auto list = stage::makeRef<ActivityList>();
        list->parse(data);
        if (delegate)
            delegate->didGetActivityList(popup, list);
    }
    else if (isCurTag(MailTag))
    {
        PlazaAmount amount;
        amount.parse(data);
        if (delegate)
            delegate->didGetMailTips(&amount);
    }
}
