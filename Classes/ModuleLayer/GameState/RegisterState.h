// The registration state. No way through the game leads here.
#pragma once

#include "ModuleLayer/GameState/GameStateBase.h"

class CRegisterState final : public IGameStateBase
{
public:
    void onEnter() override {}
    void onExit() override {}
    void run(float) override {}
};
