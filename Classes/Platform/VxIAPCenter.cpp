/*
 * Passes purchase requests to the Java billing centre and turns its callbacks into delegate calls
 * on the run loop. Each native callback packs its values and the callback's name into a new
 * VxIAPRunLoopParams and hands that to the run loop, whose call to operate() picks the matching
 * centre method, which notifies the delegates. Results travel as separate objects, so no queue or
 * lock is needed here. createIAPByName() has to bind a billing object before settings made through
 * getCurIAP() can reach Java.
 */
#include "Platform/VxIAPCenter.h"

#include <stage/Log.h>

namespace
{

constexpr const char* JavaCenter = "com/vx/lib/iap/VxIAPCenter";

}

VxIAPCenter* VxIAPCenter::getInstance()
{
    // Never deleted, so the bare centre pointer in each waiting result stays valid until the
    // process ends.
    static auto* center = new VxIAPCenterAndroid;
    return center;
}

void VxIAPCenter::onSetupIAPFinished(int code, const char* text)
{
    m_setDelegates.notify(&VxIAPCenterDelegate::onSetupIAPFinished, code, text);
}

void VxIAPCenter::onPurchaseFinished(int code, const char* text)
{
    m_setDelegates.notify(&VxIAPCenterDelegate::onPurchaseFinished, code, text);
}

void VxIAPCenter::onConsumeFinished(int code, const char* text)
{
    m_setDelegates.notify(&VxIAPCenterDelegate::onConsumeFinished, code, text);
}

void VxIAPCenter::onTavoCoinValueAdd(double amount)
{
    m_setDelegates.notify(&VxIAPCenterDelegate::onTavoCoinValueAdd, amount);
}

void VxIAPRunLoopParams::operate()
{
    // Points into this result's own string, so a listener that needs the text after its callback
    // returns must copy it.
    const char* text = m_strMessage.c_str();
    // The names compared here must match those given to handOver() letter for letter; a name that
    // matches none is dropped without a call.
    if (m_strCallbackName == "onSetupIAPFinished")
    {
        stage::log("operateononSetupIAPFinished");
        m_pCenter->onSetupIAPFinished(m_nCode, text);
    }
    else if (m_strCallbackName == "onPurchaseFinished")
    {
        stage::log("operateonPurchaseFinished");
        m_pCenter->onPurchaseFinished(m_nCode, text);
    }
    else if (m_strCallbackName == "onConsumeFinished")
    {
        stage::log("operateonConsumeFinished");
        m_pCenter->onConsumeFinished(m_nCode, text);
    }
    else if (m_strCallbackName == "onTavoCoinValueAdd")
    {
        stage::log("operateonTavoCoinValueAdd %f", m_dValue);
        m_pCenter->onTavoCoinValueAdd(m_dValue);
    }
}

VxIAPCenterAndroid::VxIAPCenterAndroid() : VxIAPCenter(std::make_unique<VxIAPAndroid>())
{
    // Falls back to an empty reference, so the centre is still made when Java gives no object.
    m_jCenter =
        stage::java::callStatic<stage::java::GlobalRef>(JavaCenter, "getInstance", "()Lcom/vx/lib/iap/VxIAPCenter;")
            .value_or(stage::java::GlobalRef());
}

void VxIAPCenterAndroid::createIAPByName(const char* name)
{
    // A null name leaves the former billing object bound.
    if (!name)
        return;
    const auto iap = stage::java::callMethod<stage::java::GlobalRef>(
        m_jCenter.get(), JavaCenter, "createIAPByName", "(Ljava/lang/String;)Lcom/vx/lib/iap/VxIAP;", name);
    stage::log("VxIAPCenterAndroid::createIAPByName %s", name);
    // The same C++ record is bound again for each purchase, so a pointer from getCurIAP() stays
    // good but speaks to the new Java object from here on. If Java made none, the record is
    // unbound.
    static_cast<VxIAPAndroid*>(getCurIAP())->setIAPObject(iap ? iap->get() : nullptr);
}

void VxIAPCenterAndroid::startPurchase()
{
    stage::java::callMethod(m_jCenter.get(), JavaCenter, "startPurchase", "()V");
}

std::string VxIAPCenterAndroid::getDefaultIAPName()
{
    // Kept after the first answer that is not empty; until then each call asks Java again.
    if (m_strDefaultIAPName.empty())
        m_strDefaultIAPName = stage::java::callMethod<std::string>(m_jCenter.get(), JavaCenter, "getDefaultIAPName",
                                                                   "()Ljava/lang/String;")
                                  .value_or("");
    return m_strDefaultIAPName;
}

void VxIAPCenterAndroid::callOtherFunction(const char* name)
{
    if (name)
        stage::java::callMethod(m_jCenter.get(), JavaCenter, "callOtherFunction", "(Ljava/lang/String;)V", name);
}

namespace
{

// Runs on the thread that Java called from. The text is already a C++ string by now, because the
// jstring is valid only during the native call.
void handOver(int code, std::string text, double value, const char* callback)
{
    VxRunLoop::getInstance()->addObserver(
        new VxIAPRunLoopParams(code, std::move(text), value, callback, VxIAPCenter::getInstance()));
}

}

extern "C" JNIEXPORT void JNICALL Java_com_vx_lib_iap_VxIAPCenter_onSetupIAPFinished(JNIEnv* env, jobject, jint code,
                                                                                     jstring text)
{
    handOver(code, stage::java::toUtf8(env, text), 0, "onSetupIAPFinished");
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_lib_iap_VxIAPCenter_onPurchaseFinished(JNIEnv* env, jobject, jint code,
                                                                                     jstring text)
{
    handOver(code, stage::java::toUtf8(env, text), 0, "onPurchaseFinished");
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_lib_iap_VxIAPCenter_onConsumeFinished(JNIEnv* env, jobject, jint code,
                                                                                    jstring text)
{
    handOver(code, stage::java::toUtf8(env, text), 0, "onConsumeFinished");
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_lib_iap_VxIAPCenter_onTavoCoinValueAdd(JNIEnv*, jobject, jdouble amount)
{
    // The amount travels in the value field; code and text are fillers that operate() doesn't pass
    // on for this callback.
    handOver(0, {}, amount, "onTavoCoinValueAdd");
}
