// A real HTTP server on a free loopback port for the web tests, and frames played until the web has answered.
#pragma once

#include <stage/Scheduler.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

struct TestWebServer
{
    static int bindQuickServer(httplib::Server& server)
    {
        // Each answer closes its connection, so that stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
        return server.bind_to_any_port("127.0.0.1");
    }

    TestWebServer() : port(bindQuickServer(server))
    {
        // Bound and listening already: connections wait in the backlog until the thread accepts them. The server
        // must be running before it can be stopped, or a stop that comes first is lost.
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~TestWebServer() { stop(); }

    /// Stops listening and waits for the thread to end.
    void stop()
    {
        if (!thread.joinable())
            return;
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port;
    std::jthread thread;
};

/// Plays frames of the main scheduler until `done` holds; false if real time ran out first.
inline bool playFramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        stage::Scheduler::main().update(1.0f / 30);
        std::this_thread::yield();
    }
    return true;
}

/// Plays a few more frames, in which nothing further is to arrive.
inline void playFrames(int count)
{
    for (int i = 0; i < count; ++i)
        stage::Scheduler::main().update(1.0f / 30);
}
