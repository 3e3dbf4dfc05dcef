#include "web/WebService.h"

#include "web/HelpPages.h"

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
    EXPECT_EQ(ask(serverParam("1", ""))["errorNo"].asInt(), WebReply::kMissingParameter);
    EXPECT_EQ(ask(serverParam("guest", "x"))["errorNo"].asInt(), WebReply::kMissingParameter);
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

/// Two players of the web services, signing their sponsor requests as the game does.
struct SponsorDeskTest : WebServiceTest
{
    SponsorDeskTest()
    {
        ann = ask(serverParam("1", "ann"))["data"]["rolename"].asString();
        bob = ask(serverParam("1", "bob"))["data"]["rolename"].asString();
    }

    static std::string signedBy(const std::string& text)
    {
        return CMD5Encrypt::EncryptData(std::string(settings::signing::profileKey) + text);
    }
    Json::Value proxy(const std::string& name, const std::string& role)
    {
        return ask({{"type", "proxy"}, {"name", name}, {"rolename", role}, {"md5", signedBy(role)}});
    }
    Json::Value bind(const std::string& role, const std::string& code)
    {
        return ask({{"type", "proxy"},
                    {"name", "bind"},
                    {"client_id", "1"},
                    {"rolename", role},
                    {"mcode", code},
                    {"md5", signedBy("1" + role + code)}});
    }

    std::string ann, bob;
};

TEST_F(SponsorDeskTest, APlayerBindsOnceToAnotherPlayersCodeWhoEarnsAndRetrievesInWholeLots)
{
    const Json::Value before = proxy("getproxyinfo", ann)["data"];
    const std::string annsCode = before["code"].asString();
    EXPECT_FALSE(before["is_proxy"].asBool());
    EXPECT_EQ(before["bind_code"].asString(), "");
    EXPECT_EQ(before["tavo_limit"].asString(), "10");

    EXPECT_EQ(bind(bob, "TP1")["errorNo"].asInt(), SponsorDesk::kIrregularCode);
    EXPECT_EQ(bind(ann, annsCode)["errorNo"].asInt(), SponsorDesk::kOwnCode);
    EXPECT_EQ(bind(bob, annsCode)["errorNo"].asInt(), 0);
    EXPECT_EQ(bind(bob, annsCode)["errorNo"].asInt(), SponsorDesk::kBoundAlready);
    EXPECT_EQ(proxy("getproxyinfo", bob)["data"]["bind_code"].asString(), annsCode);

    const Json::Value earned = proxy("getproxyinfo", ann)["data"];
    EXPECT_TRUE(earned["is_proxy"].asBool());
    EXPECT_EQ(earned["tavo_total"].asString(), "25");
    EXPECT_EQ(earned["tavo_current"].asString(), "25");
    const double tavo = accounts.byRoleName(ann)->tavo;
    EXPECT_EQ(proxy("gettavoreview", ann)["data"]["tavo"].asDouble(), 20) << "two whole lots of ten";
    EXPECT_EQ(accounts.byRoleName(ann)->tavo, tavo + 20);
    EXPECT_EQ(proxy("getproxyinfo", ann)["data"]["tavo_current"].asString(), "5");
    EXPECT_EQ(proxy("getproxyinfo", ann)["data"]["tavo_total"].asString(), "25");
}

TEST_F(SponsorDeskTest, ARequestSignedWrongOrForNobodyIsRefused)
{
    EXPECT_EQ(ask({{"type", "proxy"}, {"name", "getproxyinfo"}, {"rolename", ann}, {"md5", signedBy(bob)}})["errorNo"]
                  .asInt(),
              WebReply::kBadSignature);
    EXPECT_EQ(proxy("getproxyinfo", "nobody")["errorNo"].asInt(), WebReply::kMissingParameter);
    const std::string code = proxy("getproxyinfo", ann)["data"]["code"].asString();
    EXPECT_EQ(ask({{"type", "proxy"},
                   {"name", "bind"},
                   {"client_id", "1"},
                   {"rolename", bob},
                   {"mcode", code},
                   {"md5", signedBy("1" + bob + "TP0")}})["errorNo"]
                  .asInt(),
              WebReply::kBadSignature);
    EXPECT_EQ(accounts.byRoleName(bob)->sponsor, 0u);
}

TEST(HelpPagesTest, EachHelpPageIsAPageAndTheFeedbackPageNamesThePlayerSafely)
{
    for (const char* name : {"handRanking", "tutorial", "termOfService", "privacyPolicy"})
    {
        const auto page = HelpPages::page({{"m", "Public"}, {"a", name}});
        ASSERT_TRUE(page) << name;
        EXPECT_THAT(*page, testing::StartsWith("<!DOCTYPE html>")) << name;
    }
    EXPECT_THAT(*HelpPages::page({{"a", "handRanking"}}), testing::HasSubstr("Royal flush"));
    const auto feedback =
        HelpPages::page({{"a", "feedback"}, {"feedback_from", "tp1<script>"}, {"client_version", "1.0"}});
    ASSERT_TRUE(feedback);
    EXPECT_THAT(*feedback, testing::HasSubstr("tp1&lt;script&gt;"));
    EXPECT_THAT(*feedback, testing::HasSubstr(std::string(HelpPages::kFeedbackAddress)));
    EXPECT_THAT(*feedback, testing::Not(testing::HasSubstr("<script>")));
    EXPECT_FALSE(HelpPages::page({{"a", "other"}}));
}

}
}
