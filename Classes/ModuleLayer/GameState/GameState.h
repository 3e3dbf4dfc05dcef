// The table state: the room list, the knockout list and the table itself.
#pragma once

#include "ModuleLayer/GameState/GameStateBase.h"

class CGameState final : public IGameStateBase
{
public:
    void onEnter() override { StateSteps::run(steps.enter); }
    void onExit() override { StateSteps::run(steps.exit); }
    void run(float) override {}

    StateSteps steps;
};
