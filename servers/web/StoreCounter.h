// The web services' store and activities: the mall with its goods and pictures, signed orders that a purchase
// settles once, in-game purchases paid in premium currency, and the activity pages.
#pragma once

#include "core/AccountBook.h"

#include <json/json.h>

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
    using Parameters = std::multimap<std::string, std::string>;

    struct Reply
    {
        int error = 0;
        std::string message;
        Json::Value data = Json::objectValue;
    };

    static constexpr int kBadSignature = 403;
    static constexpr int kMissingParameter = 400;
    static constexpr int kUnknownGoods = 410;
    static constexpr int kNotEnoughTavo = 411;
    static constexpr int kUnknownOrder = 412;
    static constexpr int kOrderSettled = 413;

    /// `base` is the services' own address, which the pictures and pages are under; `changed` hears of a player whose
    /// balances an in-game purchase changed, so that the game server can tell the client.
    StoreCounter(AccountBook& accounts, std::string base, std::function<void(std::uint32_t user)> changed);

    /// The answer to a request of the store or the activities; nothing for another request.
    std::optional<Reply> answer(const std::string& name, const Parameters& parameters);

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

    Reply mall() const;
    Reply createOrder(const Parameters& parameters);
    Reply settleOrder(const Parameters& parameters);
    Reply gameBuy(const Parameters& parameters);
    Reply activities() const;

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
