// The game as the host program sees it: it is launched once, and told when it goes to the background and comes back.
// The game library hands the host its one application through a function of a known name (STAGE_APPLICATION).
#pragma once

#include <string>

namespace stage
{

/// What the player asked for on the command line.
struct LaunchOptions
{
    /// The web services to use; empty for the practice servers.
    std::string webAddress;
    /// A language code such as "en_US"; empty for the system's language.
    std::string language;
};

class Application
{
public:
    virtual ~Application() = default;

    /// Sets the director up and runs the first scene; false ends the program.
    virtual bool didFinishLaunching(const LaunchOptions& options) = 0;
    /// The window was minimised: the game should stop animating.
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
};

using ApplicationFactory = Application* (*)();

/// The name under which the game library exports its ApplicationFactory.
inline constexpr const char* ApplicationFactoryName = "stageCreateApplication";

}

/// Exports the factory of the game library's application class; put it in one source file of the library.
#define STAGE_APPLICATION(Class)                                                                                       \
    extern "C" __attribute__((visibility("default"))) stage::Application* stageCreateApplication()                     \
    {                                                                                                                  \
        return new Class;                                                                                              \
    }
