// The window that the game is drawn in, or an invisible one for tests and the driver, with the events of the
// windowing system turned into the engine's input.
#pragma once

#include "stage/Geometry.h"
#include "stage/Renderer.h"

#include <memory>
#include <string>

namespace stage
{

struct ScreenOptions
{
    std::string title;
    int width = 1136;
    int height = 640;
    /// No window at all: drawing goes to an offscreen surface, as in tests.
    bool offscreen = false;
    bool resizable = true;
};

/// What the windowing system tells of the program as a whole.
class ScreenListener
{
public:
    virtual ~ScreenListener() = default;
    virtual void onQuitRequested() {}
    virtual void onMinimised() {}
    virtual void onRestored() {}
};

class Screen
{
public:
    /// The screen, or null with the reason in `fault`.
    static std::unique_ptr<Screen> open(const ScreenOptions& options, std::string& fault);
    ~Screen();

    Renderer& renderer() { return *m_renderer; }
    /// Draws the running scene, if anything changed, and shows it; the first call also shows the window.
    void drawIfNeeded();
    /// Draws the running scene now and gives its pixels, with the window's size.
    Image capture();

    /// Dispatches the pending events: pointer to touches, wheel, keys and text, window changes to the listener.
    void handleEvents(ScreenListener& listener);
    /// Sleeps until an event comes or the time is up.
    void waitForEvent(double seconds);
    /// Wakes waitForEvent from another thread or a signal handler.
    static void wake();

    struct Window;

private:
    Screen() = default;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    bool m_shown = false;
};

}
