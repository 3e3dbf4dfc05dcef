// The lobby's requests: the current activities, and the numbers of mails and gift bags waiting.
#pragma once

#include "Platform/ActivityList.h"
#include "Platform/DefaultRequest.h"

class PlazaRequestDelegate
{
public:
    /// The list lives for the call only.
    virtual void didGetActivityList(int /*popup*/, ActivityList* /*list*/) {}
    /// The counts live for the call only.
    virtual void didGetMailTips(PlazaAmount* /*amount*/) {}
    virtual ~PlazaRequestDelegate() = default;
};

class PlazaRequest : public DefaultRequest
{
public:
    void setDelegate(PlazaRequestDelegate* delegate) { m_pDelegate.set(delegate); }

    void getActivityList();
    void getMailTips();

    void parseJson(const VxJson::Value& data) override;

private:
    DelegateHold<PlazaRequestDelegate> m_pDelegate;
};
