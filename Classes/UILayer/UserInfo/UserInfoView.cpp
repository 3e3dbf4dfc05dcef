/*
 * Builds the profile pop-up, fills it from the local user data and uses two check boxes as tabs
 * over two panels. init looks up the widgets, writes the values already known, then sends a
 * request for the sponsor figures; these arrive later in didGetProxy and replace what was shown.
 * That answer also sets m_nSponsorData, without which the copy button does nothing. The head
 * picture is requested from avatars() and comes back through didGetMyHeaderPath. Closing goes
 * through CTopControlModule, and onExit withdraws the avatar delegate.
 */
#include "UILayer/UserInfo/UserInfoView.h"

#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DataPool.h"
#include "Platform/DeviceProxy.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/Panel.h>
#include <stage/TextField.h>

namespace
{

constexpr std::string_view Background = "00_background_2";
constexpr std::string_view Layout = "02_userInfo";
constexpr std::string_view ReturnSound = "audio_return";
constexpr std::int32_t FirstPresetFace = 1, LastPresetFace = 4;
constexpr std::uint8_t FirstKind = 1, LastKind = 4;
constexpr std::uint8_t Man = 1;
constexpr float MarkScale = 1.0f;

std::string themed(std::string_view path)
{
    return std::string(ViewRecipe::ThemeRoot) + std::string(path);
}

// Kinds 1 to 4 have a picture of their own; 0 and anything above 4 count as none held.
bool held(std::uint8_t kind)
{
    return kind >= FirstKind && kind <= LastKind;
}

// Looks a child up and sets its touch flag in one step. A missing root or child gives null, which
// callers must expect.
template <class W = stage::Widget>
W* touchable(stage::Widget* root, std::string_view name, bool on)
{
    W* widget = root ? root->find<W>(name) : nullptr;
    if (widget)
        widget->setTouchable(on);
    return widget;
}

}

bool CUserInfoView::init()
{
    // Posted before the base init, so an attempt that fails there is recorded too, while the page
    // is posted only after success.
    CLogAnalysisProxy::instance()->postEvent("UserInfoView");
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    // Has to come before the steps below, which write through the pointers it sets. If the layout
    // is missing they stay null and those steps skip them.
    initView();
    initUserInfo();
    for (const std::string_view sound : {ReturnSound, ViewRecipe::PressSound})
        CSoundManager::instance()->preloadEffectWithKey(std::string(sound));
    setNewerGuideState();
    // Sent once the widgets exist, because didGetProxy writes straight into them.
    sendGetProxy();
    return true;
}

