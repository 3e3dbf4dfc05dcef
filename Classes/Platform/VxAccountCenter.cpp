/*
 * Carries sign-in requests to the Java account centre over JNI and brings the results back through
 * a queue. A native callback arrives on a Java thread, where addOperate() stores the result under
 * the mutex and registers the centre with the run loop. The run loop then calls operate(), which
 * takes one result, binds the signed-in account if there is one, and notifies the delegates. The
 * queue is the state that both threads share, so it is touched only with the mutex held.
 */
#include "Platform/VxAccountCenter.h"

#include <stage/Log.h>

namespace
{

constexpr const char* JavaCenter = "com/vx/account/VxAccountCenter";

}

VxAccountCenter* VxAccountCenter::getInstance()
{
    // The reference itself lives on the heap and is never deleted, so the centre keeps a count for
    // the whole run and Java callbacks can reach it at any time.
    static const auto* center = new stage::Ref<VxAccountCenterAndroid>(new VxAccountCenterAndroid);
    return *center;
}

void VxAccountCenter::addDelegate(VxAccountCenterDelegate* delegate)
{
    m_setDelegates.add(delegate);
}

void VxAccountCenter::removeDelegate(VxAccountCenterDelegate* delegate)
{
    m_setDelegates.remove(delegate);
}

void VxAccountCenter::onLoginFinished(int code, const std::string& message)
{
    m_setDelegates.notify(&VxAccountCenterDelegate::onLoginFinished, code, message.c_str());
}

void VxAccountCenter::onLogoutFinished()
{
    m_setDelegates.notify(&VxAccountCenterDelegate::onLogoutFinished);
}

VxAccountCenterAndroid::VxAccountCenterAndroid() : VxAccountCenter(std::make_unique<VxAccountAndroid>())
{
    m_jCenter =
        stage::java::callStatic<stage::java::GlobalRef>(JavaCenter, "getInstance", "()Lcom/vx/account/VxAccountCenter;")
            .value_or(stage::java::GlobalRef());
    if (m_jCenter)
        stage::log("VxThirdAccountCenterAndroid success");
    // Asks for the run loop while still on the thread that makes the centre, ahead of the first
    // addOperate() from a Java thread.
    VxRunLoop::getInstance();
}

void VxAccountCenterAndroid::loginAccountByClassName(const char* className)
{
    // The account's getters answer from filled fields, so the former player's facts must be
    // emptied here. This happens for a null class name too, though no sign-in is then started.
    getCurAccount()->clean();
    getCurAccount()->setClassName(className);
    if (className)
        stage::java::callMethod(m_jCenter.get(), JavaCenter, "loginAccountByName", "(Ljava/lang/String;)V", className);
}

void VxAccountCenterAndroid::logoutAccount()
{
    stage::java::callMethod(m_jCenter.get(), JavaCenter, "loginAccount", "()V");
}

void VxAccountCenterAndroid::fillInAccount()
{
    stage::log("fillInAccount");
    const auto account = stage::java::callMethod<stage::java::GlobalRef>(m_jCenter.get(), JavaCenter, "getCurAccount",
                                                                         "()Lcom/vx/account/VxAccount;");
    // Without an account from Java this binds null, which drops the former Java object.
    static_cast<VxAccountAndroid*>(getCurAccount())->setAccountObject(account ? account->get() : nullptr);
}

void VxAccountCenterAndroid::addOperate(int code, std::string message, int type)
{
    {
        // The inner block frees the mutex before the run loop is called, so the two are not held
        // up by each other.
        VxAutoLock hold(m_mutex);
        m_listOperates.push_back({code, std::move(message), type});
    }
    VxRunLoop::getInstance()->addObserver(this);
}

void VxAccountCenterAndroid::operate()
{
    stage::log("start operate");
    VxAccountRunLoopParams result{};
    {
        // The result is moved out under the lock and handled after it, so a listener may start
        // work that queues another result without meeting a held mutex.
        VxAutoLock hold(m_mutex);
        if (m_listOperates.empty())
            return;
        result = std::move(m_listOperates.front());
        m_listOperates.pop_front();
    }
    if (result.m_nType == VxAccountRunLoopParams::LoginFinished)
    {
        // The account is bound before the listeners hear of the sign-in, so they can read its name
        // and id inside their callback. Code 0 leaves the binding as it was.
        if (result.m_nCode != 0)
            fillInAccount();
        onLoginFinished(result.m_nCode, result.m_strMessage);
    }
    else if (result.m_nType == VxAccountRunLoopParams::LogoutFinished)
        onLogoutFinished();
}

namespace
{

VxAccountCenterAndroid* center()
{
    return static_cast<VxAccountCenterAndroid*>(VxAccountCenter::getInstance());
}

}

extern "C" JNIEXPORT void JNICALL Java_com_vx_account_VxAccountCenter_onLoginFinished(JNIEnv* env, jobject, jint code,
                                                                                      jstring message)
{
    center()->addOperate(code, stage::java::toUtf8(env, message), VxAccountRunLoopParams::LoginFinished);
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_account_VxAccountCenter_onLogoutFinished(JNIEnv*, jobject)
{
    // The -1 is only a filler: operate() passes no code on for a sign-out.
    center()->addOperate(-1, {}, VxAccountRunLoopParams::LogoutFinished);
}
