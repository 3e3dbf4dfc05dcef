#include "UILayer/Friend/FriendItem.h"

#include "Core/SoundManager.h"
#include "Core/TextHelpers.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Plaza/PlazaWidgets.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::string_view Layout = "friend_item_layer_1";
constexpr std::int32_t NameWidth = 5;
constexpr float JoinMaskSeconds = 60;

void setButton(stage::Button* button, bool shown)
{
    if (!button)
        return;
    button->setVisible(shown);
    button->setTouchable(shown);
}

}

CFriendItem* CFriendItem::create()
{
    return ViewRecipe::create<CFriendItem>(&CFriendItem::init);
}

bool CFriendItem::init()
{
    m_pItem = ViewRecipe::addRowLayout(*this, Layout);
    if (!m_pItem)
        return false;
    m_pGive = PlazaWidgets::onRelease(*m_pItem, "BtnGift", [this] { onClickGivePresend(); }, false);
    m_pJoin = PlazaWidgets::onRelease(*m_pItem, "BtnJion", [this] { onClickJoin(); }, false);
    m_pDelete = PlazaWidgets::onRelease(*m_pItem, "btnFriendDel", [this] { onClickFriendDel(); }, false);
    m_pGet = PlazaWidgets::onRelease(*m_pItem, "BtnGetGift", [this] { onClickGetPresend(); }, false);
    ViewRecipe::setLabel(*m_pItem, "tfWinRate", ViewRecipe::text("Word_WinningRate") + ":");
    CSoundManager::instance()->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    return m_pGive && m_pJoin && m_pDelete && m_pGet;
}

float CFriendItem::rowHeight() const
{
    return m_pItem->contentSize().height;
}

void CFriendItem::show(std::string_view name, bool shown)
{
    if (stage::Widget* widget = m_pItem->find(name))
        widget->setVisible(shown);
}

void CFriendItem::showPlayer(const char (&name)[32], std::uint8_t gender, std::uint32_t faceId,
                             const char (&faceCode)[33], std::uint32_t faceUser)
{
    ViewRecipe::setLabel(*m_pItem, "tfUserName", SubStringForUtf8(fieldText(name), NameWidth, true));
    if (stage::Widget* sign = m_pItem->find("imgGander"))
        sign->setPicture(gender == 1 ? "ui/userInfo/gender_man.png" : "ui/userInfo/gender_woman.png");
    if (HttpHeadInfo* head = HttpHeadInfo::create(gender, static_cast<int>(faceId), fieldText(faceCode).c_str(),
                                                  static_cast<int>(faceUser)))
    {
        head->setDelegate(this);
        avatars()->getPlayerHeaderPath(head);
    }
}

void CFriendItem::didGetPlayerHeaderPath(HttpHeadInfo* info)
{
    if (stage::Widget* picture = m_pItem->find("imgHead"); picture && info)
        picture->setPicture(info->getHeaderPath());
}

void CFriendItem::onExit()
{
    avatars()->removeHttpHeadInfoDelegate(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
    stage::Widget::onExit();
}

void CFriendItem::setFriendInfo(const CMD_GP_FriendInfo& record)
{
    m_record = record;
    m_dwUserID = record.dwUserID;
    const std::uint16_t status = record.wPlayStatus;
    const auto relation = static_cast<FriendRelation>(std::uint16_t{record.wRelation});
    ViewRecipe::setLabel(*m_pItem, "tfNowStatus", ViewRecipe::text(stage::format("PlayStatus%d", status)));
    show("tfGiftCount", false);
    setButton(m_pJoin, status == PLAY_STATUS_JOINABLE);
    setButton(m_pDelete, relation == FriendRelation::Friend || relation == FriendRelation::Following);
    setButton(m_pGive, record.dwCanGive != 0);
    showPlayer(record.szName, record.cbGender, record.dwFaceID, record.szFaceCode, record.dwUserID);
    ViewRecipe::setLabel(*m_pItem, "tfScoreCount", stage::format("%lld", static_cast<long long>(record.lScore)));
    ViewRecipe::setLabel(*m_pItem, "tfWinScale", stage::format("%d%%", static_cast<int>(record.nWinRate)));
}

void CFriendItem::setPresentInfo(const CMD_GP_FriendPresentInfo& record)
{
    m_record = record;
    m_dwUserID = record.dwUserID;
    for (const std::string_view name : {"tfNowStatus", "imgScore", "tfScoreCount", "tfWinScale", "tfWinRate"})
        show(name, false);
    for (stage::Button* button : {m_pJoin, m_pDelete, m_pGive})
        setButton(button, false);
    setButton(m_pGet, true);
    showPlayer(record.szName, record.cbGender, record.wFaceID, record.szFaceCode, record.dwFaceUserID);
    show("tfGiftCount", true);
    ViewRecipe::setLabel(*m_pItem, "tfGiftCount",
                         stage::format(ViewRecipe::text("GiftChip"), static_cast<int>(std::uint32_t{record.dwAmount})));
}

void CFriendItem::setGivePresentResult(bool ok)
{
    if (ok)
        setButton(m_pGive, false);
}

void CFriendItem::setReceivePresentResult(bool ok)
{
    if (!ok)
        return;
    setButton(m_pGet, false);
    CFriendManager::instance()->actReducePresentCount();
}

void CFriendItem::onClickGivePresend()
{
    CFriendManager::instance()->onRequestGivePresend(m_dwUserID);
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}

void CFriendItem::onClickJoin()
{
    CUIModule::instance()->ShowLoading(std::nullopt, JoinMaskSeconds, true);
    CFriendManager::instance()->setJoinFriendID(m_dwUserID);
    CFriendManager::instance()->onRequestJoinFriendRoom(m_dwUserID);
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}

void CFriendItem::onClickFriendDel()
{
    UIDialog::show("", ViewRecipe::text("FriendDel"), DialogButtons::OkCancel, this, &CFriendItem::callbackFriendDel);
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}

void CFriendItem::callbackFriendDel()
{
    const auto* friendInfo = std::get_if<CMD_GP_FriendInfo>(&m_record);
    if (!friendInfo)
        return;
    const auto relation = static_cast<FriendRelation>(std::uint16_t{friendInfo->wRelation});
    if (relation == FriendRelation::Friend)
        CFriendManager::instance()->onRequestFriendDel(m_dwUserID);
    else if (relation == FriendRelation::Following)
        CFriendManager::instance()->onRequestFollowDel(m_dwUserID);
}

void CFriendItem::onClickGetPresend()
{
    const auto* present = std::get_if<CMD_GP_FriendPresentInfo>(&m_record);
    if (!present)
        return;
    if (present->dwCanReceive == 0)
        return UIDialog::show("", ViewRecipe::text("ReceivePresentExceed"));
    CFriendManager::instance()->onRequestReceivePresend(m_dwUserID);
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}
