/*
 * Builds the dialog from its layout and keeps the check boxes and the web page in step with the
 * chosen tab. `init` wires the widgets first, then selects the mail tab, asks for the unread
 * counts and opens the first page; later taps go through `onSelectNavMailType`, which opens the
 * page of the tapped tab. The counts come back through `didGetMailTips` and end as badges on the
 * tabs. The back button and the back key both end in `CloseMail`, which also has the lobby ask for
 * its own counts again.
 */
#include "UILayer/Mail/MailView.h"

#include "Core/MD5.h"
#include "Core/SoundManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/PlazaModule/PlazaModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DeviceProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "UILayer/Plaza/PlazaView.h"
#include "UILayer/Plaza/PlazaWidgets.h"
#include "VxLib/VxURL.h"

#include <config/Settings.h>
#include <stage/CheckBox.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Renderer.h>

namespace
{

constexpr std::string_view Layout = "06_mail";
constexpr float BadgeScale = 0.5f;
/// The page lies below a band of this many of the design's rows.
constexpr float BandRows = 130;
constexpr float DesignRows = 640;

}

CMailView* CMailView::create()
{
    return CViewBase::make<CMailView>();
}

std::string CMailView::mailAddress(std::string_view base, std::string_view roleName, std::string_view clientId,
                                   std::string_view msgType, std::string_view language)
{
    // The digest is taken over client id, message type and role name, joined without separators
    // and followed by the settings' key: client 7, type mail and role bob give "7mailbob" and then
    // the key. This order is not that of the query below, and the language is sent but is not part
    // of the digest.
    const std::string key = CMD5Encrypt::EncryptData(std::string(clientId) + std::string(msgType) +
                                                     std::string(roleName) + std::string(settings::signing::mailKey));
    const auto encoded = [](std::string_view value) { return VxURL::urlEncode(value); };
    return stage::format("%s?m=Public&a=message&rolename=%s&client_id=%s&msg_type=%s&lang=%s&key=%s", base,
                         encoded(roleName), encoded(clientId), encoded(msgType), encoded(language), key);
}

bool CMailView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    m_pMail = ViewRecipe::addModal(*this, Layout, nullptr).panel;
    if (!m_pMail)
        return false;
    PlazaWidgets::onRelease(*m_pMail, "btn_back", [this] { onClickMailBack(); }, false);
    m_pMailTab = m_pMail->find<stage::CheckBox>("cbMail");
    m_pGiftTab = m_pMail->find<stage::CheckBox>("cbGiftBag");
    // Both tabs are required because the listeners and the badges use these pointers without
    // checking them again.
    if (!m_pMailTab || !m_pGiftTab)
        return false;
    for (stage::CheckBox* tab : {m_pMailTab, m_pGiftTab})
    {
        tab->setTouchable(true);
        tab->setSelectListener([this](stage::CheckBox& box, bool) { onSelectNavMailType(box); });
    }
    m_pMailTab->setSelected(true);
    for (const auto [name, key] :
         {std::pair{"lblMain", "MailTtile"}, {"lblMail", "MailTabMail"}, {"lblGiftBag", "MailTabGift"}})
        ViewRecipe::setText(m_pMail->find<stage::Label>(name), key);
    sendRequestMailTips();
    showMailWebView(MailType);
    for (const char* sound : {"audio_button", "audio_return"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    return true;
}

void CMailView::showMailWebView(std::string_view msgType)
{
    CDeviceProxy* device = CDeviceProxy::instance();
    const std::string address = mailAddress(device->getWebBaseUrl(), MyServerList::instance()->getRoleName(),
                                            device->getClientId(), msgType, device->getDefaultLan());
    // The web view is placed in the renderer's pixels; the window size serves only when there is
    // no renderer.
    stage::Size frame = stage::Director::instance().windowSize();
    if (const stage::Renderer* renderer = stage::Director::instance().renderer())
        frame = {static_cast<float>(renderer->pixelWidth()), static_cast<float>(renderer->pixelHeight())};
    // The band scales with the frame: at 1280 pixels high the page starts at 260 and is 1020 high,
    // which together fill the frame.
    const stage::Vec2 at{0, frame.height * BandRows / DesignRows};
    const stage::Size size{frame.width, frame.height * (DesignRows - BandRows) / DesignRows};
    stage::log("fs w=%f h=%f p.x=%f p.y=%f s.width=%f s.height=%f", frame.width, frame.height, at.x, at.y, size.width,
               size.height);
    CUIModule::instance()->showWebView(at, size, address);
}

void CMailView::sendRequestMailTips()
{
    auto* request = new PlazaRequest;
    request->setDelegate(this);
    request->setShowLoading(true, true);
    request->getMailTips();
}

void CMailView::didGetMailTips(PlazaAmount* amount)
{
    // A null answer, or one that comes while the view is leaving, keeps the badges as they are.
    if (amount && !isExiting())
        showMailTag(*amount);
}

void CMailView::showMailTag(const PlazaAmount& amount)
{
    // A count of zero or less hides the badge, so a tab never shows "0".
    for (const auto [tab, count] : {std::pair{m_pGiftTab, amount.getGiftbag()}, {m_pMailTab, amount.getMail()}})
        if (count < 1)
            CUIModule::instance()->HideTag(tab);
        else
            CUIModule::instance()->ShowTag(tab, count, BadgeScale, false);
}

void CMailView::onSelectNavMailType(stage::CheckBox& box)
{
    // The listener ignores the state it is given and selects the tapped box again, so a tap on the
    // open tab cannot leave both tabs off; it loads that page anew.
    box.setSelected(true);
    if (&box == m_pMailTab)
    {
        m_pGiftTab->setSelected(false);
        showMailWebView(MailType);
    }
    else
    {
        m_pMailTab->setSelected(false);
        showMailWebView(GiftType);
    }
    CSoundManager::instance()->playEffectWithKey("audio_button", false);
}

void CMailView::onClickMailBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CloseMail();
}

void CMailView::CloseMail()
{
    CDialogModule::instance()->closeMailLayer();
    // Nothing of this view is used after the close above. The lobby is looked up at this moment,
    // and there may be none.
    if (CPlazaView* lobby = CPlazaModule::instance()->get_m_pPlazaView())
        lobby->sendRequestMailTips(false);
}
