/*
 * Runs the HTTP client against a web server inside the process and checks which callbacks a
 * delegate gets, in what order and how often. fetch submits a request with a recorder as its
 * delegate, the test plays frames until the recorder has seen an end, and the recorded letters are
 * compared with the expected string. A second ending for the same request would show in the
 * recorder's count, which finish checks after a few extra frames.
 */
#include "Classes/VxLib/TestWebServer.h"
#include "VxLib/VxHttpClient.h"
#include "VxLib/VxHttpURLResponse.h"

#include <gmock/gmock.h>

#include <atomic>

namespace
{

using testing::ElementsAre;

/// Writes down every event as a letter: R response (with its status), D data, F finished, E failed (with its code).
struct Recorder : IVxMethodDelegate
{
    void didReceiveResponse(VxHttpMethod*, VxHttpURLResponse* response) override
    {
        events += "R" + std::to_string(response->getStatusCode()) + " ";
    }
    void didReceiveData(VxHttpMethod*, unsigned char* bytes, unsigned int count) override
    {
        events += "D ";
        body.append(reinterpret_cast<const char*>(bytes), count);
    }
    void didFinishLoading(VxHttpMethod* method) override
    {
        // The end is recorded before `then` runs, so whatever it submits starts with this request
        // already counted as ended.
        events += "F";
        ++ends;
        if (then)
            then(method);
    }
    // Unlike a finish, a failure does not call `then`.
    void didFailWithError(VxHttpMethod*, eHttpError error) override
    {
        events += "E" + std::to_string(error);
        ++ends;
    }

    std::string events;
    std::string body;
    int ends = 0;
    std::function<void(VxHttpMethod*)> then;
};

/// A recorder that outlives its method, as the method deletes a delegate that is not counted.
struct Counted : stage::Object, Recorder
{
};

// The receive time must be set before the method is executed. The local reference to the method
// goes on return, so a pending request lives by what the client holds, while the returned recorder
// keeps the results readable.
stage::Ref<Counted> fetch(const std::string& url, std::int32_t receiveTime = VxHttpMethod::DefaultTimeout)
{
    const auto recorder = stage::makeRef<Counted>();
    const auto method = stage::makeRef<VxHttpMethod>(METHOD_GET, url.c_str());
    method->setReceiveTime(receiveTime);
    method->executeMethod(recorder);
    return recorder;
}

bool ended(const Counted* recorder)
{
    return recorder->ends != 0;
}

struct HttpClient : testing::Test
{
    /// Waits for every recorder, then a few frames more in which nothing else may come.
    void finish(std::initializer_list<const Counted*> recorders)
    {
        // A failed ASSERT leaves only this helper, so the calling test still runs its own checks.
        ASSERT_TRUE(playFramesUntil([&] { return std::ranges::all_of(recorders, ended); }));
        playFrames(3);
        // The wait accepts any count but zero; this is what catches a request that ended twice.
        for (const Counted* recorder : recorders)
            EXPECT_EQ(recorder->ends, 1) << recorder->events;
    }

    TestWebServer web;
};

TEST_F(HttpClient, PerformsRequestsInSubmissionOrderWithTheDefaultHeaders)
{
    // Filled by the server's handler and read only after finish, when both requests have been
    // answered.
    std::vector<std::string> seen;
    web.server.Get(R"(/(\w+))", [&](const httplib::Request& request, httplib::Response& response) {
        seen.push_back(request.matches[1].str() + " " + request.get_header_value("Cache-Control") + " " +
                       request.get_header_value("Connection") + " " + request.get_header_value("Host"));
        response.set_content(request.matches[1].str(), "text/plain");
    });
    const auto first = fetch(web.url("/first"));
    const auto second = fetch(web.url("/second"));
    finish({first, second});

    const std::string host = "127.0.0.1:" + std::to_string(web.port);
    EXPECT_THAT(seen, ElementsAre("first no-cache Keep-Alive " + host, "second no-cache Keep-Alive " + host));
    EXPECT_EQ(first->events, "R200 D F");
    EXPECT_EQ(second->body, "second");
}

TEST_F(HttpClient, DeliversTheHeadOnceBeforeTheFirstOfManyChunks)
{
    // The provider is asked at offsets 0, 4096 and 8192 and sends a chunk each time; at 12288 it
    // closes the stream.
    web.server.Get("/chunks", [](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= 3 * 4096)
                sink.done();
            else
                sink.write(std::string(4096, 'x').data(), 4096);
            return true;
        });
    });
    const auto recorder = fetch(web.url("/chunks"));
    finish({recorder});
    // Chunks may reach the client joined or split, so the number of D events is left open. The
    // body size below proves that all 12288 bytes came.
    EXPECT_THAT(recorder->events, testing::MatchesRegex("R200 (D )+F"));
    EXPECT_EQ(recorder->body.size(), 3u * 4096);
}

