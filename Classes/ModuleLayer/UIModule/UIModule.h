// The owner of the screen's structure: the nine module layers in their drawing order, the modal loading mask, the
// store and the embedded web page above them, and the red count badges on buttons. It is also the screens that the
// web requests and the Java callbacks speak to.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "Platform/PlatformUI.h"
#include "Platform/PlazaRequest.h"

#include <stage/Geometry.h>
#include <stage/Layer.h>
#include <stage/Object.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QHWebView;

namespace stage
{
class Widget;
}

class CUIModule : public Singleton<CUIModule>,
                  public CModuleBase,
                  public stage::Object,
                  public PlazaRequestDelegate,
                  public IPlatformUI
{
public:
    static constexpr int StoreTag = 999979;
    static constexpr int StoreZ = 999;
    static constexpr int LoadingTag = 999995;
    static constexpr int LoadingZ = 3500;
    static constexpr int MaskCatcherTag = 999996;
    static constexpr int MaskCatcherZ = 3999;
    static constexpr int SpinnerLayerTag = 1000;
    static constexpr int SpinnerLayerZ = 4000;
    static constexpr int SpinnerTag = 3000;
    /// Below every other touch listener, so that the mask takes every tap.
    static constexpr int MaskTouchPriority = -10;
    static constexpr int BadgeTag = 88888;
    static constexpr int InnerShareTag = 997979;
    /// The web page lies over everything, as a device's web view lies over the game.
    static constexpr int WebPageTag = 999990;
    static constexpr int WebPageZ = 5000;

    /// Builds the nine layers on the root layer and hands each module its own.
    void init();

    // The loading mask: one at most, over everything but the message dialog's own taps.
    /// Shows the mask with its spinner at `point` or in the middle; a mask that is up only moves its spinner.
    void ShowLoading(std::optional<stage::Vec2> point, float timeout, bool autoHide);
    void HideLoading(float dt);
    bool isLoadingShown() const { return m_pLoadingLayer.get() != nullptr; }
    void onClickMaskLayer();

    // The store view lies above the module layers; system messages wait while it is open, and come on its closing.
    void ShowStore();
    void CloseStore();
    stage::Node* getStoreView() const;
    bool GetIsStoreShow() const { return getStoreView() != nullptr; }

    // The embedded web page, one at a time.
    /// The rectangle is in the window's pixels from its top left.
    void showWebView(stage::Vec2 point, stage::Size size, const std::string& url);
    void removeWebView();
    void ShowShare();
    void CloseShare() override;

    // Count badges in the top right corner of a widget.
    void ShowTag(stage::Widget* widget, std::int32_t count, float scale, bool showCount);
    void HideTag(stage::Widget* widget);
    /// Sets the gift-bag and mail badges of the open mail view from the main activity's counts.
    void ShowMailTag(const std::string& json);
    /// Credits a gift that the main activity names: premium currency (award type 1) or chips (2).
    void onRecvGift(const std::string& json);

    /// Keeps the hand type that a share of the table would name.
    void ShowInnerShare(std::int32_t handType) { m_nShareHandType = handType; }
    void CloseInnerShare();
    void onClick(stage::Node* sender);
    /// Posts a picture of the screen with the share text, once the server parameters have arrived.
    void onClickShare(stage::Node* sender);
    void PostToVX(const std::string& picturePath, const std::string& style, const std::string& text);
    void ShareLink(const std::string& a, const std::string& b, const std::string& c, const std::string& d);
    static std::string getCardPath(std::uint8_t card);
    static std::string getCardTypeString(std::int32_t type);

    // What the web requests and the Java callbacks ask of the screens.
    void ShowLoading(Spinner spinner) override;
    void HideLoading() override { HideLoading(0); }
    void showMessage(const std::string& title, const std::string& text) override;
    std::string languageText(const std::string& key) override;
    void onTips(const std::string& json) override;
    void pageStarted(int code, const std::string& url) override;
    void pageFinished(int code, const std::string& url) override;
    // The older billing manager's reports, for the open store.
    void PurchaseFinished(const std::string& sku, int code) override;
    void ConsumeFinished(const std::string& sku, int code) override;
    void IabSetupFinished(int code) override;
    void TavoCoinValueAdd(const std::string& sku, double amount) override;

    stage::Layer* getLoginLayer() const { return m_pLoginLayer; }
    stage::Layer* getRegisterLayer() const { return m_pRegisterLayer; }
    stage::Layer* getPlazaLayer() const { return m_pPlazaLayer; }
    stage::Layer* getRoomPlazaLayer() const { return m_pRoomPlazaLayer; }
    stage::Layer* getTopControlLayer() const { return m_pTopControlLayer; }
    stage::Layer* getGameLayer() const { return m_pGameLayer; }
    stage::Layer* getFriendLayer() const { return m_pFriendLayer; }
    stage::Layer* getDialogLayer() const { return m_pDialogLayer; }
    stage::Layer* getMessageLayer() const { return m_pMessageLayer; }

    ~CUIModule() override;

private:
    stage::Ref<stage::Layer> m_pLoginLayer;
    stage::Ref<stage::Layer> m_pRegisterLayer;
    stage::Ref<stage::Layer> m_pPlazaLayer;
    stage::Ref<stage::Layer> m_pRoomPlazaLayer;
    stage::Ref<stage::Layer> m_pGameLayer;
    stage::Ref<stage::Layer> m_pDialogLayer;
    stage::Ref<stage::Layer> m_pFriendLayer;
    stage::Ref<stage::Layer> m_pTopControlLayer;
    stage::Ref<stage::Layer> m_pMessageLayer;
    /// Null once the mask has gone, whoever took it away.
    stage::Weak<stage::Layer> m_pLoadingLayer;
    stage::Ref<QHWebView> m_pWebView;
    std::int32_t m_nShareHandType = 0;
};
