/*
 * Calls two static methods of the Java upgrade plug-in; the answer of the check is dropped, and a
 * version that cannot be had is an empty text.
 */
#include "Platform/UpgradeProxy.h"

#include <stage/Java.h>
#include <stage/Log.h>

namespace
{

constexpr const char* UpgradePlugin = "com/plugin/gp/GPUpgradePlugin";

}

void CUpgradeProxy::onCheckUpdate()
{
    stage::log("onCheckUpdate::start");
    stage::java::callStatic<bool>(UpgradePlugin, "checkUpgrade", "()Z");
}

std::string CUpgradeProxy::getCurrentVersion()
{
    return stage::java::callStatic<std::string>(UpgradePlugin, "getCurrentVersion", "()Ljava/lang/String;")
        .value_or("");
}
