// The web services' store and activities: the mall with its goods and pictures, signed orders that a purchase
// settles once, in-game purchases paid in premium currency, and the activity pages.
#pragma once

#include "core/AccountBook.h"
#include "web/WebReply.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace practice
{

class StoreCounter
{
public:
    static constexpr int kUnknownGoods = 410;
    static constexpr int kNotEnoughTavo = 411;
    static constexpr int kUnknownOrder = 412;
    static constexpr int kOrderSettled = 413;

    /// `base` is the services' own address, which the pictures and pages are under; `changed` hears of a player whose
    /// balances an in-game purchase changed, so that the game server can tell the client.
    StoreCounter(AccountBook& accounts, std::string base, std::function<void(std::uint32_t user)> changed);

    /// The answer to a request of the store or the activities; nothing for another request.
    std::optional<WebReply> answer(const std::string& name, const WebParameters& parameters);

    /// The page of an activity, HTML, or nothing for an unknown one.
    static std::optional<std::string> page(const std::string& file);

private:
    struct Goods;
    struct Order
    {
        std::string roleName;
        std::int32_t goodsId = 0;
        bool settled = false;
    };

    WebReply mall() const;
    WebReply createOrder(const WebParameters& parameters);
    WebReply settleOrder(const WebParameters& parameters);
    WebReply gameBuy(const WebParameters& parameters);
    WebReply activities() const;

    static const Goods* goods(const std::string& productId);
    std::string orderSign(const std::string& orderId, const std::string& roleName) const;

    AccountBook& m_accounts;
    std::string m_base;
    std::function<void(std::uint32_t)> m_changed;
    std::mutex m_lock;
    std::map<std::string, Order> m_orders;
    std::uint32_t m_nextOrder = 1;
};

}
