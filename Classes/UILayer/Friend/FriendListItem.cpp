/*
 * Fills one row from a friend's record and turns its two buttons into requests to the friend
 * manager. init loads the row's layout and has to succeed before setFriendListItemInfo runs,
 * because that method uses the layout and the buttons unchecked. The avatar comes by a path of its
 * own: the row asks for the picture as a delegate and shows it once didGetPlayerHeaderPath is
 * called.
 */
#include "UILayer/Friend/FriendListItem.h"

#include "Core/TextHelpers.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "Platform/DataPool.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::string_view Layout = "table_friendItem_1";
constexpr std::int32_t NameWidth = 5;

void reveal(stage::Widget* button, bool shown)
{
    button->setVisible(shown);
    button->setTouchable(shown);
}

}

CFriendListItem* CFriendListItem::create()
{
    return ViewRecipe::create<CFriendListItem>(&CFriendListItem::init);
}

bool CFriendListItem::init()
{
    m_pItem = ViewRecipe::addRowLayout(*this, Layout);
    if (!m_pItem)
        return false;
    m_pJoin = m_pItem->find<stage::Button>("btnjoin");
    m_pInvite = m_pItem->find<stage::Button>("btnInvite");
    // Both buttons are required because reveal uses them without a null check. The labels and
    // pictures are looked up at each use and may be absent.
    if (!m_pJoin || !m_pInvite)
        return false;
    m_pJoin->setClickListener([this](stage::Widget&) { onClickJoin(); });
    m_pJoin->setTitle(ViewRecipe::text("join"));
    m_pInvite->setClickListener([this](stage::Widget&) { onClickInvite(); });
    m_pInvite->setTitle(ViewRecipe::text("invite"));
    return true;
}

// A picture request may still be open when the row leaves the stage, so the row withdraws as
// delegate first; otherwise the answer could reach a row that is gone.
void CFriendListItem::onExit()
{
    avatars()->removeHttpHeadInfoDelegate(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
    stage::Widget::onExit();
}

void CFriendListItem::setFriendListItemInfo(const CMD_GR_FriendInfo& record)
{
    m_record = record;
    m_dwUserID = record.dwUserID;
    const std::uint16_t status = record.wPlayStatus;
    // The status number is part of the text key: status 2 reads PlayStatus2.
    if (auto* label = m_pItem->find<stage::Label>("tfFriendStatus"))
        label->setText(ViewRecipe::text(stage::format("PlayStatus%d", status)));
    reveal(m_pJoin, status == PLAY_STATUS_JOINABLE);
    reveal(m_pInvite, true);
    if (auto* name = m_pItem->find<stage::Label>("tfName"))
        name->setText(SubStringForUtf8(fieldText(record.szName), NameWidth, true));
    if (stage::Widget* sign = m_pItem->find("img_sex"))
        sign->setPicture(record.cbGender == 1 ? "ui/userInfo/gender_man.png" : "ui/userInfo/gender_woman.png");
    if (HttpHeadInfo* head =
            HttpHeadInfo::create(record.cbGender, static_cast<int>(record.dwFaceID),
                                 fieldText(record.szFaceCode).c_str(), static_cast<int>(record.dwUserID)))
    {
        // The delegate is set before the request, so the answer finds the row however soon it
        // comes.
        head->setDelegate(this);
        avatars()->getPlayerHeaderPath(head);
    }
}

void CFriendListItem::didGetPlayerHeaderPath(HttpHeadInfo* info)
{
    if (stage::Widget* head = m_pItem->find("imgHead"); head && info)
        head->setPicture(info->getHeaderPath());
}

void CFriendListItem::onClickJoin()
{
    CFriendManager::instance()->setJoinFriendID(m_dwUserID);
    CFriendManager::instance()->onRequestJoinFriendRoom(m_dwUserID);
}

void CFriendListItem::onClickInvite()
{
    CFriendManager::instance()->onRequestInviteFriendToGame(CRoomPlazaManager::instance()->getCurRoomID(), m_dwUserID);
}
