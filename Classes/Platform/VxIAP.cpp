/*
 * Forwards an order's settings to the bound Java billing object over JNI, one Java method for each
 * setter. The setters store nothing on this side, so a value goes to the object bound at that
 * moment and must be set again after setIAPObject() binds another.
 */
#include "Platform/VxIAP.h"

#include <stage/Log.h>

namespace
{

constexpr const char* JavaIAP = "com/vx/lib/iap/VxIAP";

}

void VxIAPAndroid::callWithText(const char* method, const char* text)
{
    // A null text is dropped here for all the single-text setters, so Java keeps what it had.
    if (text)
        stage::java::callMethod(m_jIAP.get(), JavaIAP, method, "(Ljava/lang/String;)V", text);
}

void VxIAPAndroid::setSign(const char* sign)
{
    callWithText("setSign", sign);
}

void VxIAPAndroid::setPlayload(const char* payload)
{
    callWithText("setPlayload", payload);
}

void VxIAPAndroid::callOtherFunction(const char* name)
{
    callWithText("callOtherFunction", name);
}

void VxIAPAndroid::setOtherInfo(const char* key, const char* value)
{
    stage::log("setOtherInfo %d", m_jIAP ? 1 : 0);
    // Both texts are needed; if either is null, the pair is not sent.
    if (key && value)
        stage::java::callMethod(m_jIAP.get(), JavaIAP, "setOtherInfo", "(Ljava/lang/String;Ljava/lang/String;)V", key,
                                value);
}

void VxIAPAndroid::setPrice(float price)
{
    stage::java::callMethod(m_jIAP.get(), JavaIAP, "setPrice", "(F)V", price);
}

std::string VxIAPAndroid::getPayType()
{
    // Asked anew on every call while bound, since another billing object may have another pay
    // type. Once unbound, the last answer is still returned.
    if (m_jIAP)
        m_strPayType = stage::java::callMethod<std::string>(m_jIAP.get(), JavaIAP, "getPayType", "()Ljava/lang/String;")
                           .value_or("");
    return m_strPayType;
}

void VxIAPAndroid::setIAPObject(jobject object)
{
    stage::log("VxIAPAndroid::setIAPObject");
    m_jIAP = stage::java::GlobalRef(stage::java::environment(), object);
}
