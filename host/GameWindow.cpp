/*
 * Runs the game in a window: opens the screen, loads and launches the application, then repeats
 * events, director step, drawing and waiting until the window closes or a quit is requested.
 * Window events reach the application through a small listener, and each way out of run() passes
 * through HostServices::leave().
 */
#include "GameWindow.h"

#include "HostServices.h"

#include "stage/Clock.h"
#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/Screen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

// How often a stopped game looks for events.
constexpr double IdlePoll = 0.1;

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

int GameWindow::run(const Loader& load, const stage::LaunchOptions& options)
{
    std::string fault;
    auto screen = stage::Screen::open({.title = Title}, fault);
    if (!screen)
    {
        std::fprintf(stderr, "tavopoker: cannot open a window, there is no display (%s)\n", fault.c_str());
        return HostServices::leave(EXIT_FAILURE);
    }
    stage::Director& director = stage::Director::instance();
    stage::Application* loaded = load();
    // The null check comes first, so a loader that gives no application ends the run without a
    // launch.
    if (!loaded || !loaded->didFinishLaunching(options))
        return HostServices::leave(EXIT_FAILURE);
    stage::Application& application = *loaded;

    Events events(application);
    while (!events.quitting)
    {
        const auto frameStart = stage::now();
        screen->handleEvents(events);
        // Checked straight after the events, so no further step or drawing follows a closed
        // window.
        if (events.quitting)
            break;
        director.stepByClock();
        if (HostServices::quitRequested())
            break;
        screen->drawIfNeeded();
        const double interval = director.isAnimating() ? director.animationInterval() : IdlePoll;
        // The frame's own work counts towards its interval: of 16 ms with 5 ms spent, 11 ms remain
        // to wait. A slower frame makes the wait negative.
        const double spent = std::chrono::duration<double>(stage::now() - frameStart).count();
        screen->waitForEvent(interval - spent);
    }

    director.end();
    return HostServices::leave(EXIT_SUCCESS);
}
