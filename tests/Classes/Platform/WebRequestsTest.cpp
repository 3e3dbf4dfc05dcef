/*
 * Runs the game's web requests against a local HTTP server and checks what is sent, how each
 * answer ends and what the screens are asked to do. The fixture points the start-up address at the
 * server, which records each request and answers by the last word of the path. A test stores its
 * answer first, starts a request and then plays frames until a delegate, a callback or the mask
 * reports the end. Results arrive either as arguments or through the shared records of DataPool.
 * The fixture also installs itself as the screens' listener, so the order of mask and dialog calls
 * can be compared.
 */
#include "Classes/ReleaseServices.h"
#include "Classes/VxLib/TestWebServer.h"
#include "Core/MD5.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/IAPRequest.h"
#include "Platform/InnerBuyData.h"
#include "Platform/MyServerList.h"
#include "Platform/PlatformUI.h"
#include "Platform/PlazaRequest.h"
#include "Platform/UserInfoRequest.h"

#include <config/Settings.h>
#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

/// Writes down what the requests ask of the screens.
struct MaskUI : IPlatformUI
{
    void ShowLoading(Spinner spinner) override
    {
        events.push_back(spinner == Spinner::Centre ? "show" : "show corner");
    }
    void HideLoading() override { events.push_back("hide"); }
    void showMessage(const std::string& title, const std::string& text) override
    {
        events.push_back("dialog " + title + "|" + text);
    }
    std::vector<std::string> events;
};

/// A request that writes down how it ended.
struct Probe : DefaultRequest
{
    // The record belongs to the test and is held by reference, so it must outlive the request; the
    // tests wait for it to be filled before they leave.
    explicit Probe(std::string& record) : ended(record) {}
    void parseJson(const VxJson::Value& data) override { ended = "data " + VxJson::textAttribute(data, "x", "-"); }
    void didRequestFailed(int code) override
    {
        // The default handling still runs, so the mask and dialog calls of a failure reach the
        // recorder as they would for any request that keeps it.
        DefaultRequest::didRequestFailed(code);
        ended = "failed " + std::to_string(code);
    }
    std::string& ended;
};

struct WebRequests : testing::Test
{
    WebRequests()
    {
        // The pattern takes a path of one word and captures it as the key into the answers:
        // "/probe?x=1" is answered with the entry "probe". The request is recorded before the
        // lookup, so one without a prepared answer is still written down.
        web.server.Get(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The target is the path with its query as it was sent, still encoded, so the tests
            // compare the encoding too.
            targets.push_back(request.target);
            headers.push_back(request.get_header_value("Content-Type") + "|" + request.get_header_value("Host"));
            const auto answer = answers.find(request.matches[1].str());
            if (answer == answers.end())
                return;
            response.status = answer->second.first;
            response.set_content(answer->second.second, "application/json");
        });
        setBase("/api");
        IPlatformUI::set(&ui);
    }
    ~WebRequests() override
    {
        // The recorder is a member of this fixture, so the global pointer to it is withdrawn
        // before it is destroyed.
        IPlatformUI::set(nullptr);
        releaseServices();
    }

    void setBase(const std::string& path)
    {
        // The space in the client id is there to be encoded: it must show up as "client+7" in a
        // query but stay a space in signed text. The language returns as the lang parameter of the
        // activity list.
        CDeviceProxy::instance()->setStartupValues(R"({"CLIENT_ID":"client 7","TAVO_POKER_ADMIN":")" + web.url(path) +
                                                   R"(","DEFAULT_LAN":"de_DE"})");
    }

    /// Starts a probe against an answer and gives how it ended.
    std::string probe(int status, std::string body)
    {
        // The answer has to be in place before the request starts, because the server looks it up
        // when the request arrives.
        answers["probe"] = {status, std::move(body)};
        setBase("/probe");
        std::string ended;
        auto* request = new Probe(ended);
        request->setTag("t");
        request->startRequest();
        // Both endings of a Probe write a text that is not empty, so a filled record means that
        // the request has ended. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(playFramesUntil([&] { return !ended.empty(); }));
        return ended;
    }

    /// Waits for the next request to have been answered and its events played.
    template <class Done>
    void answered(Done done)
    {
        // A failed ASSERT leaves only this helper, and the test goes on after the call.
        ASSERT_TRUE(playFramesUntil(done));
        // The condition can turn true in the middle of an answer's events; the further frames let
        // the rest of them play before the test compares.
        playFrames(3);
    }

    /// The query of the last request, after its path.
    std::string lastQuery() const { return targets.back().substr(targets.back().find('?') + 1); }

    TestWebServer web;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::vector<std::string> targets;
    std::vector<std::string> headers;
    MaskUI ui;
};

