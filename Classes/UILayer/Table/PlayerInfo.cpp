/*
 * Shows a modal card for one player at the table, with his name, avatar, score and record, friend
 * and follow buttons, and a scrolling row of props to throw at him. The card must be initialised
 * first, since setPlayerInfo writes through widgets that init has found. setPlayerInfo then reads
 * the user's record from the current room, asks the avatar service for a picture that comes back
 * through the delegate methods, and builds the props. The friend module's answers decide whether
 * the two relation buttons show. Throwing a prop sends a coded chat text and closes the card, as
 * dismissing it does.
 */
#include "UILayer/Table/PlayerInfo.h"

#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "ModuleLayer/GameModule/GameModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/DataPool.h"
#include "UILayer/Common/UIDialog.h"

#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Log.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>
#include <stage/TextureCache.h>

#include <array>

namespace
{

constexpr std::string_view Layout = "04_gameTable_UserInfo_1";
/// What each prop button sends, by its tag, with the price.
constexpr std::array<const char*, CPlayerInfo::PropCount> PropTexts = {"MAGIC:jiaohudonghua:%d", "MAGIC:water:%d",
                                                                       "MAGIC:rose:%d",          "MAGIC:bomb:%d",
                                                                       "MAGIC:cock@hand:%d",     "MAGIC:best:%d"};
constexpr std::int32_t NameWidth = 8;
// PropGap lies between neighbouring prop buttons, PropMargin before the first one.
constexpr float PropGap = 20, PropMargin = 10;

// The result may be null, so callers test it before asking for a user.
const IGameRoom* room()
{
    return CGameManager::instance()->getRoom();
}

/// The picture of one look of prop n, counted from 1.
std::string propPicture(std::string_view look, std::size_t n)
{
    return stage::format("%s%s%d.png", std::string(ViewRecipe::ThemeRoot), std::string(look), static_cast<int>(n));
}

// Visibility and touch change together, so a hidden button takes no presses.
void reveal(stage::Widget* button, bool shown)
{
    if (!button)
        return;
    button->setVisible(shown);
    button->setTouchable(shown);
}

// Unlike reveal, this leaves the widget visible and only stops it from reacting.
void dim(stage::Widget* widget)
{
    widget->setTouchable(false);
    widget->setBright(false);
}

}

bool CPlayerInfo::init()
{
    if (!CViewBase::init())
        return false;
    m_pCard = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); }).panel;
    if (!m_pCard)
        return false;

    m_pName = m_pCard->find<stage::Label>("lab_playerName");
    m_pAvatar = m_pCard->find<stage::ImageView>("img_userIco");
    m_pGender = m_pCard->find<stage::ImageView>("img_gender");
    m_pScore = m_pCard->find<stage::Label>("lab_bmf_userScore");
    m_pHands = m_pCard->find<stage::Label>("lab_bmf_handPlayed");
    m_pWinRate = m_pCard->find<stage::Label>("lab_bmf_winRate");
    m_pAddFriend = m_pCard->find<stage::Button>("btn_addFriend");
    m_pFollow = m_pCard->find<stage::Button>("btnFavorite");
    m_pChat = m_pCard->find<stage::Button>("btn_chat");
    m_pProps = m_pCard->find<stage::ScrollView>("sl_magic");
    m_pPrice = m_pCard->find<stage::Label>("lab_bmf_using");
    // One missing widget fails the whole init, which is why later methods use these pointers
    // without testing them. The opening sound and the pop-in come after this check, so a card that
    // fails here plays neither.
    if (!m_pName || !m_pAvatar || !m_pGender || !m_pScore || !m_pHands || !m_pWinRate || !m_pAddFriend || !m_pFollow ||
        !m_pChat || !m_pProps || !m_pPrice)
        return false;

    // Both relation buttons stay hidden until actFriendIndividualStatus tells how the player
    // stands to this user.
    reveal(m_pAddFriend, false);
    reveal(m_pFollow, false);
    ViewRecipe::onRelease(m_pAddFriend, [this] { onClickFriendReq(); });
    ViewRecipe::onRelease(m_pFollow, [this] { onTouchIndividual(); });
    m_pChat->setTouchable(true);
    ViewRecipe::setText(m_pCard->find<stage::Label>("lab_bmf_addAsFriend"), "AddAsFriend");
    ViewRecipe::setText(m_pCard->find<stage::Label>("lab_bmf_concern"), "Word_Follow");
    ViewRecipe::setText(m_pCard->find<stage::Label>("lab_bmf_chat"), "Word_Chat");
    ViewRecipe::setText(m_pCard->find<stage::Label>("lab_bmf_usingWord"), "Word_UsingMagic");
    m_pProps->setTouchable(true);

    for (const char* sound : {"audio_dialog", "audio_return"})
        CSoundManager::instance()->preloadEffectWithKey(sound);
    CSoundManager::instance()->playEffectWithKey("audio_dialog", false);
    ViewRecipe::popIn(*m_pCard);
    return true;
}