void CUserInfoView::initView()
{
    m_pLayout = ViewRecipe::addModal(*this, Layout, [this] { onBtnCloseClickHanlder(); }, nullptr, Background).panel;
    if (!m_pLayout)
        return;
    if (auto* close = touchable(m_pLayout, "btn_close", true))
        close->setClickListener([this](stage::Widget&) { onBtnCloseClickHanlder(); });

    m_pTop = m_pLayout->find("panel_top");
    m_pProfile = m_pLayout->find("panel_profile");
    m_pSponsor = m_pLayout->find("panel_sponsor");
    m_pProfileTab = m_pLayout->find<stage::CheckBox>("chb_profile");
    m_pSponsorTab = m_pLayout->find<stage::CheckBox>("chb_sponsor");
    for (auto [tab, tag, selected] : {std::tuple{m_pProfileTab, ProfileTab, true}, {m_pSponsorTab, SponsorTab, false}})
        if (tab)
        {
            tab->setTag(tag);
            tab->setSelected(selected);
            // The selected tab takes no touches, so a second press cannot switch it off and leave
            // both tabs unselected.
            tab->setTouchable(!selected);
            // Attached after the first setSelected, so the starting state does not run the handler
            // or its sound. Off events are dropped: only a tab being switched on changes the
            // panel.
            tab->setSelectListener([this](stage::CheckBox& pressed, bool on) {
                if (on)
                    onCheckBoxSelectedEventHandle(pressed);
            });
        }

    if (m_pTop)
    {
        m_pSponsorIco = m_pTop->find<stage::ImageView>("img_sponsorIco");
        // Hidden until didGetProxy tells whether the player is a proxy.
        if (m_pSponsorIco)
            m_pSponsorIco->setVisible(false);
        m_pHead = touchable<stage::ImageView>(m_pTop, "img_userIco", true);
        m_pJewel = m_pTop->find<stage::ImageView>("img_jewel");
        if (m_pJewel)
            m_pJewel->setVisible(true);
        m_pVip = m_pTop->find<stage::ImageView>("img_vip");
        // Hidden until initUserInfo finds a month card of a known kind.
        if (m_pVip)
            m_pVip->setVisible(false);
        m_pGender = m_pTop->find<stage::ImageView>("img_gender");
        m_pName = m_pTop->find<stage::Label>("lab_userName");
        m_pChips = m_pTop->find<stage::Label>("lab_chip");
        m_pTavoCoin = m_pTop->find<stage::Label>("lab_tavoCoin");
        m_pReferralCode = touchable<stage::TextField>(m_pTop, "txf_referralCode", true);
        if (m_pReferralCode)
            m_pReferralCode->setPlaceholderKey("Word_ReferralCode");
        m_pSponsorCode = m_pTop->find<stage::Label>("lab_bmf_sponsorCode");
        // Shows the code the data pool holds at this moment; didGetProxy puts the answered one in
        // its place.
        if (m_pSponsorCode)
            m_pSponsorCode->setText(DataPool::getInstance()->get<UserInfoProxy>()->getCode());
        ViewRecipe::onRelease(touchable(m_pTop, "btn_sponsorRequest", true), [this] { onSponsorRequestClickHandle(); });
        for (const std::string_view unused : {"btn_help", "btn_share"})
            if (auto* button = touchable(m_pTop, unused, false))
                button->setVisible(false);
        ViewRecipe::onRelease(touchable(m_pTop, "btn_copy", true), [this] { onCopyClickHandle(); });
        for (const auto [name, key] : {std::pair{"lab_bmf_mySponsor", "Word_MySponsor"},
                                       {"lab_bmf_wordReferralCode", "Word_ReferralCode"},
                                       {"txa_wordSponsorRequest", "Word_BeSponsored"},
                                       {"lab_bmf_wordCopy", "Word_Copy"}})
            ViewRecipe::setText(m_pTop->find<stage::Label>(name), key);
    }
    // Asked for after m_pHead has been looked up, since setHead drops a picture that finds no head
    // widget.
    avatars()->getMyHeaderPath(this);

    if (m_pProfile)
    {
        // The layout counts from 1 and the array from 0: m_bestHand[0] is img_poker_1 and
        // m_bestHand[4] is img_poker_5.
        for (int i = 0; i < static_cast<int>(m_bestHand.size()); ++i)
            m_bestHand[static_cast<std::size_t>(i)] =
                m_pProfile->find<stage::ImageView>(stage::format("img_poker_%d", i + 1));
        // The position in this list is the index in m_stats, and initUserInfo fills the labels by
        // the same index. Reordering one list without the other would put figures under the wrong
        // words, and a seventh name would write past the array.
        std::size_t i = 0;
        for (const char* name :
             {"lab_highestChips", "lab_Total", "lab_bigestPot", "lab_handsPlayed", "lab_handsWin", "lab_winRate"})
            m_stats[i++] = m_pProfile->find<stage::Label>(name);
        for (const auto [name, key] : {std::pair{"lab_wordHighestWinning", "Word_HighestWinning"},
                                       {"lab_wordHandsPlayed", "Word_HandsPlayed"},
                                       {"lab_wordHandsWin", "Word_HandsWon"},
                                       {"lab_wordWinRate", "Word_WinningRate"},
                                       {"lab_wordBestHand", "Word_BestHand"},
                                       {"lab_wordTotal", "Word_Total"},
                                       {"lab_wordBigestPot", "Word_BigestPot"}})
            if (auto* word = m_pProfile->find<stage::Label>(name))
                word->setText(stage::format("%s : ", ViewRecipe::text(key)));
    }

    if (m_pSponsor)
    {
        if (auto* help = m_pSponsor->find<stage::Label>("txa_helpInfo"))
        {
            help->setText(ViewRecipe::text("str_proxy"));
            stage::log("proxy %s", help->text());
        }
        // Same scheme as the statistics: total, month and left must keep the order of the figures
        // in didGetProxy, and m_earnings has room for three.
        std::size_t i = 0;
        for (const char* name : {"lab_bmf_totalm", "lab_bmf_monthm", "lab_bmf_leftm"})
            m_earnings[i++] = m_pSponsor->find<stage::Label>(name);
        ViewRecipe::onRelease(touchable(m_pSponsor, "btn_retrieve", true), [this] { onRetrieveClickHandle(); });
        m_pRetrieve = m_pSponsor->find<stage::Label>("lab_bmf_retrieve");
        for (const auto [name, key] : {std::pair{"lab_bmf_wordTotalm", "Word_TotalRemuneration"},
                                       {"lab_bmf_wordMonthm|", "Word_MonthRemuneration"},
                                       {"lab_bmf_wordLeftm", "Word_LeftRemuneration"}})
            if (auto* word = m_pSponsor->find<stage::Label>(name))
                word->setText(stage::format("%s : ", ViewRecipe::text(key)));
        ViewRecipe::setText(m_pSponsor->find<stage::Label>("lab_bmf_wordRetrieve"), "Word_Retrieve");
    }
    ViewRecipe::setText(m_pLayout->find<stage::Label>("lab_profile"), "Word_Profile");
    ViewRecipe::setText(m_pLayout->find<stage::Label>("lab_bmf_wordSponsor"), "Word_Sponsor");
    ViewRecipe::popIn(*m_pLayout);
}

