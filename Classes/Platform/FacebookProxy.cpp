/*
 * Sends sign-in and posting calls to the Java plugin and brings the sign-in answer back.
 * loginFacebook keeps the callback and starts the sign-in; the answer comes through
 * nativeCallback, which posts it to the run loop, where onLoginAnswer stores the profile, sets the
 * flag and runs the callback. One callback is held at a time, so a later loginFacebook or
 * loadUserInfo replaces the earlier one.
 */
#include "Platform/FacebookProxy.h"

#include "Platform/JsonObject.h"
#include "Platform/PlatformUI.h"
#include "VxLib/VxRunLoop.h"

#include <stage/Java.h>
#include <stage/Log.h>

namespace
{

constexpr const char* ConnectPlugin = "com/plugin/facebook/FacebookConnectPlugin";

// These are instance methods, so the plugin object is fetched first, and without it the result is
// false with no further call. The signature must name one String for each text passed.
template <class... Texts>
bool post(const char* method, const char* signature, const Texts&... texts)
{
    const auto plugin = stage::java::callStatic<stage::java::GlobalRef>(
        "com/vx/vizeduv/TavoPoker", "getFacebookLoginObject", "()Ljava/lang/Object;");
    return plugin &&
           stage::java::callMethod<bool>(plugin->get(), ConnectPlugin, method, signature, texts...).value_or(false);
}

}

bool CFacebookProxy::loginFacebook(Callback callback)
{
    // Kept before the call, so that it is in place however soon the answer comes.
    m_pCallBack = callback;
    stage::log("CFacebookProxy::loginFacebook");
    return stage::java::callStatic<bool>(ConnectPlugin, "login", "(ILjava/lang/String;)Z", std::int32_t{0}, nullptr)
        .value_or(false);
}

void CFacebookProxy::loadUserInfo(Callback callback)
{
    stage::log("CFacebookProxy::loadUserInfo::start");
    m_pCallBack = callback;
    // Nothing is asked of Java here: the callback finds the profile that is already kept, or null.
    operaCallBack();
}

void CFacebookProxy::clearLoginCache()
{
    // Only the flag is reset. getUserInfo still gives the earlier profile, so getIsLoginSuccess is
    // what tells whether the player is signed in.
    m_bLoginSuccess = false;
    stage::java::callStatic(ConnectPlugin, "clearLoginCache", "()V");
}

void CFacebookProxy::setFacebookJson(const std::string& json)
{
    m_strFacebookJson = json;
    // The profile is the player's own business: its length is enough for the log.
    stage::log("setFacebookJson %d bytes", static_cast<int>(json.size()));
}

void CFacebookProxy::operaCallBack()
{
    if (m_pCallBack)
        m_pCallBack();
}

void CFacebookProxy::onLoginAnswer(const std::string& json)
{
    stage::log("FacebookConnectPlugin_nativeCallback::start");
    setFacebookJson(json);
    const auto profile = parseJsonObject(json);
    auto info = std::make_unique<PlatformUserInfo>();
    // An answer that does not parse leaves all four texts empty and so fails by the same test as
    // one without an id.
    if (profile)
        *info = {jsonText(*profile, "id"), jsonText(*profile, "gender"), jsonText(*profile, "name"),
                 jsonText(*profile, "locale")};
    m_bLoginSuccess = !info->m_strId.empty();
    // A failed sign-in leaves m_pUserInfo on the earlier profile. The vector holds pointers, so
    // its growth moves those and not the profiles, and the bare pointer stays valid.
    if (m_bLoginSuccess)
        m_pUserInfo = m_profiles.emplace_back(std::move(info)).get();
    // Runs after a failure too, and last, so that the callback can read the flag and the profile
    // as they now stand.
    operaCallBack();
}

bool CFacebookProxy::ShareMessage(const std::string& a, const std::string& b, const std::string& c,
                                  const std::string& d)
{
    return post("postStory", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", a, b, c, d);
}

bool CFacebookProxy::PostPhotoTOVX(const std::string& a, const std::string& b, const std::string& c)
{
    return post("postPictureVX", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", a, b, c);
}

bool CFacebookProxy::SharePhoto(const std::string& a, const std::string& b)
{
    return post("postPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z", a, b);
}

bool CFacebookProxy::InnerShare(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                                const std::string& e)
{
    stage::log("CFacebookProxy::loginFacebook");
    return stage::java::callStatic<bool>(
               "com/plugin/facebook/FacebookPostPlugin", "postStatus",
               "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
               std::int32_t{1}, a, b, c, d, e)
        .value_or(false);
}

std::string CFacebookProxy::getSessionState()
{
    const auto plugin = stage::java::callStatic<stage::java::GlobalRef>(
        "com/vx/vizeduv/TavoPoker", "getFacebookLoginObject", "()Ljava/lang/Object;");
    // No plugin object gives the same empty text as a call without an answer.
    if (!plugin)
        return {};
    return stage::java::callMethod<std::string>(plugin->get(), ConnectPlugin, "getStatus_", "()Ljava/lang/String;")
        .value_or("");
}

extern "C" JNIEXPORT void JNICALL Java_com_plugin_facebook_FacebookConnectPlugin_nativeCallback(JNIEnv* env, jobject,
                                                                                                jint, jstring json)
{
    // The Java string is converted here, while env and the local reference are valid on this
    // thread; the posted task carries only its own copy.
    VxRunLoop::getInstance()->post(
        [json = stage::java::toUtf8(env, json)] { CFacebookProxy::instance()->onLoginAnswer(json); });
}

extern "C" JNIEXPORT void JNICALL Java_com_plugin_facebook_FacebookConnectPlugin_cancelRequest(JNIEnv*, jobject,
                                                                                               jint code)
{
    VxRunLoop::getInstance()->post([code] { IPlatformUI::get()->CancelFaceBook(code); });
}

extern "C" JNIEXPORT void JNICALL Java_com_plugin_facebook_FacebookConnectPlugin_postVXBack(JNIEnv*, jobject, jstring)
{
}