void CPlayerInfo::onEnter()
{
    CViewBase::onEnter();
}

void CPlayerInfo::onExit()
{
    // Withdraws the card as receiver of both kinds of avatar answer, so that a picture arriving
    // late does not call into a card that has left the screen.
    avatars()->removeHttpHeadInfoDelegate(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
    CViewBase::onExit();
}

// Gives a percentage: 30 wins, 50 losses and 20 draws make 100 hands and a rate of 30. Draws count
// as hands but not as wins. A player without any hands gets 100, which also avoids dividing by
// zero.
double CPlayerInfo::winRate(std::uint32_t wins, std::uint32_t losses, std::uint32_t draws)
{
    // Widening the first operand makes the whole sum 64-bit, so three large 32-bit counts cannot
    // wrap. The multiplication by 100 below is widened for the same reason.
    const std::uint64_t hands = std::uint64_t{wins} + losses + draws;
    if (hands == 0)
        return 100;
    return static_cast<double>(std::uint64_t{wins} * 100) / static_cast<double>(hands);
}

std::int64_t CPlayerInfo::handsPlayed(const CMD_GR_UserData& record)
{
    return static_cast<std::int64_t>(std::uint64_t{record.dwWinCount} + record.dwLostCount + record.dwDrawCount);
}

// True for an onlooker and for the player's own card. It compares m_dwUserId, so setPlayerInfo
// must store the id before asking.
bool CPlayerInfo::isMuted() const
{
    const IGameRoom* current = room();
    return m_iOwnChair == LookingOn || (current && current->checkIsSelf(m_dwUserId));
}

void CPlayerInfo::setPlayerInfo(std::uint32_t userId)
{
    if (userId == 0)
        return;
    // The id is kept even if the room has no record for it, and the friend and follow requests use
    // it later.
    m_dwUserId = userId;
    const IGameRoom* current = room();
    const CMD_GR_UserData* record = current ? current->getUserData(userId) : nullptr;
    if (!record)
        return;

    showPrice();
    // Any gender value other than 1 or 0 leaves the layout's picture in place.
    if (record->cbGender == 1)
        m_pGender->setPicture("ui/userInfo/gender_man.png");
    else if (record->cbGender == 0)
        m_pGender->setPicture("ui/userInfo/gender_woman.png");

    // A record was found, so current cannot be null here. The player's own avatar and another's
    // take different requests and come back through different delegate methods.
    if (current->checkIsSelf(userId))
        avatars()->getMyHeaderPath(this);
    else if (HttpHeadInfo* head = HttpHeadInfo::create(record->cbGender, record->wFaceID,
                                                       fieldText(record->szFaceCode).c_str(), static_cast<int>(userId)))
    {
        // The delegate is set before the request goes out, so that the answer has a receiver.
        head->setDelegate(this);
        avatars()->getPlayerHeaderPath(head);
    }

    // m_strName keeps the full name; only the label gets the one cut to NameWidth.
    m_strName = fieldText(record->szUserName);
    m_pName->setText(SubStringForUtf8(m_strName, NameWidth, true));
    // The whole score, as the player holds it, not only what he has on the table.
    m_pScore->setText(CUIUnity::longToUnitString(static_cast<std::int32_t>(record->lScore)));
    m_pHands->setText(stage::format(ViewRecipe::text("HandPlayed"), static_cast<long long>(handsPlayed(*record))));
    m_pWinRate->setText(stage::format("%s%.2f%%", ViewRecipe::text("WinningRate"),
                                      winRate(record->dwWinCount, record->dwLostCount, record->dwDrawCount)));
    const bool muted = isMuted();
    if (muted)
    {
        reveal(m_pAddFriend, false);
        dim(m_pChat);
    }
    initInteractiveAnimation(!muted);
}

void CPlayerInfo::setCellScore(std::int32_t price)
{
    m_iPrice = price;
    showPrice();
}

void CPlayerInfo::showPrice()
{
    // Before the first hand the table knows no cell score yet; the room's is what a prop costs.
    const std::int32_t cell = CGameManager::instance()->get_lCellScore();
    // A positive cell score wins over m_iPrice, and the floor of 1 keeps the label from showing
    // zero or less. With a cell score of 0 and m_iPrice 50 it shows 50.
    const std::int32_t price = cell > 0 ? cell : std::max(m_iPrice, 1);
    m_pPrice->setText(stage::format("%s %s", CUIUnity::longToUnitString(price), ViewRecipe::text("Word_Chips")));
}

void CPlayerInfo::initInteractiveAnimation(bool usable)
{
    const auto normal = stage::TextureCache::instance().picture(
        stage::format("%s%s", std::string(ViewRecipe::ThemeRoot), "face/magic/magic_normal_1.png"));
    const float width = normal ? normal->size.width : 0;
    const stage::Size view = m_pProps->contentSize();
    // The extra 120 covers the gaps and margins: with six props, five gaps of 20 and two margins
    // of 10. At a width of 100 the strip is 720 wide, and the last button is centred at 660 and
    // ends at 710. The strip is never narrower than the view.
    m_pProps->setInnerSize({std::max(PropCount * width + 120, view.width), view.height});
    for (std::size_t i = 0; i < PropCount; ++i)
    {
        auto* button = stage::create<stage::Button>();
        button->setPictures(propPicture("face/magic/magic_normal_", i + 1),
                            propPicture("face/magic/magic_effect_", i + 1),
                            propPicture("face/magic/magic_disable_", i + 1));
        button->setName(stage::format("btn_magic_%d", static_cast<int>(i + 1)));
        // The tag counts from 0 and indexes PropTexts, while picture and button names count from
        // 1.
        button->setTag(static_cast<int>(i));
        button->setTouchable(true);
        button->setAnchorPoint({0.5f, 0.5f});
        const float bw = button->contentSize().width;
        button->setPosition({bw / 2 + PropMargin + (bw + PropGap) * static_cast<float>(i), view.height / 2});
        button->setClickListener([this](stage::Widget& pressed) { onClickFace(static_cast<stage::Button&>(pressed)); });
        if (!usable)
            dim(button);
        m_pProps->inner()->addChild(button);
    }
}

void CPlayerInfo::onClickFace(stage::Button& button)
{
    const IGameRoom* current = room();
    const CMD_GR_UserData* me = current ? current->getMeUserData() : nullptr;
    if (!me)
        return;
    // Too few chips bring up a message and leave the card open, with nothing sent.
    if (me->lRestScore < m_iPrice)
    {
        stage::log("CPlayerInfo::onClickFace no enough score");
        UIDialog::show("", ViewRecipe::text("msgbox_8"));
        return;
    }
    // A negative tag turns into a huge unsigned number, so the single comparison below rejects it
    // too.
    const auto prop = static_cast<std::size_t>(button.tag());
    if (prop >= PropCount)
        return;
    // Tag 1 at a price of 50 gives "MAGIC:water:50".
    const std::string text = stage::format(PropTexts[prop], m_iPrice);
    // An empty chair yields user id 0.
    const auto userAt = [current](std::int32_t chair) {
        const CMD_GR_UserData* user = current->getUserDataByChairID(static_cast<std::uint16_t>(chair));
        return user ? user->dwUserID : 0u;
    };
    // The receiver comes first, the thrower second.
    CChatManager::instance()->actSendMagic(userAt(m_iCardChair), userAt(m_iOwnChair), text);
    CUIModule::instance()->HideLoading(0);
    CGameModule::instance()->closePlayInfo();
}

void CPlayerInfo::onClickFriendReq()
{
    // The button goes only if the manager accepts the request; otherwise the player can press it
    // again.
    if (CFriendManager::instance()->onRequestFriendAdd(m_dwUserId))
        reveal(m_pAddFriend, false);
}

// The follow button stays until actIndividualAddResult reports success.
void CPlayerInfo::onTouchIndividual()
{
    CFriendManager::instance()->onRequestFollowAdd(m_dwUserId);
}

void CPlayerInfo::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CUIModule::instance()->HideLoading(0);
    CGameModule::instance()->closePlayInfo();
}

void CPlayerInfo::actFriendIndividualStatus(bool isFriend, bool isFollowed)
{
    reveal(m_pAddFriend, !isFriend);
    reveal(m_pFollow, !isFollowed);
}

void CPlayerInfo::actIndividualAddResult(bool ok)
{
    if (ok)
        reveal(m_pFollow, false);
}

// The result is ignored, and the follow button keeps its state.
void CPlayerInfo::actIndividualAbolishResult(bool) {}

void CPlayerInfo::didGetPlayerHeaderPath(HttpHeadInfo* info)
{
    // Without an info object the avatar keeps its present picture.
    if (info)
        m_pAvatar->setPicture(info->getHeaderPath());
}

void CPlayerInfo::didGetMyHeaderPath(HttpHeadInfo* info)
{
    if (info)
        m_pAvatar->setPicture(info->getHeaderPath());
}
