// The game loop: on a steady tick it pumps the game-server connection and runs the current screen state, and every
// frame it polls the millisecond timers. It runs while the director animates, so nothing is pumped in the background.
#pragma once

#include <stage/Object.h>

class CGameLoop : public stage::Object
{
public:
    static constexpr float TickInterval = 1.0f / 15;
    /// The first tick waits for the first screen to settle.
    static constexpr float FirstTickDelay = 1.0f / 3;

    CGameLoop();
    ~CGameLoop() override;

    void run(float dt);
    void render(float dt);
};
