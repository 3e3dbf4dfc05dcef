#include "Platform/WebPageView.h"
#include "Classes/Platform/JavaLayer.h"
#include "Classes/UILayer/GameScreen.h"
#include "Classes/VxLib/TestWebServer.h"

#include <stage/Keyboard.h>
#include <stage/TextureCache.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

namespace
{

constexpr const char* WebViewClass = "com/vx/vizeduv/WebView";
/// The page's rectangle in window pixels from the top left; the harness's window has a pixel for each unit.
constexpr stage::Vec2 PageAt{100, 50};
constexpr stage::Size PageSize{600, 400};
constexpr stage::Rect PageOnScreen{{100, 640 - 50 - 400}, {600, 400}};

std::string tallPage()
{
    std::string page = R"(<html><body><h2>News</h2><p><a href="/next">Next page</a></p>)";
    for (int line = 0; line < 60; ++line)
        page += "<p>Line " + std::to_string(line) + " of the news.</p>";
    return page + "</body></html>";
}

/// A page whose requests are answered one at a time, each only once the test lets it go: the web view's one loader
/// stays at a request for as long as the test needs.
struct HeldPage
{
    ~HeldPage()
    {
        letGo(INT_MAX);
        std::unique_lock held(lock);
        changed.wait(held, [&] { return answered == arrived; });
    }

    void answer(httplib::Response& response)
    {
        std::unique_lock held(lock);
        const int mine = ++arrived;
        changed.notify_all();
        changed.wait(held, [&] { return released >= mine; });
        response.set_content("<html><body>Held</body></html>", "text/html");
        ++answered;
        changed.notify_all();
    }
    bool waitForRequests(int count)
    {
        std::unique_lock held(lock);
        return changed.wait_for(held, std::chrono::seconds(60), [&] { return arrived >= count; });
    }
    void letGo(int count)
    {
        const std::lock_guard held(lock);
        released = count;
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    int arrived = 0, released = 0, answered = 0;
};

struct WebPage : GameScreen
{
    WebPage()
    {
        launch();
        web.server.Get("/news", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(tallPage(), "text/html");
        });
        web.server.Get("/next", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<html><body><h2>The second page</h2><a href="tavo:close">Close</a></body></html>)",
                                 "text/html");
        });
        web.server.Get("/help", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"(<html><body><form action="/feedback" method="post">
                <textarea name="content"></textarea><input type="submit" value="Send"></form></body></html>)",
                                 "text/html");
        });
        web.server.Post("/feedback", [this](const httplib::Request& request, httplib::Response& response) {
            sent = request.body;
            response.set_content("<html><body>Thank you</body></html>", "text/html");
        });
        web.server.Get("/held",
                       [this](const httplib::Request&, httplib::Response& response) { held.answer(response); });
    }

    static stage::java::GlobalRef view()
    {
        return *stage::java::callStatic<stage::java::GlobalRef>("com/vx/vizeduv/TavoPoker", "webView",
                                                                "()Lcom/vx/vizeduv/WebView;");
    }

    /// Lets the page load and draw, brings its callbacks to the main thread and plays the frames that show it.
    void settle()
    {
        EXPECT_TRUE(stage::java::callMethod(view().get(), WebViewClass, "settle", "()V"));
        JavaMachine::deliverCallbacks();
        harness.run(2 * Harness::Frame);
    }

    void open(const std::string& path, stage::Size size = PageSize)
    {
        ui().showWebView(PageAt, size, web.url(path));
        settle();
    }

    /// Where the page shows a link, on the screen; none when it does not.
    std::optional<stage::Vec2> link(const char* href)
    {
        const auto box = stage::java::callMethod<stage::java::GlobalRef>(view().get(), WebViewClass, "linkPoint",
                                                                         "(Ljava/lang/String;)[I", href);
        if (!box || !*box)
            return std::nullopt;
        jint at[2] = {};
        stage::java::environment()->GetIntArrayRegion(static_cast<jintArray>(box->get()), 0, 2, at);
        return stage::Vec2{PageOnScreen.minX() + static_cast<float>(at[0]),
                           PageOnScreen.maxY() - static_cast<float>(at[1])};
    }

    std::string address()
    {
        return stage::java::callMethod<std::string>(view().get(), WebViewClass, "address", "()Ljava/lang/String;")
            .value_or("");
    }

    static bool white(stage::Color4 pixel) { return pixel.r == 255 && pixel.g == 255 && pixel.b == 255; }

    JavaMachine java;
    TestWebServer web;
    // Lets its requests go before the server stops.
    HeldPage held;
    std::string sent;
};

TEST_F(WebPage, ShowsThePageInItsRectangleOverTheGameAndTheMaskGoesWhenItHasLoaded)
{
    open("/news");

    stage::Node* page = harness.showing(WebPageView::Name);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->screenBox(), PageOnScreen);
    EXPECT_FALSE(ui().isLoadingShown());
    const auto inked = [](const stage::Image& shot) {
        int count = 0;
        for (int y = 50; y < 450; ++y)
            for (int x = 100; x < 700; ++x)
                count += !white(shot.at(x, y));
        return count;
    };
    const stage::Image shot = harness.shot();
    // The page's white ground fills its rectangle from the corner; the game shows around it.
    EXPECT_TRUE(white(shot.at(101, 51)));
    EXPECT_TRUE(white(shot.at(698, 448)));
    EXPECT_FALSE(white(shot.at(98, 51)));
    EXPECT_FALSE(white(shot.at(702, 448)));
    EXPECT_GT(inked(shot), 500) << "the page's text is drawn";
    // A lost drawing context takes the page's pixels from its picture again.
    stage::TextureCache::instance().reloadAll();
    const stage::Image again = harness.shot();
    EXPECT_TRUE(white(again.at(101, 51)));
    EXPECT_EQ(inked(again), inked(shot));

    ui().removeWebView();
    harness.run(Harness::Frame);
    EXPECT_EQ(harness.showing(WebPageView::Name), nullptr);
    EXPECT_EQ(root().childByTag(CUIModule::WebPageTag), nullptr);
}

