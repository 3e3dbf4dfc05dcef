/*
 * Fills one ranking row from a player's record: name, amount and place at once, the face later,
 * when the avatar store calls back. showPlace and askHead work on what they are given, so the
 * ranking dialog uses them for the player's own band too.
 */
#include "UILayer/Ranking/RankingItem.h"

#include "Core/TextHelpers.h"
#include "Core/UIUnity.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "Platform/HttpFileManager.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>

namespace
{

constexpr std::string_view Layout = "ranking_item_1";
constexpr std::uint16_t CupPlaces = 3;

}

CRankingItem* CRankingItem::create()
{
    return ViewRecipe::create<CRankingItem>(&CRankingItem::init);
}

bool CRankingItem::init()
{
    // setRankingInfo and the face callbacks use m_pItem unchecked, so a row whose init failed must
    // not be filled.
    m_pItem = ViewRecipe::addRowLayout(*this, Layout);
    if (!m_pItem)
        return false;
    return true;
}

void CRankingItem::showPlace(stage::Widget& cup, stage::Widget& number, std::uint16_t rank)
{
    // A rank of 0 counts as no cup and appears as a digit.
    const bool cupped = rank >= 1 && rank <= CupPlaces;
    cup.setVisible(cupped);
    number.setVisible(!cupped);
    // Rank 2 gives ranking/ranking_02.png under the theme root.
    if (cupped)
        cup.setPicture(stage::format("%s%s%d.png", ViewRecipe::ThemeRoot, "ranking/ranking_0", rank));
    else if (auto* digits = dynamic_cast<stage::Label*>(&number))
        digits->setText(stage::format("%d", rank));
}

void CRankingItem::askHead(HttpHeadInfoDelegate& delegate, const tagUserRankInfo& record)
{
    // The player's own face is asked for by another call, which answers through
    // didGetMyHeaderPath.
    if (CUserManager::instance()->checkIsSelf(record.dwUserID))
        return avatars()->getMyHeaderPath(&delegate);
    if (HttpHeadInfo* head =
            HttpHeadInfo::create(record.cbGender, static_cast<int>(record.dwFaceID),
                                 fieldText(record.szFaceCode).c_str(), static_cast<int>(record.dwUserID)))
    {
        head->setDelegate(&delegate);
        avatars()->getPlayerHeaderPath(head);
    }
}

void CRankingItem::didGetPlayerHeaderPath(HttpHeadInfo* info)
{
    if (stage::Widget* head = m_pItem->find("imgHead"); head && info)
        head->setPicture(info->getHeaderPath());
}

void CRankingItem::didGetMyHeaderPath(HttpHeadInfo* info)
{
    didGetPlayerHeaderPath(info);
}

void CRankingItem::onExit()
{
    // The row may be waiting under either kind of request, so both are withdrawn before it leaves
    // the screen.
    avatars()->removeHttpHeadInfoDelegate(this);
    avatars()->removeMyHttpHeadInfoDelegate(this);
    stage::Widget::onExit();
}

void CRankingItem::setRankingInfo(const tagUserRankInfo& record)
{
    ViewRecipe::setLabel(*m_pItem, "tfUserName", fieldText(record.szName));
    ViewRecipe::setLabel(*m_pItem, "tfScore", CUIUnity::longToStringValue(record.lScore));
    askHead(*this, record);
    stage::Widget* cup = m_pItem->find("imgRanking");
    stage::Widget* number = m_pItem->find("tfRanking");
    if (cup && number)
        showPlace(*cup, *number, record.wRank);
}
