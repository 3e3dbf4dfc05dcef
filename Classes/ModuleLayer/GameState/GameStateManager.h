// The screen state machine: it owns the five states and moves the player between them. A change takes effect at once
// and may be asked for again from inside a state's entry or exit.
#pragma once

#include "Core/Singleton.h"
#include "ModuleLayer/GameState/ExitState.h"
#include "ModuleLayer/GameState/GameState.h"
#include "ModuleLayer/GameState/LoginState.h"
#include "ModuleLayer/GameState/PlazaState.h"
#include "ModuleLayer/GameState/RegisterState.h"

#include <memory>

class CGameStateManager : public Singleton<CGameStateManager>
{
public:
    /// Makes the states that are missing and enters the login state.
    void init();
    /// Leaves the current state, if any, and enters `next`, even when it is the current one.
    void changeState(IGameStateBase* next);
    /// The game loop's tick.
    void run(float dt);

    CLoginState* GetLoginState() const { return m_pLoginState.get(); }
    CRegisterState* GetRegisterState() const { return m_pRegisterState.get(); }
    CGameState* GetGameState() const { return m_pGameState.get(); }
    CExitState* GetExitState() const { return m_pExitState.get(); }
    CPlazaState* GetPlazaState() const { return m_pPlazaState.get(); }
    IGameStateBase* GetCurrentState() const { return m_pCurrentState; }

private:
    std::unique_ptr<CLoginState> m_pLoginState;
    std::unique_ptr<CRegisterState> m_pRegisterState;
    std::unique_ptr<CGameState> m_pGameState;
    std::unique_ptr<CExitState> m_pExitState;
    std::unique_ptr<CPlazaState> m_pPlazaState;
    IGameStateBase* m_pCurrentState = nullptr;
};
