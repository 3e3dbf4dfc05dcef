/*
 * Checks the bridges between the C++ code and Java in both directions: calls into Java with their
 * results and texts, and the callbacks by which the sign-in, store, Facebook and web view plug-ins
 * answer. Answers meant for listeners and screens wait until deliverCallbacks() runs them, so a
 * test makes its calls, delivers, and then compares ui.events or its own listener's list.
 * setOutcomes() decides how the next sign-ins, its first value, and purchases, its second, will
 * end, and so has to come before the call it is meant for.
 */
#include "Classes/Platform/JavaLayer.h"
#include "Classes/VxLib/TestWebServer.h"
#include "Platform/DeviceProxy.h"
#include "Platform/FacebookProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/QHWebView.h"
#include "Platform/StoreProxy.h"
#include "Platform/UpgradeProxy.h"
#include "Platform/VxAccountCenter.h"
#include "Platform/VxIAPCenter.h"

namespace
{

using testing::ElementsAre;

/// Where the web view shows a link, asked of the Java side.
struct MethodPoint
{
    MethodPoint(jobject webView, const char* href)
    {
        // The last part of the signature, [I, says that Java returns an int array. A signature
        // that differs from the Java method's would make the lookup fail.
        const auto box = stage::java::callMethod<stage::java::GlobalRef>(webView, "com/vx/vizeduv/WebView", "linkPoint",
                                                                         "(Ljava/lang/String;)[I", href);
        JNIEnv* env = stage::java::environment();
        // Either the call failed or Java returned null. In both cases found stays false, and the
        // caller must check it before using x and y.
        if (!box || !*box)
            return;
        jint values[2] = {};
        // Copies x and y out of the Java array, which must hold at least two values; a shorter one
        // would raise a Java exception.
        env->GetIntArrayRegion(static_cast<jintArray>(box->get()), 0, 2, values);
        x = values[0];
        y = values[1];
        found = true;
    }
    bool found = false;
    std::int32_t x = 0, y = 0;
};

// The text holds a spade of three UTF-8 bytes and a face of four. The face, U+1F600, is the hard
// one: Java stores it as two surrogates, and JNI's own modified UTF-8 would spell it differently
// from standard UTF-8.
constexpr const char* Emoji = "Ace \xE2\x99\xA0 \xF0\x9F\x98\x80 done";

// Hands the JSON to the plug-in and then drains the callbacks, because the values arrive from a
// Java thread. Without the drain the caller might still read the old ones.
void deliverStartupValues(const std::string& json)
{
    stage::java::callStatic("com/plugin/vx/DevicePlugin", "deliverStartupValues", "(Ljava/lang/String;)V", json);
    EXPECT_TRUE(stage::java::callStatic(JavaLayer::DesktopClass, "drainCallbacks", "()V"));
}

TEST_F(JavaLayer, StartUpValuesArriveFromTheJavaThreadAndAreReplacedWhole)
{
    CDeviceProxy* device = CDeviceProxy::instance();
    EXPECT_EQ(device->getClientId(), "client-7");

    deliverStartupValues(R"({"CLIENT_ID":"c","TAVO_POKER_ADMIN":"http://web/","DEFAULT_LAN":"fr_FR"})");
    EXPECT_EQ(device->getClientId() + device->getWebBaseUrl() + device->getDefaultLan(), "chttp://web/fr_FR");
    // The empty language must replace fr_FR: a delivery takes the place of the earlier values and
    // is not merged with them.
    deliverStartupValues(R"({"CLIENT_ID":"d","TAVO_POKER_ADMIN":"http://other/","DEFAULT_LAN":""})");
    EXPECT_EQ(device->getWebBaseUrl(), "http://other/");
    EXPECT_EQ(device->getDefaultLan(), "");
    // Text that does not parse clears the values instead of keeping the last good ones.
    deliverStartupValues("not json");
    EXPECT_EQ(device->getClientId() + device->getWebBaseUrl(), "");
}

TEST_F(JavaLayer, TheDeviceIdIsKeptAndTextsSurviveBothWays)
{
    CDeviceProxy* device = CDeviceProxy::instance();
    const std::string id = device->getDeviceName();
    // A UUID written out has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(device->getDeviceUUID(), id);
    // The id is also written to storage, where a later start can find it again.
    EXPECT_EQ(stage::files::read(storage / "device-id"), id);
    EXPECT_EQ(device->appVersion(), "1.0.0");
    EXPECT_TRUE(device->isNetConnected());

    device->setClipboardText(Emoji);
    EXPECT_EQ(
        stage::java::callStatic<std::string>("com/plugin/vx/DevicePlugin", "clipboardText", "()Ljava/lang/String;"),
        Emoji);
    // Java's own text, made there from a code point beyond the basic plane.
    EXPECT_EQ(stage::java::callStatic<std::string>("java/lang/Character", "toString", "(I)Ljava/lang/String;",
                                                   std::int32_t{0x1F600}),
              "\xF0\x9F\x98\x80");
    // The byte C3 opens a two-byte character, but the space after it cannot complete one. It
    // becomes the replacement character U+FFFD, and the text on both sides survives.
    EXPECT_EQ(stage::java::callStatic<std::string>("java/lang/String", "valueOf",
                                                   "(Ljava/lang/Object;)Ljava/lang/String;", "bad \xC3 byte"),
              "bad \xEF\xBF\xBD byte");
}

TEST_F(JavaLayer, AMissingClassOrMethodOrAJavaExceptionGivesTheDefault)
{
    EXPECT_EQ(stage::java::callStatic<std::string>("com/example/Missing", "x", "()Ljava/lang/String;"), std::nullopt);
    EXPECT_FALSE(stage::java::callStatic("com/plugin/vx/DevicePlugin", "noSuchMethod", "()V"));
    EXPECT_EQ(stage::java::callStatic<std::int32_t>("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "x"),
              std::nullopt);
    // This repeats the call that has just thrown, now with a proper number. It can succeed only if
    // the exception from "x" was cleared, since JNI does not allow ordinary calls while one is
    // pending.
    EXPECT_EQ(stage::java::callStatic<std::int32_t>("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I", "42"),
              42);
    // A null object is answered with the default as well, without a call into Java.
    EXPECT_FALSE(stage::java::callMethod(nullptr, "java/lang/Object", "hashCode", "()I"));
    // A plug-in that is there but cannot post gives false, as a missing one would.
    EXPECT_FALSE(CFacebookProxy::instance()->SharePhoto("a", "b"));
    EXPECT_FALSE(CStoreProxy::instance()->buyTavoCoin(1, "sku"));
    EXPECT_TRUE(CStoreProxy::instance()->initStore("key"));
    EXPECT_EQ(CUpgradeProxy::instance()->getCurrentVersion(), "1.0.0");
    CUpgradeProxy::instance()->onCheckUpdate();
    CLogAnalysisProxy::instance()->postEvent("PlazaView");
    CLogAnalysisProxy::instance()->postEvent("EnterGame", "room", 1001);
    CLogAnalysisProxy::instance()->postPage();
    deliverCallbacks();
    // Of the calls above, initStore is the one that reports to the screens. The refused purchase
    // and the analysis events leave nothing here.
    EXPECT_THAT(ui.events, ElementsAre("setup 0"));
}

struct Listener : stage::Object, VxAccountCenterDelegate
{
    void onLoginFinished(int code, const char* message) override
    {
        told.push_back(std::to_string(code) + " " + message);
    }
    void onLogoutFinished() override { told.push_back("out"); }
    std::vector<std::string> told;
};

TEST_F(JavaLayer, TheAccountCentreTellsItsListenersOnTheMainThread)
{
    VxAccountCenter* center = VxAccountCenter::getInstance();
    const auto listener = stage::makeRef<Listener>();
    center->addDelegate(listener);
    // Adding the same listener twice must count once: the centre holds one reference beside the
    // test's own, and each sign-in is told one time.
    center->addDelegate(listener);
    EXPECT_EQ(listener->referenceCount(), 2);

    center->loginAccountByClassName("gplus.GPlusAccount");
    // The first sign-in has already been started and keeps its success, although nothing has been
    // delivered yet. The new outcome applies to the second one.
    setOutcomes("CANCEL", "SUCCEED");
    center->loginAccountByClassName("gplus.GPlusAccount");
    EXPECT_TRUE(listener->told.empty());
    deliverCallbacks();
    // Code 1 stands for success here and 0 for a cancelled sign-in. Both arrive in the order of
    // the calls.
    EXPECT_THAT(listener->told, ElementsAre("1 practice profile", "0 cancelled"));
    // The cancelled second attempt does not wipe the profile that the first one brought.
    EXPECT_EQ(center->getCurAccount()->getId(), "practice-gplus.GPlusAccount");
    EXPECT_EQ(center->getCurAccount()->getName(), "Practice Player");

    center->logoutAccount();
    deliverCallbacks();
    ASSERT_FALSE(listener->told.empty());
    EXPECT_EQ(listener->told.back(), "out");
    center->removeDelegate(listener);
    // removeDelegate gives the centre's reference back, leaving the test's own.
    EXPECT_EQ(listener->referenceCount(), 1);
}

struct Buyer : stage::Object, VxIAPCenterDelegate
{
    void onSetupIAPFinished(int code, const char* text) override
    {
        told.push_back(stage::format("setup %d %s", code, text));
    }
    void onPurchaseFinished(int code, const char* text) override
    {
        told.push_back(stage::format("purchase %d %s", code, text));
    }
    void onConsumeFinished(int code, const char* text) override
    {
        told.push_back(stage::format("consume %d %s", code, text));
    }
    void onTavoCoinValueAdd(double amount) override { told.push_back(stage::format("tavo %.1f", amount)); }
    std::vector<std::string> told;
};

TEST_F(JavaLayer, ThePracticeStoreReportsOnlyWhatTheServicesCredited)
{
    TestWebServer web;
    std::vector<std::string> asked;
    web.server.Get("/plat", [&](const httplib::Request& request, httplib::Response& response) {
        asked.push_back(request.target);
        // The server credits order-1 with 12.5 and refuses any other order with error 3.
        const bool credit = request.get_param_value("sign") == "order-1";
        response.set_content(credit ? R"({"errorNo":0,"data":{"tavo":12.5}})" : R"({"errorNo":3,"errorMsg":"no"})",
                             "application/json");
    });

    VxIAPCenter* center = VxIAPCenter::getInstance();
    const auto buyer = stage::makeRef<Buyer>();
    center->addDelegate(buyer);
    ASSERT_EQ(center->getDefaultIAPName(), "googlepay.GooglePayIAP");
    center->createIAPByName(center->getDefaultIAPName().c_str());
    // The address and the client id are set on this object, yet the purchases below are made after
    // createIAPByName has been called again. The settlement request still carries
    // clientid=client-7, so these values have to survive that call.
    center->getCurIAP()->setOtherInfo("platapi", web.url("/plat").c_str());
    center->getCurIAP()->setOtherInfo("rolename", "player one");
    center->getCurIAP()->setOtherInfo("clientid", "client-7");
    center->callOtherFunction("initIab");

    for (const char* sign : {"order-1", "order-2"})
    {
        center->createIAPByName(center->getDefaultIAPName().c_str());
        EXPECT_EQ(center->getCurIAP()->getPayType(), "googlepay");
        center->getCurIAP()->setSign(sign);
        center->getCurIAP()->setPlayload("payload");
        center->getCurIAP()->setPrice(1.99f);
        center->startPurchase();
    }
    // No new order is created here, so this purchase goes out with the sign of order-2. The store
    // cancels it before any service is asked, which is why asked holds two requests for three
    // purchases.
    setOutcomes("SUCCEED", "CANCEL");
    center->startPurchase();
    deliverCallbacks();
    center->removeDelegate(buyer);

    // A credited order gives purchase 0, consume 0 and then the amount. The order that the service
    // refused ends with code 6 and is not consumed, and the cancelled one ends with code 1.
    EXPECT_THAT(buyer->told, ElementsAre("setup 0 practice billing", "purchase 0 order-1", "consume 0 order-1",
                                         "tavo 12.5", "purchase 6 order-2", "purchase 1 order-2"));
    EXPECT_THAT(asked,
                ElementsAre("/plat?clientid=client-7&name=settle_order&payload=payload&sign=order-1&type=googlepay",
                            testing::HasSubstr("sign=order-2")));
}

TEST_F(JavaLayer, EveryOtherBridgeCrossesCleanly)
{
    CFacebookProxy* facebook = CFacebookProxy::instance();
    EXPECT_FALSE(facebook->ShareMessage("a", "b", "c", Emoji));
    EXPECT_FALSE(facebook->PostPhotoTOVX("a", "b", "c"));
    EXPECT_FALSE(facebook->InnerShare("a", "b", "c", "d", "e"));
    EXPECT_EQ(facebook->getSessionState(), "CLOSED");
    facebook->clearLoginCache();
    EXPECT_FALSE(facebook->getIsLoginSuccess());

    CLogAnalysisProxy* analysis = CLogAnalysisProxy::instance();
    analysis->postEvent("a", "b");
    analysis->postEvent("a", 1);
    analysis->postTag("t");
    analysis->send("a", "b", "c");
    analysis->bindUserIdentifier("id");
    analysis->setAppId("app");

    CDeviceProxy* device = CDeviceProxy::instance();
    EXPECT_EQ(device->getDownloadUrl(), "");
    device->quitApp();
    // quitApp() is recorded as a request on the Java side, so the test can go on after it.
    EXPECT_EQ(stage::java::callStatic<bool>("com/vx/vizeduv/TavoPoker", "isQuitRequested", "()Z"), true);

    VxAccount* account = VxAccountCenter::getInstance()->getCurAccount();
    // The account centre is shared by the tests of a process. The facts are empty if nobody has
    // signed in so far and hold the practice profile otherwise, so both must be accepted whatever
    // order the tests run in.
    for (const std::string& fact : {account->getGender(), account->getFristName(), account->getLastName(),
                                    account->getLocale(), account->getOtherInfo("key")})
        EXPECT_TRUE(fact.empty() || fact == "male" || fact == "Practice" || fact == "Player" || fact == "en_US");

    VxIAP* iap = VxIAPCenter::getInstance()->getCurIAP();
    iap->callOtherFunction("x");

    const char* manager = "com/vx/store/IabManager";
    // The code 1001 must reach the screens unchanged. The consume notice and postVXBack further
    // down cross as well but leave no event, so two events are expected from four calls.
    stage::java::callStatic(manager, "PurchaseFinished", "(Ljava/lang/String;I)V", "sku", std::int32_t{1001});
    stage::java::callStatic(manager, "ConsumeFinished", "(Ljava/lang/String;I)V", "sku", std::int32_t{0});
    stage::java::callStatic(manager, "TavoCoinValueAdd", "(Ljava/lang/String;D)V", "sku", 2.5);
    stage::java::callStatic("com/plugin/facebook/FacebookConnectPlugin", "postVXBack", "(Ljava/lang/String;)V", "x");
    deliverCallbacks();
    EXPECT_THAT(ui.events, ElementsAre("purchase sku 1001", "tavo sku 2.50"));
}

// The sign-in callbacks capture nothing, so their count has to live outside the test. The test
// sets it back to 0 before its first sign-in.
int facebookAnswers = 0;

TEST_F(JavaLayer, AFacebookSignInNeedsAProfileWithAnId)
{
    CFacebookProxy* facebook = CFacebookProxy::instance();
    std::string logged;
    // The sink writes into a local string of this test and has to be taken off before that string
    // goes away.
    stage::setLogSink([&](std::string_view line) { logged.append(line).append("\n"); });
    facebookAnswers = 0;
    EXPECT_TRUE(facebook->loginFacebook([] { ++facebookAnswers; }));
    // loginFacebook returns true once the request is on its way; the callback runs during this
    // delivery.
    deliverCallbacks();
    EXPECT_EQ(facebookAnswers, 1);
    ASSERT_TRUE(facebook->getIsLoginSuccess());
    PlatformUserInfo* first = facebook->getUserInfo();
    EXPECT_EQ(first->m_strName, "Practice Player");
    EXPECT_THAT(facebook->getFacebookJson(), testing::HasSubstr("\"email\""));

    // After a failure the callback still runs and the success flag drops, but the user info stays
    // the same object, so the pointer taken earlier remains the current one.
    setOutcomes("FAIL", "SUCCEED");
    facebook->loginFacebook([] { ++facebookAnswers; });
    deliverCallbacks();
    EXPECT_EQ(facebookAnswers, 2);
    EXPECT_FALSE(facebook->getIsLoginSuccess());
    EXPECT_EQ(facebook->getUserInfo(), first);

    setOutcomes("CANCEL", "SUCCEED");
    facebook->loginFacebook([] { ++facebookAnswers; });
    deliverCallbacks();
    // A cancelled sign-in does not run the callback: the count stays at 2, and the screens get a
    // cancel event instead.
    EXPECT_EQ(facebookAnswers, 2);
    EXPECT_THAT(ui.events, ElementsAre("cancel facebook 1"));
    stage::setLogSink(nullptr);
    // The profile is the player's own: the log says that it came, not what it holds.
    EXPECT_THAT(logged, testing::HasSubstr("setFacebookJson"));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("Practice Player")));
}

TEST_F(JavaLayer, TheActivitysCallsReachTheScreensInOrder)
{
    const char* activity = "com/vx/vizeduv/TavoPoker";
    // The amount is negative on purpose: the sign has to survive the crossing.
    stage::java::callStatic(activity, "addPokerCoin", "(Ljava/lang/String;I)V", "chips", std::int32_t{-500});
    stage::java::callStatic(activity, "tips", "(Ljava/lang/String;)V", Emoji);
    stage::java::callStatic(activity, "getcode", "(Ljava/lang/String;Ljava/lang/String;)V", "a", "b");
    // A null gift produces no event, and neither does getcode above. The null text given to close
    // does not matter, and the event still comes. Five calls therefore give three events.
    stage::java::callStatic(activity, "recvgift", "(Ljava/lang/Object;)V", nullptr);
    stage::java::callStatic(activity, "close", "(Ljava/lang/String;)V", nullptr);
    EXPECT_TRUE(ui.events.empty());
    deliverCallbacks();
    EXPECT_THAT(ui.events, ElementsAre("chips chips -500", std::string("tips ") + Emoji, "close"));
}

TEST_F(JavaLayer, TheWebViewShowsWebPagesOnlyAndAlwaysFinishes)
{
    TestWebServer web;
    web.server.Get("/mail", [&](const httplib::Request&, httplib::Response& response) {
        // The page carries its counts in a meta tag named tips, which the web view passes on as an
        // event, and a link whose address is a command to the game instead of a page.
        response.set_content(R"(<html><head><meta name="tips" content='{"mail":2,"giftbag":1}'></head>)"
                             R"(<body><a href="tavo:close">Close the mail</a></body></html>)",
                             "text/html");
    });
    const auto view = stage::makeRef<QHWebView>();
    const std::string page = web.url("/mail");
    view->showWebView(page, 100.7f, 50, 400, 300.9f);
    // The web view must settle before its picture is read, or the page might not be drawn yet.
    EXPECT_TRUE(stage::java::callMethod(stage::java::callStatic<stage::java::GlobalRef>(
                                            "com/vx/vizeduv/TavoPoker", "webView", "()Lcom/vx/vizeduv/WebView;")
                                            ->get(),
                                        "com/vx/vizeduv/WebView", "settle", "()V"));
    const auto webView = stage::java::callStatic<stage::java::GlobalRef>("com/vx/vizeduv/TavoPoker", "webView",
                                                                         "()Lcom/vx/vizeduv/WebView;");
    std::int32_t version = 0;
    const auto picture = QHWebView::latestPicture(version);
    ASSERT_TRUE(picture);
    // The fractions are cut off, not rounded: 100.7 becomes 100 and 300.9 becomes 300.
    EXPECT_EQ(std::tuple(picture->x, picture->y, picture->width, picture->height), std::tuple(100, 50, 400, 300));
    // At least one pixel differs from opaque white, so something was drawn and not just an empty
    // page.
    EXPECT_TRUE(std::ranges::any_of(picture->pixels(), [](std::uint32_t pixel) { return pixel != 0xFFFFFFFF; }));
    // The first call moved version on to the picture it returned. With nothing newer drawn, the
    // second call returns nothing.
    EXPECT_FALSE(QHWebView::latestPicture(version));
    // The point is counted from the web view's own corner, since the view itself starts at (100,
    // 50). It hits the tavo:close link, which gives a close event and no page load.
    QHWebView::tap(20, 15);
    EXPECT_TRUE(stage::java::callMethod(webView->get(), "com/vx/vizeduv/WebView", "settle", "()V"));
    // A file address is not shown, but the load must still be ended: it finishes with code 1,
    // where the web page finished with 0. Otherwise the screens would wait for it.
    view->updateURL("file:///etc/hostname");
    EXPECT_TRUE(stage::java::callMethod(webView->get(), "com/vx/vizeduv/WebView", "settle", "()V"));
    deliverCallbacks();
    view->removeWebView();

    EXPECT_THAT(ui.events, ElementsAre("started 0 " + page, R"(tips {"mail":2,"giftbag":1})", "finished 0 " + page,
                                       "close", "started 0 file:///etc/hostname", "finished 1 file:///etc/hostname"));
}

TEST_F(JavaLayer, TheWebViewTakesAndSendsAForm)
{
    TestWebServer web;
    std::string sent;
    web.server.Get("/help", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"(<html><body><form action="/feedback" method="post">
            <input type="hidden" name="client_version" value="1.0.0"><textarea name="content"></textarea>
            <input type="submit" value="Send"></form></body></html>)",
                             "text/html");
    });
    web.server.Post("/feedback", [&](const httplib::Request& request, httplib::Response& response) {
        // Keeps the body as it was sent, so that the encoding can be compared byte for byte.
        sent = request.body;
        response.set_content("<html><body>Thank you</body></html>", "text/html");
    });
    const auto view = stage::makeRef<QHWebView>();
    view->showWebView(web.url("/help"), 0, 0, 600, 400);
    const auto webView = stage::java::callStatic<stage::java::GlobalRef>("com/vx/vizeduv/TavoPoker", "webView",
                                                                         "()Lcom/vx/vizeduv/WebView;");
    const char* WebViewClass = "com/vx/vizeduv/WebView";
    const auto settle = [&] { EXPECT_TRUE(stage::java::callMethod(webView->get(), WebViewClass, "settle", "()V")); };
    // Asks the Java side where the link is and taps there, so the test does not depend on the
    // page's layout. It settles first because the link's place is known only once the page is laid
    // out. A link that is not found ends this lambda alone, not the whole test.
    const auto tapLink = [&](const char* href) {
        settle();
        MethodPoint point(webView->get(), href);
        ASSERT_TRUE(point.found) << href;
        stage::java::callMethod(webView->get(), WebViewClass, "tap", "(II)V", point.x, point.y);
    };
    // Field 0 is the textarea, and the tap gives it the focus, so that the typed text lands there.
    tapLink("tavo:field?0");
    // The backspace at the end removes the exclamation mark again, so the message that is sent
    // ends in "vous".
    stage::java::callMethod(webView->get(), WebViewClass, "type", "(Ljava/lang/String;)V",
                            "Great game \xC3\xA0 vous!\b");
    // Sending encodes the fields in page order, with the hidden client_version first. Spaces
    // become plus signs, and the two bytes of the accented letter become %C3%A0.
    tapLink("tavo:submit?0");
    settle();
    deliverCallbacks();
    view->removeWebView();

    // Emoji cross the bridge as well (above); drawn in a page they would bring in the JDK's shaper, whose glyph
    // caches the leak checker counts as lost.
    EXPECT_EQ(sent, "client_version=1.0.0&content=Great+game+%C3%A0+vous");
    // The answer to the form counts as a page of its own, so the last event is the end of loading
    // /feedback, not /help.
    EXPECT_EQ(ui.events.back(), "finished 0 " + web.url("/feedback"));
}

}
