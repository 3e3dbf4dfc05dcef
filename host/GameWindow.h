// The game in a window of its own: the frame loop at the director's pace, the window's events as the game's input,
// minimising as going to the background, and closing, Ctrl-C or the game asking to quit as the end.
#pragma once

#include "stage/Application.h"

#include <string>

class GameWindow
{
public:
    static constexpr const char* Title = "Tavo Poker";

    /// Opens the window, launches the application and runs until the window is closed. Returns the exit status; a
    /// missing display is told on stderr in one line.
    static int run(stage::Application& application, const stage::LaunchOptions& options);
};
