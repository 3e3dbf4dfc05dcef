/*
 * Shows a page of the web services in a web view below a title band. init prepares the frame, then
 * showHelpNetView builds the address for the page kind and places the web view under the band. The
 * web view belongs to the UI module and not to this view's children, so it has to be taken away
 * explicitly: by the close handler, or by onExit when the view is removed in another way. A flag
 * keeps the two paths from both doing it.
 */
#include "UILayer/Setting/SettingHelpView.h"

#include "Core/SoundManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "VxLib/VxURL.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Renderer.h>

#include <array>

namespace
{

constexpr std::string_view Layout = "10_friend_layer";
constexpr std::string_view ReturnSound = "audio_return";
// Indexed by page kind, so the order must follow HandRanking 0 to PrivacyPolicy 3. Feedback has no
// entry because its address carries further values.
constexpr std::array<std::string_view, 4> PageNames{"handRanking", "tutorial", "termOfService", "privacyPolicy"};
/// The page lies below the title band, this part of the screen's height.
constexpr float BandPart = 0.13f;

/// The screen in the device's pixels, which the web view is placed in.
stage::Size screenPixels()
{
    // The window's size stands in when there is no renderer; it need not be in device pixels.
    if (const stage::Renderer* renderer = stage::Director::instance().renderer())
        return {static_cast<float>(renderer->pixelWidth()), static_cast<float>(renderer->pixelHeight())};
    return stage::Director::instance().windowSize();
}

}

std::optional<std::string> CSettingHelpView::pageAddress(std::string_view base, std::int32_t kind,
                                                         std::string_view clientId, std::string_view roleName,
                                                         std::string_view version)
{
    // A & or = inside a value would otherwise split the query. The base address is put in as it
    // stands.
    const auto encoded = [](std::string_view value) { return VxURL::urlEncode(value); };
    // The range check also guards the array: kind 1 gives a=tutorial, while -1 and 5 fall through
    // to no address.
    if (kind >= HandRanking && kind <= PrivacyPolicy)
        return stage::format("%s?m=Public&a=%s", base, encoded(PageNames[static_cast<std::size_t>(kind)]));
    if (kind == Feedback)
        return stage::format("%s?m=Public&a=feedback&client_id=%s&feedback_from=%s&client_version=%s", base,
                             encoded(clientId), encoded(roleName), encoded(version));
    return std::nullopt;
}

bool CSettingHelpView::init(std::int32_t kind)
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    stage::WidgetLayer* layer = ViewRecipe::addWindowLayer(*this);

    // Without the frame there is no title and no close button, but the page is opened all the
    // same.
    if (stage::Widget* frame = ViewRecipe::addLayout(*layer, Layout))
    {
        if (auto* close = frame->find("btnClose"))
        {
            close->setTouchable(true);
            close->setClickListener([this](stage::Widget&) { onBtnCloseClickHandler(); });
        }
        // The layout brings parts this screen has no use for; they are taken out or hidden before
        // the title is set.
        if (auto* gifts = frame->find("ScrollGift"))
            gifts->removeFromParent(true);
        if (auto* band = frame->find("img_gitftop_back"))
            band->setVisible(true);
        ViewRecipe::hideAll(*frame, {"img_top_back", "imgfriendType", "BtnGift", "BtnGetAllgift"});
        ViewRecipe::setText(frame->find<stage::Label>("friend_title"), "Word_SettingAndHelp");
    }
    showHelpNetView(kind);
    CSoundManager::instance()->preloadEffectWithKey(std::string(ReturnSound));
    return true;
}

void CSettingHelpView::showHelpNetView(std::int32_t kind)
{
    CDeviceProxy* device = CDeviceProxy::instance();
    const auto address = pageAddress(device->getWebBaseUrl(), kind, device->getClientId(),
                                     MyServerList::instance()->getRoleName(), device->appVersion());
    // An unknown kind leaves the frame standing without a web page.
    if (!address)
        return;
    const stage::Size screen = screenPixels();
    // On a screen 1000 pixels high the page starts at 130 and is 870 high, so that band and page
    // together fill the screen.
    CUIModule::instance()->showWebView({0, screen.height * BandPart}, {screen.width, screen.height * (1 - BandPart)},
                                       *address);
}

void CSettingHelpView::closePage()
{
    // A page that goes before it has loaded says so no more: its loading mask goes with it.
    CUIModule::instance()->removeWebView();
    CUIModule::instance()->HideLoading(0);
}

void CSettingHelpView::onBtnCloseClickHandler()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    // Set before the removal, so that an onExit it brings about does not close the page again,
    // when the web view or loading mask might already be someone else's.
    m_bClosed = true;
    closePage();
    removeAllChildren(true);
    removeFromParent(true);
}

void CSettingHelpView::onExit()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    // Taken away with the screen under it, the page must not stay over what comes next.
    if (!m_bClosed)
        closePage();
    CViewBase::onExit();
}
