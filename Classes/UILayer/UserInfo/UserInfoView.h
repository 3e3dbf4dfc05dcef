// The player's own profile pop-up: head, name, gender, chips, premium balance and badges above two tabs, the playing
// statistics with the best hand, and the sponsor programme: the own code to copy, binding to a sponsor by code, and
// the earnings to retrieve.
#pragma once

#include "Platform/HttpFileManager.h"
#include "Platform/UserInfoRequest.h"
#include "UILayer/Common/ViewBase.h"

#include <array>
#include <cstdint>
#include <string>

struct GlobalUserData;

namespace stage
{
class CheckBox;
class ImageView;
class Label;
class TextField;
}

class CUserInfoView final : public CViewBase, public HttpHeadInfoDelegate, public UserInfoRequestDelegate
{
public:
    static constexpr std::int32_t ProfileTab = 10, SponsorTab = 20;
    /// The name shown, in the width units of the text helpers.
    static constexpr std::int32_t NameWidth = 6;
    /// Chips below this show all their digits.
    static constexpr std::int64_t ChipDigitsBelow = 10000;

    static CUserInfoView* create() { return make<CUserInfoView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override { onBtnCloseClickHanlder(); }

    void UpdateUserFaceId(std::int32_t faceId);
    void didGetMyHeaderPath(HttpHeadInfo* head) override;
    void didBind() override {}
    void didGetProxy(UserInfoProxy* proxy) override;
    void didGetProfit() override {}

    void sendBind(const std::string& code);
    void sendGetProxy();
    void sendGetProfit();

    /// The win rate as shown, from the three hand counters, of which the first is the hands won.
    static std::string winRateText(std::uint32_t won, std::uint32_t second, std::uint32_t third);
    /// The picture of a best-hand card byte: its face, or the back for no card.
    static std::string cardPicture(std::uint8_t card);

private:
    void initView();
    void initUserInfo();
    void onCheckBoxSelectedEventHandle(stage::CheckBox& tab);
    void setNewerGuideState();
    void onSponsorRequestClickHandle();
    void onRetrieveClickHandle();
    void onCopyClickHandle();
    void onBtnCloseClickHanlder();
    void setHead(const std::string& path);

    stage::Widget* m_pLayout = nullptr;
    stage::Widget* m_pTop = nullptr;
    stage::Widget* m_pProfile = nullptr;
    stage::Widget* m_pSponsor = nullptr;
    stage::CheckBox* m_pProfileTab = nullptr;
    stage::CheckBox* m_pSponsorTab = nullptr;
    stage::ImageView* m_pHead = nullptr;
    stage::ImageView* m_pSponsorIco = nullptr;
    stage::ImageView* m_pJewel = nullptr;
    stage::ImageView* m_pVip = nullptr;
    stage::ImageView* m_pGender = nullptr;
    stage::Label* m_pName = nullptr;
    stage::Label* m_pChips = nullptr;
    stage::Label* m_pTavoCoin = nullptr;
    stage::TextField* m_pReferralCode = nullptr;
    stage::Label* m_pSponsorCode = nullptr;
    std::array<stage::Label*, 6> m_stats{};
    std::array<stage::Label*, 3> m_earnings{};
    stage::Label* m_pRetrieve = nullptr;
    std::array<stage::ImageView*, 5> m_bestHand{};
    std::int32_t m_nSponsorData = 0;
};
