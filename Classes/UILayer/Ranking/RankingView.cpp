/*
 * Shows the ranking dialog and pages through it. The handlers of the check boxes, tabs and page
 * buttons change m_nKind and m_nPage and send a request through the setting manager;
 * actRankingLoadFinish then rebuilds the rows, the player's own band and the page buttons from the
 * manager's list. Kinds 1 to 3 are the world's tabs and 4 to 6 the same tabs for friends.
 */
#include "UILayer/Ranking/RankingView.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "LogicLayer/SettingManager/SettingManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/HttpFileManager.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Plaza/PlazaWidgets.h"
#include "UILayer/Ranking/RankingItem.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/CheckBox.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>

namespace
{

constexpr std::string_view Layout = "ranking_list_layer_1";
constexpr float TabFontSize = 20;
constexpr float SelectSeconds = 0.3f;
constexpr float FirstRequestDelay = 0.1f;
// The tags are also factors: tag times KindTabs is what a ranking adds to the tab number.
constexpr std::int32_t WorldTag = 0, FriendTag = 1;

CSettingManager* rankings()
{
    return CSettingManager::instance();
}

}

CRankingView* CRankingView::create()
{
    return CViewBase::make<CRankingView>();
}

bool CRankingView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    m_pLayout = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); }).panel;
    if (!m_pLayout)
        return false;

    m_pFriend = m_pLayout->find<stage::CheckBox>("cBoxFriend");
    m_pWorld = m_pLayout->find<stage::CheckBox>("cBoxWord");
    m_pScroll = m_pLayout->find<stage::ScrollView>("scollRanking");
    stage::Widget* place = m_pLayout->find("imgRanking");
    // No click sound here, because touchToBack plays a sound of its own.
    PlazaWidgets::onRelease(*m_pLayout, "btnClose", [this] { touchToBack(); }, false);
    m_pLast = PlazaWidgets::onRelease(*m_pLayout, "btnPageLast", [this] { onClickPageLast(); }, false);
    m_pNext = PlazaWidgets::onRelease(*m_pLayout, "btnPageNext", [this] { onClickPageNext(); }, false);
    // Later methods use these members without checking them, so a layout that lacks one fails
    // here.
    if (!m_pFriend || !m_pWorld || !m_pScroll || !place || !m_pLast || !m_pNext)
        return false;
    // The world box starts selected, which agrees with the first m_nKind of 1.
    for (auto [box, tag, selected] : {std::tuple{m_pFriend, FriendTag, false}, {m_pWorld, WorldTag, true}})
    {
        box->setTag(tag);
        box->setTouchable(true);
        box->setSelected(selected);
        box->setSelectListener([this](stage::CheckBox& chosen, bool) { onRankingModeClickHandler(chosen); });
    }
    // Hidden until the first reply tells how many pages there are.
    m_pLast->setVisible(false);
    m_pNext->setVisible(false);

    const ViewRecipe::TabRow row = ViewRecipe::addTabRow(*m_pLayout, *place, place->position(), KindTabs, TabFontSize);
    for (std::int32_t i = 0; i < KindTabs; ++i)
    {
        // Tags and names count from 1 but caption keys from 0: the first tab is btn_rankingType1
        // with the caption RankingType0.
        stage::Button* tab = row.tabs[static_cast<std::size_t>(i)];
        tab->setTag(i + 1);
        tab->setName(stage::format("btn_rankingType%d", i + 1));
        tab->setClickListener([this, i](stage::Widget&) { onTypeClickHandler(i + 1); });
        row.captions[static_cast<std::size_t>(i)]->setKey(stage::format("RankingType%d", i));
    }
    m_tabs = row.tabs;
    m_pSelect = row.mark;

    for (const std::string_view sound : {"audio_dialog", "audio_return"})
        CSoundManager::instance()->preloadEffectWithKey(std::string(sound));
    ViewRecipe::popIn(*m_pLayout);
    // This mask stays until actRankingLoadFinish or touchToBack hides it.
    CUIModule::instance()->ShowLoading(std::nullopt, 0, false);
    runAction(
        stage::sequence({stage::delay(FirstRequestDelay), stage::call([] { rankings()->onRequestRanking(1, 1); })}));
    return true;
}

void CRankingView::onRankingModeClickHandler(stage::CheckBox& box)
{
    // Clearing both and then selecting the one touched makes the boxes a pair of which exactly one
    // is on, even if the player touches the one already chosen.
    m_pFriend->setSelected(false);
    m_pWorld->setSelected(false);
    box.setSelected(true);
    // Keeps the tab while the ranking changes: from kind 2, friends gives 1 * 3 + 2 = 5, and world
    // then gives 0 * 3 + 2 = 2.
    m_nKind = box.tag() * KindTabs + currentTab();
    m_nPage = 1;
    rankings()->onRequestRanking(m_nKind, 1);
}