// Adds the counters in 64 bits, because three 32-bit values can exceed 32 bits together. With no
// hands played the rate is 0.000% and the division is skipped. Counters of 1, 1 and 1 give 1 / 3 *
// 100, shown as 33.333%.
std::string CUserInfoView::winRateText(std::uint32_t won, std::uint32_t second, std::uint32_t third)
{
    const std::uint64_t played = std::uint64_t{won} + second + third;
    const float rate = played == 0 ? 0.0f : static_cast<float>(won) / static_cast<float>(played) * 100.0f;
    return stage::format("%.3f%%", rate);
}

std::string CUserInfoView::cardPicture(std::uint8_t card)
{
    // The low four bits are the value, the bits above them the suit. 0x2B is 43: 43 % 16 = 11 and
    // 43 / 16 = 2, so the file is card_2_11.png. Byte 0 has value 0 and shows the back; so does
    // 0x1E, whose value is 14.
    const int value = card % 16, suit = card / 16;
    // A byte that is no card of the pack shows the back too, rather than a picture that does not exist.
    return value >= 1 && value <= 13 && suit <= 3
               ? stage::format("%stables/pokers/card_%d_%d.png", ViewRecipe::ThemeRoot, suit, value)
               : themed("tables/pokers/back.png");
}

void CUserInfoView::initUserInfo()
{
    const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
    if (m_pName)
        m_pName->setText(SubStringForUtf8(fieldText(me.szName), NameWidth, true));
    if (m_pChips)
        m_pChips->setText(CUIUnity::longToUnitStringLimit(static_cast<std::int32_t>(me.lScore), ChipDigitsBelow));
    // The fraction is cut off before the text is made, as the helper is given a whole number.
    if (m_pTavoCoin)
        m_pTavoCoin->setText(CUIUnity::longToUnitString(static_cast<std::int64_t>(me.fTavoCoin)));
    if (m_pVip)
    {
        // The picture is set only for a known kind, as the kind becomes part of the file name: 2
        // gives vip_2.png. Otherwise the badge stays hidden and its picture is left alone.
        m_pVip->setVisible(held(me.cbMonthCardType));
        if (held(me.cbMonthCardType))
            m_pVip->setPicture(stage::format("%suserInfo/vip_%d.png", ViewRecipe::ThemeRoot, me.cbMonthCardType));
    }
    // Unlike the VIP badge this one stays visible: a kind outside 1 to 4 shows jewel_0.png.
    if (m_pJewel)
        m_pJewel->setPicture(held(me.cbDiamondType)
                                 ? stage::format("%suserInfo/jewel_%d.png", ViewRecipe::ThemeRoot, me.cbDiamondType)
                                 : stage::format("%suserInfo/jewel_0.png", ViewRecipe::ThemeRoot));
    // Only the value 1 picks the man's picture; 0 and all other values get the woman's.
    if (m_pGender)
        m_pGender->setPicture(
            stage::format("%s%s", ViewRecipe::ThemeRoot,
                          me.cbGender == Man ? "userInfo/gender_man.png" : "userInfo/gender_woman.png"));

    // Widened before adding, as in winRateText, so that the sum does not wrap at 32 bits.
    const std::uint64_t played = std::uint64_t{me.dwWinCount} + me.dwLostCount + me.dwDrawCount;
    // Follows the order of the label names in initView: index 3 is the hands played, index 5 the
    // win rate.
    const std::array<std::string, 6> stats{CUIUnity::longToStringValue(me.lHighestScore),
                                           CUIUnity::longToStringValue(me.lTotalScore),
                                           CUIUnity::longToStringValue(me.lBiggestPot),
                                           stage::format("%lu", static_cast<unsigned long>(played)),
                                           stage::format("%lu", static_cast<unsigned long>(me.dwWinCount)),
                                           winRateText(me.dwWinCount, me.dwLostCount, me.dwDrawCount)};
    for (std::size_t i = 0; i < stats.size(); ++i)
        if (m_stats[i])
            m_stats[i]->setText(stats[i]);
    // Reads one byte for each of the five pictures, so cbBestCard must hold at least five.
    for (std::size_t i = 0; i < m_bestHand.size(); ++i)
        if (m_bestHand[i])
            m_bestHand[i]->setPicture(cardPicture(me.cbBestCard[i]));
    avatars()->getMyHeaderPath(this);
}

