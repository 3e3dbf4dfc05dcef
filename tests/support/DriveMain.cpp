// tavo-drive: the game off screen behind a line protocol, one command a line on stdin and one answer a line on
// stdout. Game time moves only inside commands.
#include "Harness.h"
#include "HostServices.h"

#include "stage/Log.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    CLI::App command("The game off screen, driven by commands on stdin", "tavo-drive");
    HostOptions options;
    addHostOptions(command, options);
    command.add_option("--seed", options.seed, "Seed of the practice servers' chance");
    CLI11_PARSE(command, argc, argv);

    HostServices services(options);
    std::string fault;
    const auto application = services.loadApplication(fault);
    if (!application)
    {
        std::fprintf(stderr, "tavo-drive: cannot load the game: %s\n", fault.c_str());
        return EXIT_FAILURE;
    }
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
    if (!application->didFinishLaunching(options.launch))
    {
        std::fprintf(stderr, "tavo-drive: the game did not launch\n");
        return EXIT_FAILURE;
    }

    for (std::string line; std::getline(std::cin, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "quit")
            break;
        std::cout << harness->execute(line) << std::endl;
    }
    return HostServices::leave(EXIT_SUCCESS);
}
