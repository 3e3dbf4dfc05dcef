/*
 * Fills the account's texts lazily: a getter asks the bound Java object over JNI while its field
 * is empty, and afterwards answers from the field. Binding another Java object leaves the fields
 * as they are, so clean() has to run before a new account's facts can come through.
 */
#include "Platform/VxAccount.h"

#include <stage/Log.h>

namespace
{

constexpr const char* JavaAccount = "com/vx/account/VxAccount";

}

void VxAccount::clean()
{
    for (std::string* field : {&m_strAccountType, &m_strClassName, &m_strTypeId, &m_strName, &m_strId, &m_strGender,
                               &m_strFirstName, &m_strLastName, &m_strLocale, &m_strOtherInfo})
        field->clear();
}

std::string VxAccountAndroid::cached(std::string& field, const char* method)
{
    // An empty answer is not remembered, so the next call asks Java again.
    if (field.empty() && m_jAccount)
        field = stage::java::callMethod<std::string>(m_jAccount.get(), JavaAccount, method, "()Ljava/lang/String;")
                    .value_or("");
    return field;
}

std::string VxAccountAndroid::getOtherInfo(const char* key)
{
    // One field serves every key, so the former key's answer goes first; a null key or an unbound
    // account then yields an empty text.
    m_strOtherInfo.clear();
    if (key && m_jAccount)
        m_strOtherInfo = stage::java::callMethod<std::string>(m_jAccount.get(), JavaAccount, "getOtherInfo",
                                                              "(Ljava/lang/String;)Ljava/lang/String;", key)
                             .value_or("");
    return m_strOtherInfo;
}

void VxAccountAndroid::setAccountObject(jobject account)
{
    m_jAccount = stage::java::GlobalRef(stage::java::environment(), account);
    stage::log("setAccountObject");
}