void CRankingView::onTypeClickHandler(std::int32_t tab)
{
    m_pScroll->inner()->removeAllChildren(true);
    // Tab 3 is kind 3 for the world and 6 for friends.
    m_nKind = tab + (m_pFriend->isSelected() ? KindTabs : 0);
    m_nPage = 1;
    // The tabs stay deaf until the mark has slid to its new place; the end of the sequence below
    // wakes them.
    setRankingTypeTouchEnable(false);
    rankings()->onRequestRanking(m_nKind, 1);
    // Stopping an earlier slide also drops its closing call, so the new sequence must carry one
    // itself.
    m_pSelect->stopAllActions();
    m_pSelect->runAction(stage::sequence({stage::moveTo(SelectSeconds, m_tabs[tab - 1]->position()),
                                          stage::call([this] { setRankingTypeTouchEnable(true); })}));
}

void CRankingView::setRankingTypeTouchEnable(bool touchable)
{
    for (stage::Button* tab : m_tabs)
        tab->setTouchable(touchable);
}

void CRankingView::onClickPageLast()
{
    if (m_nPage - 1 <= 0)
        return;
    --m_nPage;
    rankings()->onRequestRanking(m_nKind, m_nPage);
}

void CRankingView::onClickPageNext()
{
    // Before the first reply the page count is 0, so this turns nothing.
    if (m_nPage + 1 > m_nPageCount)
        return;
    ++m_nPage;
    rankings()->onRequestRanking(m_nKind, m_nPage);
}

void CRankingView::actRankingLoadFinish(std::int32_t pages)
{
    // Comes before the check for closing, so that the mask goes in either case.
    CUIModule::instance()->HideLoading(0);
    if (isExiting())
        return;
    // Turning a page or changing the ranking leaves the old rows standing until now.
    m_pScroll->inner()->removeAllChildren(true);
    const auto& list = rankings()->getUserRank();
    const auto n = static_cast<std::int32_t>(list.size());
    const CRankingItem* probe = nullptr;
    std::vector<stage::Node*> rows;
    std::int32_t i = 0;
    for (const auto& [index, record] : list)
    {
        // The last entry is the player's own record, meant for the band and not for a row: eleven
        // entries make ten rows.
        if (i++ == n - 1)
            break;
        if (CRankingItem* row = CRankingItem::create())
        {
            row->setRankingInfo(record);
            rows.push_back(row);
            probe = row;
        }
    }
    // Any row can give the height; without rows it is 0. The top passed below is 69 - 66 = 3,
    // which one step brings to RowTop.
    const float h = probe ? probe->contentSize().height : 0;
    // The first row stands RowTop below the top.
    ViewRecipe::fillList(*m_pScroll, rows, {.step = RowStep, .extent = h + RowGap, .top = RowTop - RowStep});
    // An empty list passes null, and the band keeps what it showed.
    setMyRankingInfo(list.empty() ? nullptr : &list.rbegin()->second);
    m_nPageCount = pages;
    // With three pages, page 1 shows only next, page 2 both buttons and page 3 only last.
    m_pLast->setVisible(m_nPage != 1);
    m_pNext->setVisible(m_nPage != m_nPageCount);
}

void CRankingView::setMyRankingInfo(const tagUserRankInfo* record)
{
    // The own place has its own band, apart from the rows' widgets of the same names.
    stage::Widget* band = m_pLayout->find("img_myBack");
    if (!record || !band)
        return;
    ViewRecipe::setLabel(*band, "tfMyName", fieldText(record->szName));
    ViewRecipe::setLabel(*band, "tfMyScore", CUIUnity::longToStringValue(record->lScore));
    CRankingItem::askHead(*this, *record);
    stage::Widget* cup = band->find("imgRankingCup");
    stage::Widget* number = band->find("tfRanking");
    if (cup && number)
        CRankingItem::showPlace(*cup, *number, record->wRank);
}

void CRankingView::didGetMyHeaderPath(HttpHeadInfo* info)
{
    // Searches inside the band, because the rows have an imgHead as well.
    stage::Widget* band = m_pLayout->find("img_myBack");
    if (stage::Widget* head = band ? band->find("imgHead") : nullptr; head && info)
        head->setPicture(info->getHeaderPath());
}

void CRankingView::onExit()
{
    // The store must not call back a dialog that has left the screen.
    avatars()->removeMyHttpHeadInfoDelegate(this);
    CViewBase::onExit();
}

void CRankingView::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    // The player may close the dialog before a reply has come, so the mask is taken down here too.
    CUIModule::instance()->HideLoading(0);
    CDialogModule::instance()->closeRankingLayer();
}
