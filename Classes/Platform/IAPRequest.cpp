/*
 * Sends the store's requests and routes each answer by its tag. A request method adds its
 * parameters, then start() sets the tag and sends; parseJson() later compares that tag to choose
 * the pool record to fill and the delegate method to call. Records are filled before the delegate
 * is told, so a view can read the new data from the pool inside its callback.
 */
#include "Platform/IAPRequest.h"

#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/InnerBuyData.h"

#include <config/Settings.h>
#include <stage/Log.h>

namespace
{

constexpr const char* ItemListTag = "getPayItemList";
constexpr const char* OrderTag = "create_order";
constexpr const char* LogTag = "getPayItemLogList";
constexpr const char* InnerBuyTag = "innerBuy";

// Turns null into an empty text, because building a std::string from a null pointer is undefined
// behaviour and the signatures are built from strings.
std::string text(const char* value)
{
    return value ? value : "";
}

}

// Comes last in each request method: the parameters must be in place before startRequest(), and
// parseJson() can place the answer only if the tag was set.
void IAPRequest::start(const char* tag)
{
    setTag(tag);
    setShowLoading(true, true);
    startRequest();
}

void IAPRequest::getPayItemList()
{
    addParam("type", "client");
    addParam("name", "mall");
    addParam("client_id", CDeviceProxy::instance()->getClientId().c_str());
    start(ItemListTag);
}

void IAPRequest::getOrder(const char* payType, const char* roleName, const char* productId)
{
    // Read once, so that the id sent and the id signed are the same text.
    const std::string client = CDeviceProxy::instance()->getClientId();
    addParam("type", payType);
    addParam("name", "create_order");
    addParam("game_client_id", client.c_str());
    addParam("rolename", roleName);
    addParam("product_id", productId);
    addParam("key", sign({client, text(roleName), text(productId), settings::signing::orderKey}).c_str());
    stage::log("IAPRequest::getOrder");
    start(OrderTag);
}

void IAPRequest::getPayItemLogList(const char* roleName)
{
    const std::string client = CDeviceProxy::instance()->getClientId();
    addParam("type", "client");
    addParam("name", "game_buy_log_query");
    addParam("client_id", client.c_str());
    addParam("rolename", roleName);
    // The log covers no single product, so only the client id and role name are signed, with a key
    // of its own.
    addParam("key", sign({client, text(roleName), settings::signing::purchaseLogKey}).c_str());
    start(LogTag);
}

void IAPRequest::innerBuy(const char* roleName, const char* productId, int quantity)
{
    const std::string client = CDeviceProxy::instance()->getClientId();
    addParam("type", "client");
    addParam("name", "game_buy");
    addParam("product_id", productId);
    addParam("client_id", client.c_str());
    addParam("rolename", roleName);
    addParam("product_quantity", quantity);
    // The services sign a quantity of one, whatever quantity is sent.
    addParam("key", sign({client, text(roleName), text(productId), "1", settings::signing::inGamePurchaseKey}).c_str());
    start(InnerBuyTag);
}

void IAPRequest::parseJson(const VxJson::Value& data)
{
    IAPRequestDelegate* delegate = m_pDelegate.get();
    DataPool* pool = DataPool::getInstance();
    if (isCurTag(ItemListTag))
    {
        pool->get<PayItemList>()->parse(data);
        if (delegate)
            delegate->didGetPayItemList();
    }
    else if (isCurTag(OrderTag))
    {
        pool->get<IAPOrderData>()->parse(data);
        if (delegate)
            delegate->didGetOrder();
        stage::log("IAPRequest::getOrderend");
    }
    else if (isCurTag(LogTag))
    {
        // The log shares the PayItemList record with the goods list but has its own parser.
        pool->get<PayItemList>()->parseGoodsLog(data);
        if (delegate)
            delegate->didGetPayItemLogList();
    }
    else if (isCurTag(InnerBuyTag))
    {
        pool->get<InnerBuyData>()->parse(data);
        if (delegate)
            delegate->didInnerBuy();
    }
}
