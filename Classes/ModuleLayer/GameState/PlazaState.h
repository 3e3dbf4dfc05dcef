// The lobby state. On leaving it remembers how the table state was asked for, so that the top bar can be told.
#pragma once

#include "ModuleLayer/GameState/GameStateBase.h"

#include <cstdint>

/// How the table state was entered. During play now the lobby view and the top bar stay until the table is shown.
enum class GameViewEnterType : std::int32_t
{
    None = 0,
    PlayNow = 1,
    AllInHall = 2,
    HoldemHall = 3,
};

class CPlazaState final : public IGameStateBase
{
public:
    void onEnter() override { StateSteps::run(steps.enter); }
    /// Without a lobby view to say otherwise, the player went for the hold'em hall.
    void onExit() override
    {
        m_nGameViewEnterType = GameViewEnterType::HoldemHall;
        StateSteps::run(steps.exit);
    }
    void run(float) override {}

    void setGameViewEnterType(GameViewEnterType type) { m_nGameViewEnterType = type; }
    GameViewEnterType getGameViewEnterType() const { return m_nGameViewEnterType; }

    /// The lobby module's first exit step sets the enter type from its view; the top bar's reads it.
    StateSteps steps;

private:
    GameViewEnterType m_nGameViewEnterType = GameViewEnterType::None;
};
