/*
 * Runs an SDL window: it opens it, draws the Director's scene into it and turns SDL events into
 * touches, keys, wheel steps and listener calls. handleEvents() empties the event queue and asks
 * for a redraw where the picture is stale, drawIfNeeded() then paints and presents, and
 * waitForEvent() sleeps until wake() or another event. The window and its SDL renderer outlive a
 * Screen: the destructor parks them in kept, where the next open() finds them. The Renderer around
 * them belongs to one Screen.
 */
#include "stage/Screen.h"

#include "stage/Director.h"
#include "stage/Keyboard.h"
#include "stage/Log.h"
#include "stage/NotificationCenter.h"
#include "stage/TextureCache.h"
#include "stage/TouchDispatcher.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

namespace stage
{
namespace
{

// The mouse is one finger.
constexpr int MouseTouch = 0;
// Units that one notch of the wheel scrolls.
constexpr float WheelStep = 40;

}

struct Screen::Window
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Set from a left press until its release or the loss of focus; motion and release count as
    // touches only meanwhile.
    bool pressing = false;
    // Restoring a maximised window is no return from the background.
    bool minimised = false;

    /// A window point in design units from the lower left.
    Vec2 toDesign(int x, int y) const
    {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        const Size design = Director::instance().windowSize();
        // SDL counts y downwards from the top, so it is flipped: in an 800 x 600 window with a 400
        // x 300 design, (200, 150) becomes (100, 225).
        return {static_cast<float>(x) * design.width / static_cast<float>(std::max(w, 1)),
                static_cast<float>(h - y) * design.height / static_cast<float>(std::max(h, 1))};
    }
};

namespace
{

// The one window stays until the process ends, for unloading the graphics driver leaks and takes time; a screen
// opened again takes it over.
Screen::Window* kept = nullptr;

}

