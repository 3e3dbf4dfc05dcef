#include "GameWindow.h"

#include "stage/Clock.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{

using namespace std::chrono_literals;

// How long the process may take to end once asked.
constexpr auto LastBreath = 900ms;
// How often a stopped game looks for events.
constexpr double IdlePoll = 0.1;

/// Whatever still runs once the process is asked to end, such as a web request, gets a moment and is then cut off.
int leave(int status)
{
    std::thread([status] {
        std::this_thread::sleep_for(LastBreath);
        std::_Exit(status);
    }).detach();
    return status;
}

class Events final : public stage::ScreenListener
{
public:
    explicit Events(stage::Application& application) : m_application(application) {}

    void onQuitRequested() override { quitting = true; }
    void onMinimised() override
    {
        stage::log("GameWindow minimised: the game goes to the background");
        m_application.didEnterBackground();
    }
    void onRestored() override
    {
        stage::log("GameWindow restored: the game comes to the foreground");
        m_application.willEnterForeground();
    }

    bool quitting = false;

private:
    stage::Application& m_application;
};

}

int GameWindow::run(stage::Application& application, const stage::LaunchOptions& options)
{
    std::string fault;
    auto screen = stage::Screen::open({.title = Title}, fault);
    if (!screen)
    {
        std::fprintf(stderr, "tavopoker: cannot open a window, there is no display (%s)\n", fault.c_str());
        return leave(EXIT_FAILURE);
    }
    stage::Director& director = stage::Director::instance();
    if (!application.didFinishLaunching(options))
        return leave(EXIT_FAILURE);

    Events events(application);
    while (!events.quitting)
    {
        const auto frameStart = stage::now();
        screen->handleEvents(events);
        if (events.quitting)
            break;
        director.stepByClock();
        screen->drawIfNeeded();
        const double interval = director.isAnimating() ? director.animationInterval() : IdlePoll;
        const double spent = std::chrono::duration<double>(stage::now() - frameStart).count();
        screen->waitForEvent(interval - spent);
    }

    director.end();
    return leave(EXIT_SUCCESS);
}
