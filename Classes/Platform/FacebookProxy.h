// The Facebook bridge: signs the player in, keeps the profile of the last sign-in, and offers the posting calls.
#pragma once

#include "Core/Singleton.h"

#include <memory>
#include <string>
#include <vector>

/// The profile of one Facebook sign-in.
struct PlatformUserInfo
{
    std::string m_strId;
    /// "male" is a man.
    std::string m_strGender;
    std::string m_strName;
    std::string m_strLocale;
};

class CFacebookProxy : public Singleton<CFacebookProxy>
{
public:
    using Callback = void (*)();

    /// The Java layer's answer; false when it cannot be asked.
    bool loginFacebook(Callback callback);
    /// Runs the callback before it returns.
    void loadUserInfo(Callback callback);
    void clearLoginCache();

    /// The last successful sign-in's profile, or null. A profile stays valid for the whole run.
    PlatformUserInfo* getUserInfo() const { return m_pUserInfo; }
    bool getIsLoginSuccess() const { return m_bLoginSuccess; }
    std::string getFacebookJson() const { return m_strFacebookJson; }
    void setFacebookJson(const std::string& json);
    void setUserInfo(PlatformUserInfo* info) { m_pUserInfo = info; }
    void setIsLoginSuccess(bool success) { m_bLoginSuccess = success; }
    void operaCallBack();

    /// The sign-in answer, on the main thread: a profile that does not parse or has no id is a failed sign-in.
    void onLoginAnswer(const std::string& json);

    bool ShareMessage(const std::string& a, const std::string& b, const std::string& c, const std::string& d);
    bool PostPhotoTOVX(const std::string& a, const std::string& b, const std::string& c);
    bool SharePhoto(const std::string& a, const std::string& b);
    bool InnerShare(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                    const std::string& e);
    std::string getSessionState();

private:
    friend class Singleton<CFacebookProxy>;
    CFacebookProxy() = default;

    Callback m_pCallBack = nullptr;
    PlatformUserInfo* m_pUserInfo = nullptr;
    bool m_bLoginSuccess = false;
    std::string m_strFacebookJson;
    // Every profile of the run, so that one handed out earlier stays valid.
    std::vector<std::unique_ptr<PlatformUserInfo>> m_profiles;
};
