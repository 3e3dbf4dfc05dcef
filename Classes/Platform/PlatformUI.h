// What the web requests and the Java bridges ask of the screens: the loading mask, the message dialog, language texts
// and the few views that Java callbacks reach. The UI module and the views stand behind it; until one is set,
// nothing is shown and every text is empty.
#pragma once

#include <cstdint>
#include <string>

class IPlatformUI
{
public:
    /// Where the loading mask's spinner stands.
    enum class Spinner
    {
        Centre,
        /// At (screen width - 128, 64).
        Corner,
    };

    virtual void ShowLoading(Spinner) {}
    virtual void HideLoading() {}
    /// The one-at-a-time message dialog.
    virtual void showMessage(const std::string& /*title*/, const std::string& /*text*/) {}
    virtual std::string languageText(const std::string& /*key*/) { return {}; }

    // The main activity's web-view and badge events.
    virtual void onTips(const std::string& /*json*/) {}
    virtual void CloseShare() {}
    virtual void pageStarted(int /*code*/, const std::string& /*url*/) {}
    virtual void pageFinished(int /*code*/, const std::string& /*url*/) {}

    /// Chips that the Java side granted, for the lobby view when there is one.
    virtual void pokerScoreValueAdd(const std::string& /*sku*/, std::int32_t /*amount*/) {}
    /// The player left the Facebook sign-in, for the login view when there is one.
    virtual void CancelFaceBook(int /*code*/) {}

    // The older billing manager's results, for the open store view.
    virtual void PurchaseFinished(const std::string& /*sku*/, int /*code*/) {}
    virtual void ConsumeFinished(const std::string& /*sku*/, int /*code*/) {}
    virtual void IabSetupFinished(int /*code*/) {}
    virtual void TavoCoinValueAdd(const std::string& /*sku*/, double /*amount*/) {}

    virtual ~IPlatformUI() = default;

    /// The screens in use; never null.
    static IPlatformUI* get();
    /// Null puts the silent stand-in back.
    static void set(IPlatformUI* ui);
};
