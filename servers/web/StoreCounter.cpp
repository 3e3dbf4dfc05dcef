/*
 * Lists the goods and activities and sells the goods in two ways. answer() maps a request's name
 * to a method and gives nothing for other names, so that the caller can ask another service. A
 * purchase with money takes two requests: createOrder() checks the client's signature, keeps buyer
 * and goods under a new order id and signs that id, and settleOrder() takes both back and credits
 * the buyer. gameBuy() completes a purchase with premium currency in one request. Orders are held
 * in memory under m_lock, while balances are in the account book.
 */
#include "web/StoreCounter.h"

#include "Core/MD5.h"
#include "web/HelpPages.h"

#include <config/Settings.h>
#include <fmt/format.h>

#include <array>
#include <charconv>

namespace practice
{

// One row of the table in goods(). Its text fields point at literals, which lets the whole table
// be constexpr.
struct StoreCounter::Goods
{
    // The group's number times 1000, plus a running number from 1. mall() stops at the first gap,
    // so 1004 would be listed after 1003, but 1005 without a 1004 would not.
    std::int32_t id;
    std::int32_t group;
    const char* title;
    /// 1: bought with money through the store's billing; otherwise with premium currency.
    std::int32_t type;
    // In money or in premium currency, depending on the type.
    double price;
    const char* picture;
    const char* line;
    /// What a purchase gives: prop type 1 chips, 2 premium currency, 3 an item that is only recorded.
    std::int32_t propType;
    // The amount of chips or premium currency that the buyer gets; the recorded items have 1.
    double value;
};

namespace
{

// Divides the goods between the two ways to buy: createOrder() takes only this type, and gameBuy()
// refuses it.
constexpr std::int32_t kMoney = 1;
constexpr std::int32_t kTavo = 2;
constexpr std::int32_t kChipsProp = 1;
constexpr std::int32_t kTavoProp = 2;
constexpr std::int32_t kItemProp = 3;

struct Group
{
    std::int32_t id;
    const char* title;
};

// In the order the store's tabs take them: chips, premium currency, items.
constexpr std::array<Group, 3> kGroups{{{1, "Chips"}, {3, "Tavo"}, {2, "Items"}}};

struct Activity
{
    const char* title;
    // Both the end of the link that activities() gives and the name that page() looks for. The web
    // route takes only lower-case letters before ".html".
    const char* file;
    const char* body;
};

constexpr std::array<Activity, 2> kActivities{{
    {"Weekend bonus", "weekend.html",
     R"(<div class="item"><h2>Weekend bonus</h2><p>Play ten hands on Saturday or Sunday and claim twice the chips of )"
     R"(the daily tasks.</p></div>)"},
    {"Scratch and win", "scratch.html",
     R"(<div class="item"><h2>Scratch and win</h2><p>Every scratch card hides eight prizes. Two cards that show the )"
     R"(same prize pay it once: find the pairs!</p></div>)"},
}};

}

// The base must end in a slash, as "goods/" and "activity/" are appended to it directly.
StoreCounter::StoreCounter(AccountBook& accounts, std::string base, std::function<void(std::uint32_t)> changed)
    : m_accounts(accounts), m_base(std::move(base)), m_changed(std::move(changed))
{
}

// Finds goods by the decimal text of their id, or gives null. The whole text must be a number:
// "1001x", an empty text and a number beyond 32 bits all give null.
const StoreCounter::Goods* StoreCounter::goods(const std::string& productId)
{
    // Static, so that the pointers handed out stay valid after the return.
    static constexpr std::array<Goods, 8> list{{
        {1001, 1, "50,000 chips", kTavo, 5, "chips_1.png", "A stack for the small tables", kChipsProp, 50'000},
        {1002, 1, "120,000 chips", kTavo, 10, "chips_2.png", "20% more chips", kChipsProp, 120'000},
        {1003, 1, "400,000 chips", kTavo, 30, "chips_3.png", "The high rollers' pile", kChipsProp, 400'000},
        {3001, 3, "100 Tavo", kMoney, 0.99, "tavo_1.png", "Premium currency", kTavoProp, 100},
        {3002, 3, "550 Tavo", kMoney, 4.99, "tavo_2.png", "10% more Tavo", kTavoProp, 550},
        {3003, 3, "1,200 Tavo", kMoney, 9.99, "tavo_3.png", "20% more Tavo", kTavoProp, 1'200},
        {2001, 2, "Lucky rose", kTavo, 2, "item_rose.png", "A prop to throw at the table", kItemProp, 1},
        {2002, 2, "Gold card", kTavo, 20, "item_card.png", "A month of the gold card", kItemProp, 1},
    }};
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(productId.data(), productId.data() + productId.size(), id);
    if (error != std::errc{} || end != productId.data() + productId.size())
        return nullptr;
    for (const Goods& each : list)
        if (each.id == id)
            return &each;
    return nullptr;
}

std::optional<WebReply> StoreCounter::answer(const std::string& name, const WebParameters& parameters)
{
    if (name == "mall")
        return mall();
    if (name == "create_order")
        return createOrder(parameters);
    if (name == "settle_order")
        return settleOrder(parameters);
    if (name == "game_buy")
        return gameBuy(parameters);
    if (name == "activity")
        return activities();
    return std::nullopt;
}

WebReply StoreCounter::mall() const
{
    WebReply reply;
    // Set as arrays beforehand, so that a list without entries would still reach the client as []
    // and not be absent.
    reply.data["group"] = Json::arrayValue;
    reply.data["goods"] = Json::arrayValue;
    for (const Group& group : kGroups)
    {
        Json::Value entry;
        entry["goods_group_id"] = group.id;
        entry["goods_group_title"] = group.title;
        reply.data["group"].append(entry);
    }
    // The ids are probed upwards until goods() finds none: group 3 gives 3001, 3002 and 3003, and
    // ends at 3004. The goods thus come in the order of kGroups.
    for (const Group& group : kGroups)
        for (std::int32_t id = group.id * 1000 + 1; const Goods* item = goods(std::to_string(id)); ++id)
        {
            Json::Value entry;
            entry["game_goods_id"] = item->id;
            entry["goods_group_id"] = item->group;
            entry["game_goods_title"] = item->title;
            entry["game_goods_sign"] = fmt::format("tavo.goods.{}", item->id);
            entry["game_goods_type"] = item->type;
            entry["game_goods_icon"] = m_base + "goods/" + item->picture;
            entry["price"] = item->price;
            // The description is a list of coloured lines, here with a single one; append() turns
            // the still empty member into an array.
            Json::Value line;
            line["content"] = item->line;
            line["color"] = "#B9C6D3";
            entry["game_goods_desp"].append(line);
            reply.data["goods"].append(entry);
        }
    return reply;
}

// Ties an order id to its buyer. The signature is not stored: settleOrder() works it out again
// from the order's own role name and compares.
std::string StoreCounter::orderSign(const std::string& orderId, const std::string& roleName) const
{
    return CMD5Encrypt::EncryptData(orderId + roleName + std::string(settings::signing::orderKey));
}

WebReply StoreCounter::createOrder(const WebParameters& parameters)
{
    const auto client = parameter(parameters, "game_client_id");
    const auto roleName = parameter(parameters, "rolename");
    const auto productId = parameter(parameters, "product_id");
    const auto key = parameter(parameters, "key");
    if (!client || !roleName || !productId || !key)
        return WebReply{WebReply::kMissingParameter, "game_client_id, rolename, product_id and key are needed"};
    // The parts are joined without separators, in this order and with the key last; the client
    // must join them in the same way.
    if (*key != CMD5Encrypt::EncryptData(*client + *roleName + *productId + std::string(settings::signing::orderKey)))
        return WebReply{WebReply::kBadSignature, "the order is not signed"};
    const Goods* item = goods(*productId);
    // Goods sold for premium currency and an unknown player get the same answer as unknown goods.
    if (!item || item->type != kMoney || !m_accounts.byRoleName(*roleName))
        return WebReply{kUnknownGoods, "no such goods for sale"};
    // Covers the counter and the map together, so that requests on several threads get different
    // order ids. The checks above touch neither.
    const std::lock_guard lock(m_lock);
    const std::string orderId = fmt::format("order-{}", m_nextOrder++);
    m_orders[orderId] = {*roleName, item->id, false};
    WebReply reply;
    reply.data["payload"] = orderId;
    reply.data["sign"] = orderSign(orderId, *roleName);
    return reply;
}

WebReply StoreCounter::settleOrder(const WebParameters& parameters)
{
    // A store's receipt carries the order, and the order its buyer: whoever the billing was set up for is not asked,
    // as a player who logs in as another account in the same run buys for that one.
    const auto orderId = parameter(parameters, "payload");
    const auto sign = parameter(parameters, "sign");
    if (!orderId || !sign)
        return WebReply{WebReply::kMissingParameter, "payload and sign are needed"};
    // Held to the end, because testing and setting "settled" must be one step: otherwise two
    // settlements of one order at the same time could both pay. orderSign() does not take this
    // lock, so it can be called here.
    const std::lock_guard lock(m_lock);
    const auto order = m_orders.find(*orderId);
    if (order == m_orders.end() || *sign != orderSign(*orderId, order->second.roleName))
        return WebReply{kUnknownOrder, "no such order"};
    // An order is paid once, however often it is settled.
    if (order->second.settled)
        return WebReply{kOrderSettled, "the order is settled already"};
    const Goods* item = goods(std::to_string(order->second.goodsId));
    const auto account = m_accounts.byRoleName(order->second.roleName);
    // Comes before the order is marked, so an order whose buyer is not found stays open.
    if (!item || !account)
        return WebReply{kUnknownOrder, "no such order"};
    order->second.settled = true;
    m_accounts.update(account->userId, [&](Account& stored) { stored.tavo += item->value; });
    WebReply reply;
    // What the order gave, whereas gameBuy() replies with the balance that is left.
    reply.data["tavo"] = item->value;
    return reply;
}

WebReply StoreCounter::gameBuy(const WebParameters& parameters)
{
    const auto client = parameter(parameters, "client_id");
    const auto roleName = parameter(parameters, "rolename");
    const auto productId = parameter(parameters, "product_id");
    const auto key = parameter(parameters, "key");
    if (!client || !roleName || !productId || !key)
        return WebReply{WebReply::kMissingParameter, "client_id, rolename, product_id and key are needed"};
    // The literal "1" stands between the product id and the key; without it the digest would not
    // match the client's.
    const std::string signedText =
        *client + *roleName + *productId + "1" + std::string(settings::signing::inGamePurchaseKey);
    if (*key != CMD5Encrypt::EncryptData(signedText))
        return WebReply{WebReply::kBadSignature, "the purchase is not signed"};
    const Goods* item = goods(*productId);
    const auto account = m_accounts.byRoleName(*roleName);
    if (!item || item->type == kMoney || !account)
        return WebReply{kUnknownGoods, "no such goods for sale"};
    bool paid = false;
    double tavo = 0;
    // The balance is tested and charged in the same update, on the stored account and not on the
    // copy above. With too little Tavo the lambda returns before it changes anything, and "paid"
    // stays false.
    m_accounts.update(account->userId, [&](Account& stored) {
        if (stored.tavo < item->price)
            return;
        stored.tavo -= item->price;
        if (item->propType == kChipsProp)
        {
            stored.chips += static_cast<std::int64_t>(item->value);
            // The highest count only ever rises: with 30,000 chips and a highest of 60,000, buying
            // 50,000 makes both 80,000.
            stored.highestChips = std::max(stored.highestChips, stored.chips);
        }
        // Read within the update, so that the reply has the balance just after this purchase.
        tavo = stored.tavo;
        paid = true;
    });
    if (!paid)
        return WebReply{kNotEnoughTavo, "not enough Tavo"};
    // The client reads its new balances from the game server's push, which comes before this answer is read.
    if (m_changed)
        m_changed(account->userId);
    WebReply reply;
    reply.data["tavo"] = tavo;
    reply.data["quantity"] = 1;
    Json::Value prop;
    prop["prop_id"] = item->id;
    prop["prop_type"] = item->propType;
    prop["prop_name"] = "money";
    // Sent as text without a fraction, such as "50000", while the id and the type are numbers.
    prop["prop_value"] = fmt::format("{}", static_cast<std::int64_t>(item->value));
    reply.data["props"].append(prop);
    return reply;
}

WebReply StoreCounter::activities() const
{
    WebReply reply;
    reply.data["popup"] = 0;
    reply.data["activity"] = Json::arrayValue;
    for (const Activity& activity : kActivities)
    {
        Json::Value entry;
        entry["title"] = activity.title;
        entry["page_url"] = m_base + "activity/" + activity.file;
        reply.data["activity"].append(entry);
    }
    return reply;
}

// Serves the texts compiled in above by exact name and reads no file.
std::optional<std::string> StoreCounter::page(const std::string& file)
{
    for (const Activity& activity : kActivities)
        if (file == activity.file)
            return HelpPages::document(activity.body);
    return std::nullopt;
}

}
