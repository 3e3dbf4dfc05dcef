// Signs the player in with an outside account through the Java layer's account centre, keeps that account's facts
// and tells its listeners on the main thread when a sign-in or sign-out has finished.
#pragma once

#include "Platform/DelegateSet.h"
#include "Platform/VxAccount.h"
#include "VxLib/VxMutex.h"
#include "VxLib/VxRunLoop.h"

#include <deque>
#include <memory>
#include <string>

class VxAccountCenterDelegate
{
public:
    /// Code 0 is a sign-in that failed or was given up.
    virtual void onLoginFinished(int /*code*/, const char* /*message*/) {}
    virtual void onLogoutFinished() {}
    virtual ~VxAccountCenterDelegate() = default;
};

class VxAccountCenter : public stage::Object
{
public:
    /// Made on the main thread by the first login view, before any result can arrive.
    static VxAccountCenter* getInstance();

    virtual void loginAccountByClassName(const char* className) = 0;
    virtual void logoutAccount() = 0;
    virtual void fillInAccount() = 0;

    /// A listener that is a counted object is held while it listens.
    void addDelegate(VxAccountCenterDelegate* delegate);
    void removeDelegate(VxAccountCenterDelegate* delegate);
    VxAccount* getCurAccount() const { return m_pCurAccount.get(); }

    void onLoginFinished(int code, const std::string& message);
    void onLogoutFinished();

protected:
    explicit VxAccountCenter(std::unique_ptr<VxAccount> account) : m_pCurAccount(std::move(account)) {}

private:
    DelegateSet<VxAccountCenterDelegate> m_setDelegates;
    std::unique_ptr<VxAccount> m_pCurAccount;
};

/// One result on its way to the main thread.
struct VxAccountRunLoopParams
{
    static constexpr int LoginFinished = 1;
    static constexpr int LogoutFinished = 2;

    int m_nCode;
    std::string m_strMessage;
    int m_nType;
};

class VxAccountCenterAndroid : public VxAccountCenter, public VxRunLoopObserver
{
public:
    VxAccountCenterAndroid();

    void loginAccountByClassName(const char* className) override;
    void logoutAccount() override;
    void fillInAccount() override;
    void operate() override;

    /// From the Java layer's thread: queues the result and hands the centre to the run loop once.
    void addOperate(int code, std::string message, int type);

private:
    std::deque<VxAccountRunLoopParams> m_listOperates;
    stage::java::GlobalRef m_jCenter;
    stage::Ref<VxMutex> m_mutex = new VxMutex;
};
