#include "Core/AppDelegate.h"

#include "ComLayer/SocketManager.h"
#include "Core/GameMain.h"
#include "Core/SoundManager.h"

#include <stage/Director.h>
#include <stage/Log.h>

namespace
{

/// The keep-alive command, sent on every return so that the server knows at once that the player is back.
constexpr std::uint16_t KeepAliveMain = 0;
constexpr std::uint16_t KeepAliveSub = 1;

}

STAGE_APPLICATION(AppDelegate)

bool AppDelegate::didFinishLaunching(const stage::LaunchOptions&)
{
    stage::Director& director = stage::Director::instance();
    director.setDesignSize(stage::Director::DefaultDesignSize);
    director.setAnimationInterval(AnimationInterval);
    CGameMain* scene = CGameMain::launchGame(false);
    if (!scene)
        return false;
    director.runScene(scene);
    m_bForeground = false;
    return true;
}

void AppDelegate::didEnterBackground()
{
    m_bForeground = false;
    stage::Director::instance().stopAnimation();
    // The connection stays open and nobody is told, so that a short absence costs nothing.
    CSocketManager::instance()->closeSocket(false);
    CSoundManager::instance()->pauseBackgroundMusic();
    stage::log("AppDelegate::applicationDidEnterBackground");
}

void AppDelegate::willEnterForeground()
{
    stage::Director::instance().startAnimation();
    if (!m_bForeground)
        CSocketManager::instance()->sendData(KeepAliveMain, KeepAliveSub);
    m_bForeground = true;
    CSoundManager::instance()->resumeBackgroundMusic();
    stage::log("AppDelegate::applicationWillEnterForeground");
}
