#include "ModuleLayer/LoginModule/LoginModule.h"

#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/MyServerList.h"
#include "UILayer/Login/LoginView.h"

#include <stage/Log.h>

void CLoginModule::init()
{
    CLoginManager::instance()->addEventListener(this);
    stage::Layer* root = getRoot();
    // A view whose layer went with its scene is no screen any more, even while the account centre keeps it alive.
    if (!root || (m_pLoginView && m_pLoginView->parent() == root))
        return;
    if (CLoginView* view = CLoginView::create())
    {
        root->addChild(view);
        m_pLoginView = view;
    }
}

void CLoginModule::destroy()
{
    CLoginView* view = std::exchange(m_pLoginView, nullptr).get();
    if (!view)
        return;
    CLoginManager::instance()->removeEventListener(this);
    view->removeFromParent(true);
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
