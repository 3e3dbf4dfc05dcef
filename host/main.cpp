// tavopoker: the game on the desktop.
#include "GameWindow.h"
#include "HostServices.h"

#include <cstdio>
#include <cstdlib>

// Parses the options, starts the services and runs the window, in that order, because the
// services' constructor writes the practice servers' address into the `options.launch` that the
// window gets.
int main(int argc, char** argv)
{
    CLI::App command("Tavo Poker, the social Texas Hold'em game", "tavopoker");
    HostOptions options;
    addHostOptions(command, options);
    command.add_flag("--verbose", options.verbose, "Write the log on stderr");
    CLI11_PARSE(command, argc, argv);

    HostServices services(options, HostServices::ServerTime::Real);
    // Declared after `services`, so it is destroyed before them; the window gets only a borrowed
    // pointer.
    std::unique_ptr<stage::Application> application;
    return GameWindow::run(
        [&]() -> stage::Application* {
            std::string fault;
            application = services.loadApplication(fault);
            if (!application)
                std::fprintf(stderr, "tavopoker: cannot load the game: %s\n", fault.c_str());
            return application.get();
        },
        options.launch);
}
