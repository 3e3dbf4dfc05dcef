/*
 * Links the game to the Java billing manager in both directions. Calls down fetch the manager
 * object from the activity each time and return false if any step fails. Results come up through
 * the four exported functions, which post a closure to the run loop; the closure looks up the
 * screens only when it runs, so it reaches those in use at that moment.
 */
#include "Platform/StoreProxy.h"

#include "Platform/PlatformUI.h"
#include "VxLib/VxRunLoop.h"

#include <stage/Java.h>

namespace
{

constexpr const char* IabManager = "com/vx/store/IabManager";

std::optional<stage::java::GlobalRef> manager()
{
    return stage::java::callStatic<stage::java::GlobalRef>("com/vx/vizeduv/TavoPoker", "getIabManagerObject",
                                                           "()Ljava/lang/Object;");
}

}

bool CStoreProxy::buyTavoCoin(int amount, const std::string& sku)
{
    const auto object = manager();
    // False stands both for a refusal by Java and for a call that could not be made; the caller
    // cannot tell them apart.
    return object && stage::java::callMethod<bool>(object->get(), IabManager, "buyTavoCoin", "(ILjava/lang/String;)Z",
                                                   std::int32_t{amount}, sku)
                         .value_or(false);
}

bool CStoreProxy::initStore(const std::string& key)
{
    const auto object = manager();
    return object && stage::java::callMethod<bool>(object->get(), IabManager, "initIab", "(Ljava/lang/String;)Z", key)
                         .value_or(false);
}

// Java finds this function by its name, which spells out the package, class and method, so a
// change on one side alone breaks the link. The text is converted before posting, because the
// environment and the string reference are valid only during this call; the closure then owns its
// copy. The other results that carry a text follow the same pattern.
extern "C" JNIEXPORT void JNICALL Java_com_vx_store_IabManager_PurchaseFinished(JNIEnv* env, jobject, jstring sku,
                                                                                jint code)
{
    VxRunLoop::getInstance()->post(
        [sku = stage::java::toUtf8(env, sku), code] { IPlatformUI::get()->PurchaseFinished(sku, code); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_store_IabManager_ConsumeFinished(JNIEnv* env, jobject, jstring sku,
                                                                               jint code)
{
    VxRunLoop::getInstance()->post(
        [sku = stage::java::toUtf8(env, sku), code] { IPlatformUI::get()->ConsumeFinished(sku, code); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_store_IabManager_IabSetupFinished(JNIEnv*, jobject, jint code)
{
    // Only a number is captured, so nothing has to be converted from Java first.
    VxRunLoop::getInstance()->post([code] { IPlatformUI::get()->IabSetupFinished(code); });
}

extern "C" JNIEXPORT void JNICALL Java_com_vx_store_IabManager_TavoCoinValueAdd(JNIEnv* env, jobject, jstring sku,
                                                                                jdouble amount)
{
    VxRunLoop::getInstance()->post(
        [sku = stage::java::toUtf8(env, sku), amount] { IPlatformUI::get()->TavoCoinValueAdd(sku, amount); });
}