TEST_F(WebRequests, EveryWayOfEndingReachesTheRequestOnce)
{
    struct Case
    {
        int status;
        const char* body;
        const char* ended;
    };
    // A missing errorNo counts as success and missing data still reaches parseJson, which then
    // reads the fallback "-". An error number may come as text, so "17" ends as 17, while "many",
    // an array and broken JSON all end as 1010. An HTTP status of 500 wins over an errorNo of 0 in
    // the body.
    for (const Case& c : {
             Case{200, R"({"errorNo":0,"data":{"x":"y"}})", "data y"},
             Case{200, R"({"data":{"x":"y"}})", "data y"},
             Case{200, R"({"errorNo":0})", "data -"},
             Case{200, R"({"errorNo":"17","errorMsg":"no"})", "failed 17"},
             Case{200, R"({"errorNo":"many"})", "failed 1010"},
             Case{200, R"([1,2])", "failed 1010"},
             Case{200, R"({"errorNo":0,)", "failed 1010"},
             Case{500, R"({"errorNo":0})", "failed 500"},
             Case{200, "", "failed 0"},
         })
        EXPECT_EQ(probe(c.status, c.body), c.ended) << c.body;
    EXPECT_EQ(headers.back(), "application/json; charset=utf-8|127.0.0.1:" + std::to_string(web.port));
}

TEST_F(WebRequests, TheQueryIsInNameOrderWithTextsEncodedAndTheFirstValueKept)
{
    struct Plain : VxJsonRequest
    {
        void didRequestJsonSuccess(VxJson*) override {}
        void didRequestFailed(int) override {}
    };
    // The request is never started, so it can live on the stack; only the building of its address
    // is looked at.
    Plain plain;
    plain.setBaseUrl("http://web/a.php");
    plain.addParam("type", "client");
    // Encoding works on bytes: the space becomes a plus, the ampersand %26, the tilde %7E and the
    // two bytes of the accented letter %C3%A9.
    plain.addParam("client_id", "a b&c~\xC3\xA9");
    plain.addParam("client_id", "second");
    // Names are ordered by character code, so the capital Z comes before all the small letters.
    plain.addParam("Zone", 3);
    plain.addParam("key", 12345678901LL);
    // A float is written with six decimals, 0.5 as 0.500000.
    plain.addParam("rate", 0.5f);
    // A parameter without a name is dropped and leaves no trace in the address.
    plain.addParam(nullptr, "x");
    EXPECT_EQ(plain.requestUrl(),
              "http://web/a.php?Zone=3&client_id=a+b%26c%7E%C3%A9&key=12345678901&rate=0.500000&type=client");

    Plain asked;
    asked.setBaseUrl("http://web/a.php?v=1");
    asked.addParam("x", 1);
    EXPECT_EQ(asked.requestUrl(), "http://web/a.php?v=1x=1");
    Plain bare;
    bare.setBaseUrl("http://web/a.php");
    EXPECT_EQ(bare.requestUrl(), "http://web/a.php?");
}

TEST_F(WebRequests, TheMaskShowsWhileARequestRunsAndNeverWhenTurnedOff)
{
    EXPECT_EQ(probe(200, R"({"errorNo":0})"), "data -");
    EXPECT_EQ(probe(200, R"({"errorNo":3,"errorMsg":"boom"})"), "failed 3");
    // The first mask is hidden before the second request shows its own. A failure may hide more
    // than once, so hiding has to be harmless when no mask is up. The message "boom" raises no
    // dialog, because these probes never turned dialogs on.
    EXPECT_THAT(ui.events, ElementsAre("show corner", "hide", "show corner", "hide", "hide", "hide"));

    ui.events.clear();
    answers["quiet"] = {200, R"({"errorNo":5})"};
    setBase("/quiet");
    std::string ended;
    auto* quiet = new Probe(ended);
    quiet->setShowLoading(false, false);
    quiet->setShowDialog(true);
    quiet->startRequest();
    answered([&] { return !ended.empty(); });
    // With the mask turned off there is neither a show nor a hide, only what the dialog setting
    // brings.
    EXPECT_THAT(ui.events, ElementsAre("dialog |", "dialog |Http error : 5"));
}

