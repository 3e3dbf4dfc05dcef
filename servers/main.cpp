// tavo-servers: the practice servers alone, so that several game windows can share a table.
#include "PracticeServers.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>

namespace
{

// A signal handler writes this flag and the watcher thread reads it, so it must be atomic.
std::atomic<bool> stopping = false;

}

int main(int argc, char** argv)
{
    CLI::App app("The practice servers of Tavo Poker: web services, a login server and the rooms, with accounts in "
                 "memory only.");
    practice::ServerOptions options;
    app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
    app.add_option("--web-port", options.webPort, "Port of the web services; 0 takes a free one")
        ->capture_default_str();
    app.add_option("--login-port", options.loginPort,
                   "Port of the login server, the rooms taking the ports after it; 0 takes free ones")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the cards and the computer players")->capture_default_str();
    app.add_option("--assets", options.assets, "The built assets, whose store pictures the web services serve");
    // The macro returns from main after a parse error or a request for help, so nothing below runs
    // with half-read options.
    CLI11_PARSE(app, argc, argv);

    // Before the servers start, so that a stop asked for while they do is not lost.
    std::signal(SIGINT, [](int) { stopping = true; });
    std::signal(SIGTERM, [](int) { stopping = true; });
    try
    {
        practice::PracticeServers servers(options);
        fmt::print("--web {}\n", servers.webAddress());
        // A piped stdout is buffered in full, so without the flush a program waiting for the
        // address line would get nothing while the servers run.
        std::fflush(stdout);
        std::stop_source stop;
        // The handlers do no more than set the flag; this thread turns it into a stop request,
        // about a tenth of a second later at most. A signal that came before the thread began is
        // seen on its first check.
        std::jthread watcher([&] {
            while (!stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            stop.request_stop();
        });
        servers.run(stop.get_token());
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "tavo-servers: {}\n", error.what());
        return 1;
    }
    return 0;
}