TEST_F(WebPage, TheWheelAndStrokesScrollATapFollowsALinkAndThePageClosesItself)
{
    open("/news");
    const auto first = link("/next");
    ASSERT_TRUE(first);
    const stage::Vec2 middle = PageOnScreen.centre();

    // Turned toward the player, the wheel shows what lies below.
    stage::Director::instance().deliverWheel(middle, {0, -40});
    settle();
    ASSERT_TRUE(link("/next"));
    EXPECT_EQ(link("/next")->y, first->y + 40);
    // A finger moving up pulls the page with it, and a stroke is no tap.
    harness.drag(middle, middle + stage::Vec2{0, 100});
    settle();
    EXPECT_EQ(link("/next")->y, first->y + 140);
    EXPECT_EQ(address(), web.url("/news"));
    stage::Director::instance().deliverWheel(middle, {0, 400});
    settle();
    EXPECT_EQ(link("/next")->y, first->y);

    harness.tap(*link("/next"));
    settle();
    EXPECT_EQ(address(), web.url("/next"));
    EXPECT_FALSE(ui().isLoadingShown());

    // The page's own close link takes it off the screen.
    ASSERT_TRUE(link("tavo:close"));
    harness.tap(*link("tavo:close"));
    settle();
    EXPECT_EQ(harness.showing(WebPageView::Name), nullptr);
}

TEST_F(WebPage, APageShownAgainAfterALargerOneLooksAsItDidBefore)
{
    constexpr stage::Size Small{300, 200};
    const auto pixels = [&] {
        const stage::Image shot = harness.shot();
        std::vector<stage::Color4> inside;
        for (int y = 50; y < 250; ++y)
            for (int x = 100; x < 400; ++x)
                inside.push_back(shot.at(x, y));
        return inside;
    };
    open("/news", Small);
    const auto before = pixels();
    // Twice larger, so that whatever the view paints into has grown for the larger page.
    open("/news");
    open("/news");
    open("/news", Small);

    ASSERT_NE(harness.showing(WebPageView::Name), nullptr);
    EXPECT_EQ(harness.showing(WebPageView::Name)->screenBox(), stage::Rect({100, 640 - 50 - 200}, Small));
    EXPECT_TRUE(pixels() == before);
    EXPECT_FALSE(white(harness.shot().at(402, 150))) << "the game shows beside the smaller page";
}

TEST_F(WebPage, APageOpenedAgainShowsWhatItsAddressServesNow)
{
    std::atomic<int> mails = 1;
    web.server.Get("/mail", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html><body><a href=\"/mail/" + std::to_string(mails) + "\">Read</a></body></html>",
                             "text/html");
    });
    open("/mail");
    open("/news");
    open("/mail");
    EXPECT_TRUE(link("/mail/1"));
    mails = 2;
    open("/mail");

    EXPECT_FALSE(link("/mail/1"));
    EXPECT_TRUE(link("/mail/2"));
}

TEST_F(WebPage, AFailedPageStillTakesTheMaskAwayAndShowsWhy)
{
    ui().ShowLoading(std::nullopt, 0, false);
    open("/missing");

    EXPECT_FALSE(ui().isLoadingShown());
    ASSERT_NE(harness.showing(WebPageView::Name), nullptr);
    int inked = 0;
    const stage::Image shot = harness.shot();
    for (int y = 50; y < 450; ++y)
        for (int x = 100; x < 700; ++x)
            inked += !white(shot.at(x, y));
    EXPECT_GT(inked, 100) << "a short error is shown";
}

TEST_F(WebPage, APageClosedBeforeItBeganLoadingPutsNoMaskOverTheScreen)
{
    // The loader is busy with a page when the next one opens and closes, as a player's back key can be quicker than
    // the Java layer: that page's start reaches the game only after it has gone.
    ui().showWebView(PageAt, PageSize, web.url("/held"));
    ASSERT_TRUE(held.waitForRequests(1));
    ui().showWebView(PageAt, PageSize, web.url("/held"));
    ui().removeWebView();
    ui().HideLoading(0);
    held.letGo(1);
    ASSERT_TRUE(held.waitForRequests(2));
    JavaMachine::deliverCallbacks();
    EXPECT_FALSE(ui().isLoadingShown()) << "no mask holds the touches of the screen below";
    held.letGo(2);
    settle();
    EXPECT_FALSE(ui().isLoadingShown());
    EXPECT_EQ(harness.showing(WebPageView::Name), nullptr);
}

TEST_F(WebPage, AFieldTakesTheKeyboardAndTheFormIsSent)
{
    open("/help");
    ASSERT_TRUE(link("tavo:field?0"));
    harness.tap(*link("tavo:field?0"));
    settle();
    EXPECT_EQ(dynamic_cast<WebPageView*>(stage::Keyboard::instance().focus()), harness.showing(WebPageView::Name));

    harness.type("Nice tables!");
    stage::Keyboard::instance().backspace();
    settle();
    harness.tap(*link("tavo:submit?0"));
    settle();
    EXPECT_EQ(sent, "content=Nice+tables");
    EXPECT_EQ(address(), web.url("/feedback"));
    EXPECT_EQ(stage::Keyboard::instance().focus(), nullptr) << "the page sent has no field that types";
}

}