/// Hears the store's answers and reads them from the pool.
struct Store : stage::Object, IAPRequestDelegate
{
    // The call carries no data, so the order must already be in the pool when the delegate hears
    // of it.
    void didGetOrder() override { told.push_back("order " + DataPool::getInstance()->get<IAPOrderData>()->getSign()); }
    void didGetPayItemList() override { told.push_back("list"); }
    void didGetPayItemLogList() override { told.push_back("log"); }
    void didInnerBuy() override { told.push_back("buy"); }
    std::vector<std::string> told;
};

TEST_F(WebRequests, TheStoreRequestsAreSignedWithTheirKeysLast)
{
    const auto store = stage::makeRef<Store>();
    // One body serves all four requests, and each takes from it only the fields it knows.
    answers["api"] = {200, R"({"errorNo":0,"data":{"sign":"s-1","quantity":2.7,"tavo":3.5,
        "props":[{"prop_name":"rose","prop_id":1},{"prop_name":"rose","prop_id":2}],
        "group":[{"goods_group_id":4}],"goods":[{"game_goods_id":9,"game_goods_desp":[{"content":"c"}]}],
        "game_goods_log":[{"game_goods_log_id":1},{"game_goods_log_id":2}]}})"};
    const auto send = [&](auto operation) {
        auto* request = new IAPRequest;
        // The delegate is set first because the operation starts the request.
        request->setDelegate(store);
        operation(request);
    };
    send([](IAPRequest* r) { r->getOrder("googlepay", "role one", "9"); });
    send([](IAPRequest* r) { r->getPayItemLogList("role one"); });
    send([](IAPRequest* r) { r->innerBuy("role one", "9", 2); });
    send([](IAPRequest* r) { r->getPayItemList(); });
    // Only after the fourth answer are all the targets recorded and the records filled, so nothing
    // is compared earlier.
    answered([&] { return store->told.size() == 4; });

    using namespace settings::signing;
    const std::string role = "role one";
    // The digest is taken over the plain values with the secret key at the end: for the order that
    // is "client 7", "role one" and "9", then orderKey. The query carries the same values encoded,
    // and its key parameter stands in name order like the others. Each signed operation has a key
    // of its own, and the goods list goes unsigned. The order sends the client id under another
    // name, game_client_id.
    EXPECT_THAT(targets,
                ElementsAre("/api?game_client_id=client+7&key=" +
                                CMD5Encrypt::EncryptData("client 7" + role + "9" + std::string(orderKey)) +
                                "&name=create_order&product_id=9&rolename=role+one&type=googlepay",
                            "/api?client_id=client+7&key=" +
                                CMD5Encrypt::EncryptData("client 7" + role + std::string(purchaseLogKey)) +
                                "&name=game_buy_log_query&rolename=role+one&type=client",
                            "/api?client_id=client+7&key=" +
                                CMD5Encrypt::EncryptData("client 7" + role + "91" + std::string(inGamePurchaseKey)) +
                                "&name=game_buy&product_id=9&product_quantity=2&rolename=role+one&type=client",
                            "/api?client_id=client+7&name=mall&type=client"));
    EXPECT_THAT(store->told, ElementsAre("order s-1", "log", "buy", "list"));

    DataPool* pool = DataPool::getInstance();
    const InnerBuyData* bought = pool->get<InnerBuyData>();
    // A quantity of 2.7 is cut to a whole number, not rounded to 3.
    EXPECT_EQ(bought->getQuantity(), 2);
    // Two props share the name, and the first in the list is the one found.
    EXPECT_EQ(bought->getPropsByName("rose")->getId(), 1);
    EXPECT_EQ(bought->getPropsByName("lily"), nullptr);
    const PayItemList* items = pool->get<PayItemList>();
    // The purchase log and the goods come from two requests but share this one record.
    EXPECT_EQ(items->getGoodsLogSize(), 2u);
    EXPECT_EQ(items->getGroup(0)->getId(), 4);
    // An index equal to the size is already past the end and gives null instead of reading outside
    // the list.
    EXPECT_EQ(items->getGroup(items->getGroupSize()), nullptr);
    EXPECT_EQ(items->getGoods(0)->getPayGoodsDesp(0)->getContent(), "c");
    EXPECT_EQ(items->getGoods(0)->getPayGoodsDesp(1), nullptr);
    EXPECT_EQ(pool->get<IAPOrderData>()->getPlayload(), "");
    // The pool hands out the same object again, so the pointer kept here also sees what the next
    // answer writes.
    EXPECT_EQ(pool->get<PayItemList>(), items);

    // A second goods list replaces the goods and groups and leaves the purchase log.
    answers["api"] = {200, R"({"errorNo":0,"data":{}})"};
    send([](IAPRequest* r) { r->getPayItemList(); });
    answered([&] { return store->told.size() == 5; });
    // Neither size can be negative, so a sum of 0 means that both lists are empty.
    EXPECT_EQ(items->getGoodsSize() + items->getGroupSize(), 0u);
    EXPECT_EQ(items->getGoodsLogSize(), 2u);
}

