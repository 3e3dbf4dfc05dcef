// The store's four requests: the goods list, a billing order, the purchase log and a purchase paid with the premium
// currency. Each answer fills its record in the pool, then tells the store view.
#pragma once

#include "Platform/DefaultRequest.h"

class IAPRequestDelegate
{
public:
    virtual void didGetOrder() {}
    virtual void didGetPayItemList() {}
    virtual void didGetPayItemLogList() {}
    virtual void didInnerBuy() {}
    virtual ~IAPRequestDelegate() = default;
};

class IAPRequest : public DefaultRequest
{
public:
    void setDelegate(IAPRequestDelegate* delegate) { m_pDelegate.set(delegate); }

    void getPayItemList();
    void getOrder(const char* payType, const char* roleName, const char* productId);
    void getPayItemLogList(const char* roleName);
    void innerBuy(const char* roleName, const char* productId, int quantity);

    void parseJson(const VxJson::Value& data) override;

private:
    void start(const char* tag);

    DelegateHold<IAPRequestDelegate> m_pDelegate;
};
