#include "web/WebService.h"

#include "Core/MD5.h"

#include <config/Settings.h>

#include <gmock/gmock.h>
#include <json/json.h>

namespace practice
{
namespace
{

class WebServiceTest : public testing::Test
{
protected:
    Json::Value ask(std::multimap<std::string, std::string> parameters)
    {
        Json::Value answer;
        EXPECT_TRUE(Json::Reader().parse(web.answer(parameters), answer));
        return answer;
    }

    static std::multimap<std::string, std::string> serverParam(const std::string& type, const std::string& id)
    {
        return {{"type", "client"}, {"name", "server_param"}, {"player_type", type},
                {"player_id", id},  {"client_id", "1"},       {"email", ""}};
    }

    AccountBook accounts{1};
    WebService web{accounts, {"127.0.0.1", 4321}, "127.0.0.1", 0};
};

TEST_F(WebServiceTest, TheServerParametersNameTheLoginServerAndTheSameRoleNameForTheSamePlayer)
{
    const Json::Value first = ask(serverParam("1", "device-a"));
    EXPECT_EQ(first["errorNo"].asInt(), 0);
    EXPECT_EQ(first["data"]["loginServerIP"].asString(), "127.0.0.1");
    EXPECT_EQ(first["data"]["loginServerPort"].asInt(), 4321);
    EXPECT_EQ(first["data"]["roomServerIP"].asString(), "127.0.0.1");
    const std::string roleName = first["data"]["rolename"].asString();
    EXPECT_TRUE(accounts.byRoleName(roleName));

    EXPECT_EQ(ask(serverParam("1", "device-a"))["data"]["rolename"].asString(), roleName);
    EXPECT_NE(ask(serverParam("2", "device-a"))["data"]["rolename"].asString(), roleName) << "another kind of login";
}

TEST_F(WebServiceTest, AnswersTheLobbysRequestsAndRefusesWhatItDoesNotKnow)
{
    const Json::Value activities = ask({{"name", "activity"}, {"type", "client"}});
    EXPECT_EQ(activities["data"]["popup"].asInt(), 0);
    EXPECT_TRUE(activities["data"]["activity"].isArray());
    EXPECT_EQ(ask({{"name", "get_message_amount"}})["data"]["amount"]["mail"].asInt(), 1) << "the welcome mail";

    EXPECT_EQ(ask({{"name", "anything"}})["errorNo"].asInt(), WebService::kUnknownRequest);
    EXPECT_EQ(ask(serverParam("1", ""))["errorNo"].asInt(), WebService::kMissingParameter);
    EXPECT_EQ(ask(serverParam("guest", "x"))["errorNo"].asInt(), WebService::kMissingParameter);
}

TEST_F(WebServiceTest, TheMailPagesNeedTheirKeyAndShowTheNameEscaped)
{
    const std::string roleName = ask(serverParam("1", "device-m"))["data"]["rolename"].asString();
    accounts.update(accounts.byRoleName(roleName)->userId, [](Account& account) { account.name = "<b>Ann</b>"; });
    const auto page = [&](const std::string& type, const std::string& key) {
        return web.mailPage({{"m", "Public"},
                             {"a", "message"},
                             {"rolename", roleName},
                             {"client_id", "c 1"},
                             {"msg_type", type},
                             {"lang", ""},
                             {"key", key}});
    };
    const auto keyOf = [&](const std::string& type) {
        return CMD5Encrypt::EncryptData("c 1" + type + roleName + std::string(settings::signing::mailKey));
    };
    const auto mail = page("mail", keyOf("mail"));
    ASSERT_TRUE(mail);
    EXPECT_THAT(*mail, testing::HasSubstr("Hello &lt;b&gt;Ann&lt;/b&gt;"));
    EXPECT_TRUE(page("giftbag", keyOf("giftbag")));
    EXPECT_FALSE(page("giftbag", keyOf("mail"))) << "a key is for its own page";
    EXPECT_FALSE(page("other", keyOf("other")));
}

}
}