/// Hears the lobby's and the profile's answers.
struct Lobby : stage::Object, PlazaRequestDelegate, UserInfoRequestDelegate
{
    void didGetActivityList(int popup, ActivityList* list) override
    {
        // The list's size is cast because %d takes an int.
        told.push_back(stage::format("activities %d %d", popup, static_cast<int>(list->size())));
    }
    void didGetMailTips(PlazaAmount* amount) override
    {
        told.push_back(stage::format("mail %d %d", amount->getMail(), amount->getGiftbag()));
    }
    void didBind() override { told.push_back("bound"); }
    void didGetProxy(UserInfoProxy* proxy) override { told.push_back("proxy " + proxy->getCode()); }
    void didGetProfit() override { told.push_back("profit"); }
    std::vector<std::string> told;
};

TEST_F(WebRequests, TheLobbyAndProfileRequestsCarryTheirParametersAndProfileSignatures)
{
    const auto lobby = stage::makeRef<Lobby>();
    answers["api"] = {200, R"({"errorNo":0,"data":{"popup":1,"activity":[{"title":"a"},{"title":"b"}],
        "amount":{"mail":3,"giftbag":1},"code":"M7"}})"};
    auto* activities = new PlazaRequest;
    activities->setDelegate(lobby);
    activities->setShowLoading(false, false);
    activities->getActivityList();
    auto* mail = new PlazaRequest;
    mail->setDelegate(lobby);
    mail->getMailTips();
    // Both operations take no arguments, so one loop can start them through member pointers.
    for (auto operation : {&UserInfoRequest::getProxy, &UserInfoRequest::getProfit})
    {
        auto* request = new UserInfoRequest;
        request->setDelegate(lobby);
        (request->*operation)();
    }
    auto* bind = new UserInfoRequest;
    bind->setDelegate(lobby);
    bind->bind("SP 1");
    answered([&] { return lobby->told.size() == 5; });

    const std::string key(settings::signing::profileKey);
    // Here the secret key comes first in the digest, the other way round from the store's
    // requests: binding signs profileKey, then "client 7", then "SP 1", all unencoded. A parameter
    // without a value is still sent, as rolename= shows.
    EXPECT_THAT(targets,
                ElementsAre("/api?lang=de_DE&name=activity&server_id=0&type=client",
                            "/api?client_id=client+7&msg_type=all&name=get_message_amount&rolename=&type=client",
                            "/api?md5=" + CMD5Encrypt::EncryptData(key) + "&name=getproxyinfo&rolename=&type=proxy",
                            "/api?md5=" + CMD5Encrypt::EncryptData(key) + "&name=gettavoreview&rolename=&type=proxy",
                            "/api?client_id=client+7&mcode=SP+1&md5=" + CMD5Encrypt::EncryptData(key + "client 7SP 1") +
                                "&name=bind&rolename=&type=proxy"));
    EXPECT_THAT(lobby->told, ElementsAre("activities 1 2", "mail 3 1", "proxy M7", "profit", "bound"));
    // The activity list always shows the mask, whatever its caller set.
    EXPECT_EQ(ui.events.front(), "show");
}

