// tavo-drive: the game off screen behind a line protocol, one command a line on
// stdin and one answer a line on stdout. Game time moves only inside commands.
#include "Harness.h"
#include "HostServices.h"

#include "stage/Log.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App command("The game off screen, driven by commands on stdin", "tavo-drive");
    HostOptions options;
    addHostOptions(command, options);
    command.add_option("--seed", options.seed, "Seed of the practice servers' chance");
    CLI11_PARSE(command, argc, argv);

    // The Java virtual machine comes up while the screen opens.
    HostServices::startJavaMachine();
    // The stepped clock comes first, so that the servers never see another.
    std::optional<Harness> harness;
    try
    {
        harness.emplace();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "tavo-drive: %s\n", error.what());
        return EXIT_FAILURE;
    }
    HostServices services(options, HostServices::ServerTime::Stepped);
    std::string fault;
    const auto application = services.loadApplication(fault);
    if (!application)
    {
        std::fprintf(stderr, "tavo-drive: cannot load the game: %s\n", fault.c_str());
        return HostServices::leave(EXIT_FAILURE);
    }
    if (!application->didFinishLaunching(options.launch))
    {
        std::fprintf(stderr, "tavo-drive: the game did not launch\n");
        return HostServices::leave(EXIT_FAILURE);
    }

    // The game's quit dialog ends the driver as the end of its input does.
    harness->serve(std::cin, std::cout, &HostServices::quitRequested);
    return HostServices::leave(EXIT_SUCCESS);
}