void CUserInfoView::onEnter()
{
    stage::log("CUserInfoView::onEnter");
    CViewBase::onEnter();
}

void CUserInfoView::onExit()
{
    CViewBase::onExit();
    stage::log("CUserInfoView::onExit");
    // The close handler does these two steps as well; repeating them here covers a view that
    // leaves without passing through it.
    CUIModule::instance()->CloseShare();
    CUIModule::instance()->HideLoading(0);
    // Withdrawn so that a picture arriving late is not delivered to a view that has left.
    avatars()->removeMyHttpHeadInfoDelegate(this);
}

// Presets 1 to 4 map to t1.png to t4.png in the theme's userInfo folder; another id leaves the
// head as it is.
void CUserInfoView::UpdateUserFaceId(std::int32_t faceId)
{
    if (faceId >= FirstPresetFace && faceId <= LastPresetFace)
        setHead(stage::format("%suserInfo/t%d.png", ViewRecipe::ThemeRoot, faceId));
}

void CUserInfoView::didGetMyHeaderPath(HttpHeadInfo* head)
{
    if (head)
        setHead(head->getHeaderPath());
}

void CUserInfoView::setHead(const std::string& path)
{
    if (m_pHead && !path.empty())
        m_pHead->setPicture(path);
}

// Clears both tabs and both panels first, then builds up the chosen side, so the result does not
// depend on what was shown before. For the sponsor tab this ends with that tab selected and
// locked, the profile tab open to touches, and only the sponsor panel visible.
void CUserInfoView::onCheckBoxSelectedEventHandle(stage::CheckBox& tab)
{
    for (stage::CheckBox* box : {m_pProfileTab, m_pSponsorTab})
        if (box)
        {
            box->setSelected(false);
            box->setTouchable(false);
        }
    for (stage::Widget* panel : {m_pProfile, m_pSponsor})
        if (panel)
        {
            panel->setVisible(false);
            panel->setTouchable(false);
        }
    // Any tag other than SponsorTab is treated as the profile tab.
    const bool sponsor = tab.tag() == SponsorTab;
    tab.setSelected(true);
    // Opening the sponsor tab is what finishes its guide step. The && keeps the profile tab from
    // doing so, and the badge is redrawn only when finishGuideStep returns true.
    if (sponsor && CLoginManager::instance()->finishGuideStep(GuideBit::Sponsor))
        setNewerGuideState();
    // Only the other tab gets its touches back; the pressed one stays locked, as at the start in
    // initView.
    if (stage::CheckBox* other = sponsor ? m_pProfileTab : m_pSponsorTab)
        other->setTouchable(true);
    if (stage::Widget* panel = sponsor ? m_pSponsor : m_pProfile)
    {
        panel->setVisible(true);
        panel->setTouchable(true);
    }
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}

