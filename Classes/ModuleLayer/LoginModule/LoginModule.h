// The login screen's module: it puts the login view on the login layer, keeps the chosen login kind and passes the
// logon's failure to the view.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/LoginManager/LoginManager.h"

#include <stage/Object.h>

#include <cstdint>
#include <string>

class CLoginView;

class CLoginModule final : public Singleton<CLoginModule>, public CModuleBase, public ILoginEvent
{
public:
    void onLoginSuccess() override {}
    void onLoginFail(const std::string& text) override;
    void actNewerGuideState() override {}

    void init();
    void destroy();

    /// 0 guest, 1 Facebook, 4 Google+; the server parameters keep it too.
    void setLoginType(std::int32_t type);
    std::int32_t getLoginType() const { return m_nLoginType; }
    CLoginView* getLoginView() const { return m_pLoginView.get(); }
    void bindFacebook();

private:
    // The login layer owns it, and it may go with the scene before this module's destroy.
    stage::Weak<CLoginView> m_pLoginView;
    std::int32_t m_nLoginType = 0;
};
