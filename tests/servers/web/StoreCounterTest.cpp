#include "web/WebService.h"

#include "Core/MD5.h"

#include <config/Settings.h>
#include <gmock/gmock.h>

namespace practice
{
namespace
{

/// The web services' store as the client asks it, with the pushes it asks the login server for written down.
class StoreCounterTest : public testing::Test
{
protected:
    Json::Value ask(std::multimap<std::string, std::string> parameters)
    {
        Json::Value answer;
        EXPECT_TRUE(Json::Reader().parse(web.answer(parameters), answer));
        return answer;
    }

    Json::Value order(const std::string& product, const std::string& role)
    {
        const std::string key =
            CMD5Encrypt::EncryptData("1" + role + product + std::string(settings::signing::orderKey));
        return ask({{"name", "create_order"},
                    {"type", "googlepay"},
                    {"game_client_id", "1"},
                    {"rolename", role},
                    {"product_id", product},
                    {"key", key}});
    }
    Json::Value settle(const Json::Value& order, const std::string& settledAs = {})
    {
        WebParameters parameters{{"name", "settle_order"},
                                 {"type", "googlepay"},
                                 {"clientid", "1"},
                                 {"sign", order["data"]["sign"].asString()},
                                 {"payload", order["data"]["payload"].asString()}};
        if (!settledAs.empty())
            parameters.emplace("rolename", settledAs);
        return ask(parameters);
    }
    Json::Value buy(const std::string& product, std::string key = {})
    {
        if (key.empty())
            key = CMD5Encrypt::EncryptData("1" + roleName + product + "1" +
                                           std::string(settings::signing::inGamePurchaseKey));
        return ask({{"name", "game_buy"},
                    {"type", "client"},
                    {"product_id", product},
                    {"client_id", "1"},
                    {"rolename", roleName},
                    {"product_quantity", "1"},
                    {"key", key}});
    }
    Account account() const { return *accounts.byRoleName(roleName); }

    AccountBook accounts{1};
    std::vector<std::uint32_t> pushed;
    WebService web{
        accounts, {"127.0.0.1", 4321, [this](std::uint32_t user) { pushed.push_back(user); }}, "127.0.0.1", 0};
    const std::string roleName = accounts.roleNameFor(1, "device-1");
};

TEST_F(StoreCounterTest, TheMallListsThreeGroupsOfGoodsWithPictures)
{
    const Json::Value mall = ask({{"name", "mall"}, {"type", "client"}, {"client_id", "1"}})["data"];
    ASSERT_EQ(mall["group"].size(), 3u);
    EXPECT_EQ(mall["group"][0]["goods_group_id"].asInt(), 1);
    ASSERT_GE(mall["goods"].size(), 6u);
    for (const Json::Value& goods : mall["goods"])
        EXPECT_THAT(goods["game_goods_icon"].asString(), testing::MatchesRegex("http://127.0.0.1:[0-9]+/goods/.*png"));
}

TEST_F(StoreCounterTest, ASignedOrderIsCreditedOnceWhenSettled)
{
    const Json::Value created = order("3001", roleName);
    ASSERT_EQ(created["errorNo"].asInt(), 0);
    const Json::Value settled = settle(created);
    EXPECT_EQ(settled["errorNo"].asInt(), 0);
    EXPECT_DOUBLE_EQ(settled["data"]["tavo"].asDouble(), 100);
    EXPECT_EQ(settle(created)["errorNo"].asInt(), StoreCounter::kOrderSettled);
    EXPECT_DOUBLE_EQ(account().tavo, AccountBook::kStartingTavo + 100);

    Json::Value forged = order("3002", roleName);
    forged["data"]["sign"] = "0";
    EXPECT_EQ(settle(forged)["errorNo"].asInt(), StoreCounter::kUnknownOrder);
    EXPECT_EQ(order("1001", roleName)["errorNo"].asInt(), StoreCounter::kUnknownGoods)
        << "chips are not sold for money";
    const std::string wrongKey = "0123";
    EXPECT_EQ(ask({{"name", "create_order"},
                   {"game_client_id", "1"},
                   {"rolename", roleName},
                   {"product_id", "3001"},
                   {"key", wrongKey}})["errorNo"]
                  .asInt(),
              WebReply::kBadSignature);
}

TEST_F(StoreCounterTest, AnOrderIsCreditedToItsBuyerWhoeverTheBillingWasSetUpFor)
{
    // The billing is set up once in a run; a player who logged in as another account since buys for that one.
    const std::string earlier = accounts.roleNameFor(1, "device-2");
    const Json::Value created = order("3001", roleName);
    ASSERT_EQ(created["errorNo"].asInt(), 0);
    EXPECT_EQ(settle(created, earlier)["errorNo"].asInt(), 0);
    EXPECT_DOUBLE_EQ(account().tavo, AccountBook::kStartingTavo + 100);
    EXPECT_DOUBLE_EQ(accounts.byRoleName(earlier)->tavo, AccountBook::kStartingTavo);
}

TEST_F(StoreCounterTest, AnInGamePurchasePaysInTavoAndAsksForThePush)
{
    const Json::Value bought = buy("1001");
    ASSERT_EQ(bought["errorNo"].asInt(), 0);
    EXPECT_DOUBLE_EQ(bought["data"]["tavo"].asDouble(), AccountBook::kStartingTavo - 5);
    EXPECT_EQ(bought["data"]["props"][0]["prop_name"].asString(), "money");
    EXPECT_EQ(bought["data"]["props"][0]["prop_type"].asInt(), 1);
    EXPECT_EQ(bought["data"]["props"][0]["prop_value"].asString(), "50000");
    EXPECT_EQ(account().chips, AccountBook::kStartingChips + 50'000);
    EXPECT_THAT(pushed, testing::ElementsAre(account().userId));

    EXPECT_EQ(buy("1001", "forged")["errorNo"].asInt(), WebReply::kBadSignature);
    EXPECT_EQ(buy("1003")["errorNo"].asInt(), 0);
    EXPECT_EQ(buy("1003")["errorNo"].asInt(), StoreCounter::kNotEnoughTavo) << "15 Tavo left";
    EXPECT_DOUBLE_EQ(account().tavo, AccountBook::kStartingTavo - 35);
    EXPECT_EQ(pushed.size(), 2u);
}

TEST_F(StoreCounterTest, ActivitiesHavePages)
{
    const Json::Value list = ask({{"name", "activity"}, {"type", "client"}})["data"]["activity"];
    ASSERT_EQ(list.size(), 2u);
    const std::string url = list[0]["page_url"].asString();
    const std::string file = url.substr(url.rfind('/') + 1);
    EXPECT_THAT(StoreCounter::page(file).value_or(""), testing::HasSubstr("<html>"));
    EXPECT_FALSE(StoreCounter::page("../secret.html"));
}

}
}
