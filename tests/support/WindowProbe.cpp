// A stand-in game for the window's test: it tells on stdout, a line each, what reaches it through the window.
#include "GameWindow.h"

#include "stage/Director.h"
#include "stage/Keyboard.h"
#include "stage/Layer.h"
#include "stage/Scene.h"
#include "stage/TouchDispatcher.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

using namespace stage;

void say(const char* pattern, float x = 0, float y = 0)
{
    std::printf(pattern, static_cast<double>(x), static_cast<double>(y));
    std::printf("\n");
    std::fflush(stdout);
}

class Pad final : public ColorLayer, public TouchListener, public TextReceiver
{
public:
    Pad() : ColorLayer({40, 120, 90, 255})
    {
        setKeysEnabled(true);
        Keyboard::instance().setFocus(this);
    }

    void insertText(std::string_view text) override
    {
        std::printf("typed %.*s\n", static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }

    void onEnter() override
    {
        TouchDispatcher::instance().add(this);
        ColorLayer::onEnter();
    }
    void onExit() override
    {
        TouchDispatcher::instance().remove(this);
        ColorLayer::onExit();
    }
    bool touchBegan(const Touch& touch) override
    {
        say("began %.0f %.0f", touch.location.x, touch.location.y);
        return true;
    }
    void touchEnded(const Touch& touch) override { say("ended %.0f %.0f", touch.location.x, touch.location.y); }
    void onBackKey() override { say("back"); }
};

/// Stands for a web request in flight: what still waits on it keeps the process from ending by itself, and tells when
/// it has been waited for.
struct RequestInFlight
{
    ~RequestInFlight()
    {
        std::this_thread::sleep_for(std::chrono::seconds(10));
        say("request ended");
    }
} request;

class Probe final : public Application
{
public:
    bool didFinishLaunching(const LaunchOptions&) override
    {
        Director::instance().setAnimationInterval(1.0 / 30);
        Scene* scene = create<Scene>();
        scene->addChild(create<Pad>());
        Director::instance().runScene(scene);
        say("launched");
        return true;
    }
    void didEnterBackground() override
    {
        Director::instance().stopAnimation();
        say("background");
    }
    void willEnterForeground() override
    {
        Director::instance().startAnimation();
        say("foreground");
    }
};

}

int main()
{
    Probe probe;
    return GameWindow::run([&] { return &probe; }, {});
}
