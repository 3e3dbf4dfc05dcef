/*
 * Keeps the top bar and the two windows that open over it, settings and profile, and forwards
 * changes of the player's record to those that exist. init can be called by one screen after
 * another, as a bar that is already there is kept. A change that arrives without a bar is dropped
 * here; UpdateUserInfo fills the bar from the record in one go.
 */
#include "ModuleLayer/TopControlModule/TopControlModule.h"

#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Setting/SettingView.h"
#include "UILayer/TopControl/TopControlView.h"
#include "UILayer/UserInfo/UserInfoView.h"

#include <stage/Log.h>

#include <utility>

namespace
{

constexpr int OverBarZ = 200;

}

void CTopControlModule::init()
{
    CUserManager::instance()->addEventListener(this);
    CLoginManager::instance()->addEventListener(this);
    // The listeners are registered before this check, so the module hears of changes even when it
    // makes no bar here.
    if (m_pView || !getRoot())
        return;
    if (CTopControlView* view = CTopControlView::create())
    {
        getRoot()->addChild(view);
        m_pView = view;
    }
}

void CTopControlModule::setTopControlView(CTopControlView* view)
{
    m_pView = view;
}

void CTopControlModule::destroy()
{
    if (CTopControlView* view = std::exchange(m_pView, nullptr).get())
    {
        // During play now the bar outlives this call, so it is given the enter type before the
        // module's own copy goes back to None below.
        view->setGameViewEnterType(m_nEnterType);
        if (m_nEnterType != GameViewEnterType::PlayNow)
            view->removeFromParent(true);
    }
    // Both windows are children of the bar and go or stay with it, so dropping the pointers is
    // enough.
    m_pSettingView = nullptr;
    m_pUserInfoView = nullptr;
    m_nEnterType = GameViewEnterType::None;
    CUserManager::instance()->removeEventListener(this);
    CLoginManager::instance()->removeEventListener(this);
}

void CTopControlModule::actShowReturnORSetting(std::uint8_t which)
{
    if (m_pView)
        m_pView->ShowReturnORSetting(which);
}

void CTopControlModule::UpdateUserPresent()
{
    if (m_pView)
        m_pView->UpdateUserPresent();
}

void CTopControlModule::updateUserLscore(std::int64_t chips)
{
    // A double holds whole amounts exactly up to 2 to the power of 53, about nine quadrillion.
    if (m_pView)
        m_pView->UpdateUserChips(static_cast<double>(chips));
}

void CTopControlModule::updateUserGender(std::int32_t gender)
{
    if (m_pView)
        m_pView->UpdateUserGender(gender);
}

void CTopControlModule::updateUserFaceId(std::int32_t faceId)
{
    if (!m_pView)
        return;
    // The face also appears in the two windows. They hang on the bar, so the early return above
    // for a missing bar skips neither of them.
    m_pView->UpdateUserFaceId(faceId);
    if (CUserInfoView* profile = m_pUserInfoView.get())
        profile->UpdateUserFaceId(faceId);
    if (CSettingView* settings = m_pSettingView.get())
        settings->refreshHead();
}

void CTopControlModule::createSettingView()
{
    // The window needs the bar as its parent, and an open window is kept rather than doubled. The
    // weak pointer reads as null once the window is gone, so it can then be opened again.
    if (!m_pView || m_pSettingView)
        return;
    if (CSettingView* view = CSettingView::create())
    {
        m_pView->addChild(view, OverBarZ);
        m_pSettingView = view;
    }
}

void CTopControlModule::CloseSettingView()
{
    if (CSettingView* view = std::exchange(m_pSettingView, nullptr).get())
        view->removeFromParent(true);
}

void CTopControlModule::createUserInfoView()
{
    if (!m_pView || m_pUserInfoView)
        return;
    if (CUserInfoView* view = CUserInfoView::create())
    {
        m_pView->addChild(view, OverBarZ);
        m_pUserInfoView = view;
    }
}

void CTopControlModule::CloseUserInfoView()
{
    if (CUserInfoView* view = std::exchange(m_pUserInfoView, nullptr).get())
        view->removeFromParent(true);
}

void CTopControlModule::updateUserName(const char* name)
{
    if (m_pView && name)
        m_pView->UpdateUserName(name);
}

void CTopControlModule::updateUserTavoMoney(std::int32_t amount)
{
    if (m_pView)
        m_pView->UpdateUserTavoCoins(amount);
}

void CTopControlModule::actNewerGuideState()
{
    if (m_pView)
        m_pView->actNewerGuideState();
    stage::log("CTopControlModule::actNewerGuideState");
}

void CTopControlModule::UpdateUserInfo()
{
    if (!m_pView)
        return;
    // Name, chips, gender and coins are copied; the face is not refreshed here.
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    m_pView->UpdateUserName(fieldText(me.szName));
    m_pView->UpdateUserChips(static_cast<double>(me.lScore));
    m_pView->UpdateUserGender(me.cbGender);
    m_pView->UpdateUserTavoCoins(me.fTavoCoin);
}

void CTopControlModule::setTopControlViewVisible(bool visible)
{
    if (m_pView)
        m_pView->setVisible(visible);
}
