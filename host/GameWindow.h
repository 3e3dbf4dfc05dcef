// The game in a window of its own: the frame loop at the director's pace, the window's events as the game's input,
// minimising as going to the background, and closing, Ctrl-C or the game asking to quit as the end.
#pragma once

#include "stage/Application.h"

#include <functional>
#include <string>

class GameWindow
{
public:
    static constexpr const char* Title = "Tavo Poker";

    /// Gives the application once the window is open, or null if there is none.
    using Loader = std::function<stage::Application*()>;

    /// Opens the window, launches the application and runs until the window is closed. Returns the exit status; a
    /// missing display is told on stderr in one line. The application is loaded while the window is opening.
    static int run(const Loader& load, const stage::LaunchOptions& options);
};
