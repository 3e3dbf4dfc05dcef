// The player card over the table: the avatar, name, gender, chips, hands and win rate of the player in a seat, with
// the buttons to befriend and follow him, to chat with him and to throw one of the six props at him for a price.
#pragma once

#include "Data/RoomRecords.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewBase.h"

#include <cstdint>
#include <string>

namespace stage
{
class Button;
class ImageView;
class Label;
class ScrollView;
}

class CPlayerInfo : public CViewBase, public HttpHeadInfoDelegate
{
public:
    /// The card on the table view's display layer.
    static constexpr int Tag = 30, Z = 30;
    /// The own chair of a player who only looks on.
    static constexpr std::int32_t LookingOn = 0xFFFF;
    static constexpr std::size_t PropCount = 6;

    static CPlayerInfo* create() { return make<CPlayerInfo>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void didGetPlayerHeaderPath(HttpHeadInfo* info) override;
    void didGetMyHeaderPath(HttpHeadInfo* info) override;
    virtual void actFriendIndividualStatus(bool isFriend, bool isFollowed);
    virtual void actIndividualAddResult(bool ok);
    virtual void actIndividualAbolishResult(bool ok);

    void setTableId(std::int32_t table) { m_iTableId = table; }
    void setMyChairId(std::int32_t chair) { m_iCardChair = chair; }
    void setTargetId(std::int32_t chair) { m_iOwnChair = chair; }
    /// What one prop costs: the room's cell score.
    void setCellScore(std::int32_t price);
    void setRoomID(std::int32_t room) { m_iRoomId = room; }
    void setPlayerInfo(std::uint32_t userId);

    std::uint32_t getUserId() const { return m_dwUserId; }
    const std::string& getUserName() const { return m_strName; }
    stage::Button* getChatButton() const { return m_pChat; }

    /// Wins in hundredths of the hands played, which none of the counters' sizes can overflow; 100 before any hand.
    static double winRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws);
    static std::int64_t handsPlayed(const CMD_GR_UserData& record);

    void onClickFace(stage::Button& button);
    void onClickFriendReq();
    void onTouchIndividual();
    void touchToBack();

private:
    void initInteractiveAnimation(bool usable);
    void showPrice();
    /// The card shows himself, or the viewer only looks on: nothing may be sent to him from it.
    bool isMuted() const;

    stage::Button* m_pChat = nullptr;
    std::uint32_t m_dwUserId = 0;
    std::int32_t m_iTableId = 0;
    std::int32_t m_iCardChair = 0;
    std::int32_t m_iOwnChair = LookingOn;
    std::int32_t m_iPrice = 0;
    std::int32_t m_iRoomId = 0;
    std::string m_strName;

    stage::Widget* m_pCard = nullptr;
    stage::Label* m_pName = nullptr;
    stage::ImageView* m_pAvatar = nullptr;
    stage::ImageView* m_pGender = nullptr;
    stage::Label* m_pScore = nullptr;
    stage::Label* m_pHands = nullptr;
    stage::Label* m_pWinRate = nullptr;
    stage::Button* m_pAddFriend = nullptr;
    stage::Button* m_pFollow = nullptr;
    stage::ScrollView* m_pProps = nullptr;
    stage::Label* m_pPrice = nullptr;
};
