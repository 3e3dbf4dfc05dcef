/*
 * Ties two scheduler callbacks to the lifetime of one object: the constructor registers them under
 * fixed keys and the destructor removes them.
 */
#include "Core/GameLoop.h"

#include "ComLayer/SocketManager.h"
#include "Core/TimerMgr.h"
#include "ModuleLayer/GameState/GameStateManager.h"

#include <stage/Scheduler.h>

namespace
{

constexpr std::string_view RunKey = "CGameLoop::run";
constexpr std::string_view RenderKey = "CGameLoop::render";

}

CGameLoop::CGameLoop()
{
    auto& scheduler = stage::Scheduler::main();
    // The first call comes after about 0.33 s, later ones about 0.067 s apart.
    scheduler.schedule(RunKey, {TickInterval, stage::Timing::Forever, FirstTickDelay}, [this](float dt) { run(dt); });
    scheduler.schedule(RenderKey, {}, [this](float dt) { render(dt); });
}

CGameLoop::~CGameLoop()
{
    auto& scheduler = stage::Scheduler::main();
    // Both callbacks capture `this`, so they must be gone before the object is.
    scheduler.unschedule(RunKey);
    scheduler.unschedule(RenderKey);
}

void CGameLoop::run(float dt)
{
    CSocketManager::instance()->onRecvData();
    CGameStateManager::instance()->run(dt);
}

void CGameLoop::render(float)
{
    TimerMgr::instance()->processTimer();
}