// The tab is marked for as long as the Sponsor bit is clear. The same bit drives the badge on the
// profile button in CTopControlView.
void CUserInfoView::setNewerGuideState()
{
    if (!m_pSponsorTab)
        return;
    if ((CLoginManager::instance()->getGuideValue() & GuideBit::Sponsor) != 0)
        CUIModule::instance()->HideTag(m_pSponsorTab);
    else
        CUIModule::instance()->ShowTag(m_pSponsorTab, 1, MarkScale, false);
}

// Passes the code on unchecked. This view is set as the delegate before the request starts, so
// that the answer has somewhere to go.
void CUserInfoView::sendBind(const std::string& code)
{
    auto* request = new UserInfoRequest;
    request->setDelegate(this);
    request->bind(code.c_str());
}

void CUserInfoView::sendGetProxy()
{
    auto* request = new UserInfoRequest;
    request->setDelegate(this);
    request->getProxy();
}

void CUserInfoView::sendGetProfit()
{
    auto* request = new UserInfoRequest;
    request->setDelegate(this);
    request->getProfit();
}

void CUserInfoView::didGetProxy(UserInfoProxy* proxy)
{
    // Without a proxy nothing changes: the labels keep their text and m_nSponsorData its value.
    if (!proxy)
        return;
    if (m_pSponsorIco)
        m_pSponsorIco->setVisible(proxy->getIsProxy());
    // Holds addresses of the proxy's own strings and copies nothing, so the proxy must stay alive
    // until the loop is done. The order total, month, current matches m_earnings.
    const std::array<const std::string*, 3> figures{&proxy->getTavoTotal(), &proxy->getTavoMonth(),
                                                    &proxy->getTavoCurrent()};
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (m_earnings[i])
            m_earnings[i]->setText(*figures[i]);
    // Replaces whatever is in the field, including text the player typed while the answer was on
    // its way.
    if (m_pReferralCode)
        m_pReferralCode->setText(proxy->getBindCode());
    if (m_pSponsorCode)
        m_pSponsorCode->setText(proxy->getCode());
    // A limit of 50 is shown as (50*N).
    if (m_pRetrieve)
        m_pRetrieve->setText(stage::format("(%s*N)", proxy->getLimit()));
    // Opens the way for onCopyClickHandle; nothing sets it back to 0 during the life of the view.
    m_nSponsorData = 1;
}

void CUserInfoView::onSponsorRequestClickHandle()
{
    // Takes the field's text as it stands; without the field an empty code is sent.
    sendBind(m_pReferralCode ? m_pReferralCode->text() : std::string());
}

void CUserInfoView::onRetrieveClickHandle()
{
    sendGetProfit();
}

void CUserInfoView::onCopyClickHandle()
{
    // Until the answer has come, the label holds only the data pool's code, and the press is
    // ignored.
    if (m_nSponsorData == 1 && m_pSponsorCode)
        CDeviceProxy::instance()->setClipboardText(m_pSponsorCode->text());
}

// The close button, the modal's callback and the back key all end here. The module call stays
// last, so that nothing in this method runs after the module has been told to close the view.
void CUserInfoView::onBtnCloseClickHanlder()
{
    CUIModule::instance()->CloseShare();
    CUIModule::instance()->HideLoading(0);
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    CTopControlModule::instance()->CloseUserInfoView();
}
