#include "ModuleLayer/LoginModule/LoginModule.h"

#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/MyServerList.h"
#include "UILayer/Login/LoginView.h"

#include <stage/Log.h>

void CLoginModule::init()
{
    CLoginManager::instance()->addEventListener(this);
    if (!m_pLoginView && getRoot())
    {
        m_pLoginView = CLoginView::create();
        if (m_pLoginView)
            getRoot()->addChild(m_pLoginView);
    }
}

void CLoginModule::destroy()
{
    if (!m_pLoginView)
        return;
    CLoginManager::instance()->removeEventListener(this);
    std::exchange(m_pLoginView, nullptr)->removeFromParent(true);
}

void CLoginModule::onLoginFail(const std::string& text)
{
    if (m_pLoginView)
        m_pLoginView->LoginFail(text);
}

void CLoginModule::setLoginType(std::int32_t type)
{
    m_nLoginType = type;
    MyServerList::instance()->setLoginType(type);
}

void CLoginModule::bindFacebook()
{
    stage::log("bindFacebook");
}
