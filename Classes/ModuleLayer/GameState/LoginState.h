// The login screen: the login module and view, with the managers that every later screen relies on.
#pragma once

#include "ModuleLayer/GameState/GameStateBase.h"

class CLoginState final : public IGameStateBase
{
public:
    void onEnter() override { StateSteps::run(steps.enter); }
    void onExit() override { StateSteps::run(steps.exit); }
    void run(float) override {}

    StateSteps steps;
};
