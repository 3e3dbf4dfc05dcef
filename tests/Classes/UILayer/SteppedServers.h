// The practice servers in the test's own process, on the game's stepped clock and pumped before each frame that the
// harness steps, as the driver's are: a screen test owns them, and every wait of the harness moves them too.
#pragma once

#include "PracticeServers.h"

#include <stage/Clock.h>
#include <stage/Director.h>

#include <chrono>
#include <string>

struct SteppedServers : practice::PracticeServers
{
    /// `assets` are the built assets, whose pictures the store's goods show.
    explicit SteppedServers(std::string assets = {})
        : PracticeServers(practice::ServerOptions{
              .clock = [] { return std::chrono::duration_cast<practice::Millis>(stage::now()); },
              .assets = std::move(assets)})
    {
        stage::Director::instance().addSettler(this, [this] { pump(); });
    }
    ~SteppedServers() { stage::Director::instance().removeSettlers(this); }

    SteppedServers(const SteppedServers&) = delete;
    SteppedServers& operator=(const SteppedServers&) = delete;
};