TEST_F(HttpClient, EveryWayOfEndingGivesExactlyOneCallback)
{
    web.server.Get("/empty", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    web.server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("gone", "text/plain");
    });
    web.server.Get("/moved", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(web.url("/missing"));
    });
    web.server.Get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/hostname");
    });

    // Starting a server and stopping it again yields an address where nobody listens. The URL is
    // taken while the server still runs.
    TestWebServer closed;
    const std::string refused = closed.url("/");
    closed.stop();

    const auto empty = fetch(web.url("/empty"));
    const auto missing = fetch(web.url("/missing"));
    const auto moved = fetch(web.url("/moved"));
    const auto elsewhere = fetch(web.url("/elsewhere"));
    const auto nobody = fetch(refused);
    const auto notWeb = fetch("file:///etc/hostname");
    finish({empty, missing, moved, elsewhere, nobody, notWeb});

    // An answer without a body gives neither R nor D: the head is reported only when data follows.
    EXPECT_EQ(empty->events, "F");
    // An error status is still a complete answer, so it finishes rather than fails.
    EXPECT_EQ(missing->events, "R404 D F");
    // The redirect is followed inside the client, and the delegate sees only the final answer.
    EXPECT_EQ(moved->events, "R404 D F");
    // A redirect to a file URL ends with the same error as asking for one directly, so it is no
    // way round the refusal.
    EXPECT_EQ(elsewhere->events, "E2");
    EXPECT_EQ(nobody->events, "E7");
    EXPECT_EQ(notWeb->events, "E2");
    EXPECT_EQ(notWeb->body, "");
}

TEST_F(HttpClient, AStalledTransferEndsWithATimeOut)
{
    std::atomic<bool> released = false;
    // However the test ends, the stall ends and the server thread is joined while `released` is still there.
    struct Release
    {
        std::atomic<bool>& released;
        TestWebServer& web;
        ~Release()
        {
            released = true;
            web.stop();
        }
    } release{released, web};
    web.server.Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        // The answer promises 100 bytes and sends 10, so the client goes on waiting for the other
        // 90.
        response.set_content_provider(100, "text/plain", [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset == 0)
                return sink.write("0123456789", 10);
            // The stall starts once the head and the first bytes are through.
            while (!released)
                std::this_thread::yield();
            // Returning false gives the transfer up, which lets the server thread finish once the
            // test is over.
            return false;
        });
    });
    const auto stalled = fetch(web.url("/stall"), 1);
    ASSERT_TRUE(playFramesUntil([&] { return ended(stalled); }));
    // What came before the stall is still delivered; the time-out ends the request after it
    // instead of replacing it.
    EXPECT_EQ(stalled->events, "R200 D E3");
}

TEST_F(HttpClient, ADelegateMaySubmitFromItsLastEvent)
{
    web.server.Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
    stage::Ref<Counted> next;
    const auto first = fetch(web.url("/"));
    // `then` is set after the request is submitted, which relies on events arriving only while
    // frames are played.
    first->then = [&](VxHttpMethod*) { next = fetch(web.url("/")); };
    // `next` stays null until the first request finishes, so it is tested before it is read.
    ASSERT_TRUE(playFramesUntil([&] { return next && ended(next); }));
    EXPECT_EQ(next->events, "R200 D F");
}

TEST_F(HttpClient, ReleasingTheClientEndsItsWorkerWithoutWaitingForTheMainThread)
{
    web.server.Get(
        "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
    const auto pending = fetch(web.url("/"));
    // The request was submitted just before, so the client may be released while it is still
    // queued or under way.
    VxHttpClient::releaseInstance();
    // The released client delivers nothing more; a new one serves the requests after it.
    const auto next = fetch(web.url("/"));
    finish({next});
    // finish has played frames until the new request ended and three more, so a late event for the
    // old one had its chance to appear.
    EXPECT_EQ(pending->ends, 0);
}

}
