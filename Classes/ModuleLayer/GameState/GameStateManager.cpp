/*
 * Creates the states, has their steps joined and switches between them, running the old state's
 * exit before the new one's entry.
 */
#include "ModuleLayer/GameState/GameStateManager.h"

#include "ModuleLayer/GameState/ScreenSteps.h"

namespace
{

template <class State>
void make(std::unique_ptr<State>& state)
{
    if (!state)
        state = std::make_unique<State>();
}

}

void CGameStateManager::init()
{
    make(m_pLoginState);
    make(m_pGameState);
    make(m_pExitState);
    make(m_pRegisterState);
    make(m_pPlazaState);
    // Writes into the states made above, so it must follow them and precede the first entry.
    ScreenSteps::join(*this);
    changeState(GetLoginState());
}

void CGameStateManager::changeState(IGameStateBase* next)
{
    if (m_pCurrentState)
        m_pCurrentState->onExit();
    // Set before onEnter, so that a change asked for during the entry leaves the new state and not
    // the old one.
    m_pCurrentState = next;
    if (next)
        next->onEnter();
}

void CGameStateManager::run(float dt)
{
    if (m_pCurrentState)
        m_pCurrentState->run(dt);
}
