// The leaving state. No way through the game leads here.
#pragma once

#include "ModuleLayer/GameState/GameStateBase.h"

class CExitState final : public IGameStateBase
{
public:
    void onEnter() override {}
    void onExit() override {}
    void run(float) override {}
};