TEST_F(WebRequests, OnlyTheBindFailuresThatHaveTextsAreShown)
{
    for (const int code : {607, 609, 608})
    {
        answers["api"] = {200, stage::format(R"({"errorNo":%d})", code)};
        // No delegate is set, so a failed bind must also end properly when nobody listens.
        auto* bind = new UserInfoRequest;
        bind->bind("x");
        // Everything of one answer happens in the frame that plays it.
        const auto hides = std::ranges::count(ui.events, "hide");
        // With no delegate to report the end, a further hide is the sign that this answer has been
        // played.
        answered([&] { return std::ranges::count(ui.events, "hide") > hides; });
    }
    EXPECT_EQ(std::ranges::count(ui.events, "show"), 3);
    EXPECT_EQ(ui.events.back(), "hide");
    // Three failures bring two dialogs, so one of the codes passes without a text while its mask
    // still comes and goes.
    EXPECT_EQ(std::ranges::count_if(ui.events, [](const std::string& e) { return e.starts_with("dialog"); }), 2);
}

TEST_F(WebRequests, TheServerParametersReachTheCallerAndAFailureIsNeverZero)
{
    answers["api"] = {200, R"({"errorNo":0,"data":{"loginServerIP":"10.0.0.1","loginServerPort":9001,
        "roomServerIP":"10.0.0.2","state":2,"rolename":"role7","game_server_id":"12","mcode":"M"}})"};
    MyServerList* servers = MyServerList::instance();
    EXPECT_EQ(servers->getRoleName(), "");
    EXPECT_FALSE(servers->getIsLPOK());
    // These are the values before any answer; they hold only while no earlier test leaves its own
    // in this shared object.
    EXPECT_EQ(servers->getServerState(), 1);
    EXPECT_EQ(servers->getStoreState(), -1);

    std::vector<std::intptr_t> told;
    // The callback's data is not a pointer to anything: the result code itself travels in it, 0
    // for success.
    const auto callback = [&](void*, void* data) { told.push_back(reinterpret_cast<std::intptr_t>(data)); };
    int target = 0;
    // The number becomes player_type and the text player_id in the query.
    servers->sendRequestLoginServerParam(&target, callback, 1, "device id");
    answered([&] { return told.size() == 1; });
    EXPECT_EQ(lastQuery(), "client_id=client+7&email=&name=server_param&player_id=device+id&player_type=1&type=client");
    EXPECT_EQ(told.back(), 0);
    EXPECT_EQ(servers->getRoleName(), "role7");
    // The server sends this id as the text "12", and it is read as a number.
    EXPECT_EQ(servers->getServerID(), 12);
    EXPECT_EQ(servers->getLoginServerPort(), 9001);
    // This request runs without a mask and without dialogs.
    EXPECT_TRUE(ui.events.empty());

    for (auto [status, body] : {std::pair{200, ""}, std::pair{200, R"({"errorNo":4})"}})
    {
        answers["api"] = {status, body};
        servers->sendRequestLoginServerParam(&target, callback, 2, "fb");
        // The count is taken after sending, which works because the callback comes only in a
        // played frame.
        const std::size_t before = told.size();
        answered([&] { return told.size() > before; });
    }
    // A request can fail with code 0, which the callback would take for success, so UnknownFailure
    // is told in its place; a failure with a number of its own, such as 4, keeps it.
    EXPECT_THAT(told, ElementsAre(0, MyServerList::UnknownFailure, 4));
    // A failure leaves the values of the last good answer as they were.
    EXPECT_EQ(servers->getRoleName(), "role7");
    EXPECT_TRUE(servers->getIsLPOK());
}

TEST(ServerParameters, TheLanguageFollowsTheDeviceUnlessTheStartUpNamesOne)
{
    CDeviceProxy::instance()->setStartupValues(R"({"DEFAULT_LAN":""})");
    MyServerList* servers = MyServerList::instance();
    EXPECT_EQ(servers->getCurrentLanguageType(6), "ru_RU");
    EXPECT_EQ(servers->getCurrentLanguageType(12), "th_TH");
    // Numbers without a language of their own, above the known ones or negative, fall back to
    // English.
    EXPECT_EQ(servers->getCurrentLanguageType(13), "en_US");
    EXPECT_EQ(servers->getCurrentLanguageType(-1), "en_US");
    CDeviceProxy::instance()->setStartupValues(R"({"DEFAULT_LAN":"fr_FR"})");
    // The same device number gave ru_RU above; a language named at start-up wins over it.
    EXPECT_EQ(servers->getCurrentLanguageType(6), "fr_FR");
}

}