// Returns null with the reason in fault when no window can be had. A window taken over gets only
// its size from the options; title, resizable and offscreen count when it is first made.
std::unique_ptr<Screen> Screen::open(const ScreenOptions& options, std::string& fault)
{
    if (kept)
    {
        std::unique_ptr<Screen> screen(new Screen);
        screen->m_window.reset(std::exchange(kept, nullptr));
        SDL_SetWindowSize(screen->m_window->window, options.width, options.height);
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(screen->m_window->renderer, &pw, &ph);
        screen->m_renderer = std::make_unique<Renderer>(screen->m_window->renderer, pw, ph);
        Director::instance().setRenderer(screen->m_renderer.get());
        return screen;
    }
    // Without a window system the graphics library would quietly draw off screen, and its Wayland client would
    // complain on stderr: a window that nobody can see is no window.
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    // A driver named in SDL_VIDEODRIVER is taken at its word: this test and the one after
    // initialising both pass it by.
    if (!options.offscreen && !chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    {
        fault = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        fault = SDL_GetError();
        return nullptr;
    }
    if (const std::string_view driver = SDL_GetCurrentVideoDriver();
        !options.offscreen && !chosen && (driver == "offscreen" || driver == "dummy"))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fault = "no window system answered";
        return nullptr;
    }
    std::unique_ptr<Screen> screen(new Screen);
    screen->m_window = std::make_unique<Window>();
    Window& w = *screen->m_window;
    // The window stays hidden until drawIfNeeded() has presented a first frame. With high DPI it
    // may have more pixels than its size says, so the pixel size is asked of the renderer.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    // Custom blending, which clipping and scratching need, works on the accelerated renderers.
    for (const char* driver : {"opengl", "opengles2"})
    {
        if (!w.window || w.renderer)
            break;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // This also catches a window that was not made, as the loop then leaves the renderer null.
    if (!w.renderer)
    {
        fault = SDL_GetError();
        return nullptr;
    }
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(w.renderer, &pw, &ph);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    log("Screen::open %s, drawn by %s at %d x %d pixels", SDL_GetCurrentVideoDriver(), info.name ? info.name : "?", pw,
        ph);
    screen->m_renderer = std::make_unique<Renderer>(w.renderer, pw, ph);
    Director::instance().setRenderer(screen->m_renderer.get());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return screen;
}

Screen::~Screen()
{
    // The Director must forget the renderer before m_renderer is freed, but one that another
    // Screen has set since stays in place.
    if (Director::instance().renderer() == m_renderer.get())
        Director::instance().setRenderer(nullptr);
    if (m_window && m_window->window)
    {
        SDL_HideWindow(m_window->window);
        kept = m_window.release();
    }
}

void Screen::drawIfNeeded()
{
    Director& director = Director::instance();
    if (m_shown && !director.needsRedraw())
        return;
    director.draw(*m_renderer);
    SDL_RenderPresent(m_window->renderer);
    // The first call draws whether or not the Director asks for it, then shows the window; the
    // mark set below makes the second call draw again.
    if (!std::exchange(m_shown, true))
    {
        SDL_ShowWindow(m_window->window);
        // Some drivers drop what was presented before the window was shown.
        director.setNeedsRedraw();
    }
}

// Draws afresh even when nothing changed, and reads the pixels before any present, after which the
// back buffer's contents are no longer certain.
Image Screen::capture()
{
    Director::instance().draw(*m_renderer);
    return m_renderer->readPixels();
}

// Handles what is queued and returns without waiting. Listeners are called from inside the loop,
// which goes on using this Screen, so they must not destroy it.
void Screen::handleEvents(ScreenListener& listener)
{
    Director& director = Director::instance();
    TouchDispatcher& touches = TouchDispatcher::instance();
    Window& w = *m_window;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT: listener.onQuitRequested(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
            {
                w.pressing = true;
                touches.began(MouseTouch, w.toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (w.pressing)
                touches.moved(MouseTouch, w.toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Clearing the flag here and on focus loss lets a touch end or be cancelled, but not
            // both.
            if (event.button.button == SDL_BUTTON_LEFT && std::exchange(w.pressing, false))
                touches.ended(MouseTouch, w.toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            director.deliverWheel(w.toDesign(x, y), {static_cast<float>(event.wheel.x) * WheelStep,
                                                     static_cast<float>(event.wheel.y) * WheelStep});
            break;
        }
        // Only keys that yield no text are handled here; printable ones arrive as SDL_TEXTINPUT
        // and would be typed twice if taken here too. Held keys repeat, so a held backspace goes
        // on deleting.
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym)
            {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK: director.deliverBackKey(); break;
            case SDLK_MENU: director.deliverMenuKey(); break;
            case SDLK_BACKSPACE: Keyboard::instance().backspace(); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Keyboard::instance().type("\n"); break;
            default: break;
            }
            break;
        case SDL_TEXTINPUT: Keyboard::instance().type(event.text.text); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            // A window that is unmapped, as minimising does on some desktops, is not seen either.
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimising may send both events; the flag lets only the first through to the
                // listener.
                if (!std::exchange(w.minimised, true))
                    listener.onMinimised();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                if (std::exchange(w.minimised, false))
                    listener.onRestored();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The release may happen over another window and never arrive here, so the touch
                // is cancelled now.
                if (std::exchange(w.pressing, false))
                    touches.cancelled(MouseTouch);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int pw = 0, ph = 0;
                // The event carries window units, while the Renderer needs pixels.
                SDL_GetRendererOutputSize(w.renderer, &pw, &ph);
                m_renderer->setPixelSize(pw, ph);
                director.setNeedsRedraw();
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED: director.setNeedsRedraw(); break;
            default: break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            // Textures are reloaded before the notification goes out, so that those who answer it
            // by drawing find them restored.
            TextureCache::instance().reloadAll();
            NotificationCenter::instance().post(NotificationCenter::ContextRestored);
            director.setNeedsRedraw();
            break;
        default: break;
        }
    }
}

void Screen::waitForEvent(double seconds)
{
    // With a null event SDL leaves what arrived in the queue for handleEvents(). Parts of a
    // millisecond are dropped: 0.25 waits 250 ms, 0.0004 not at all.
    SDL_WaitEventTimeout(nullptr, std::max(0, static_cast<int>(seconds * 1000)));
}

void Screen::wake()
{
    // handleEvents() ignores this event; it serves only to end waitForEvent(). SDL lets any thread
    // push events.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

}
