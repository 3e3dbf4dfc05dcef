/*
 * Shows either one of the friend lists or the waiting presents in a single scroll view, and
 * switches between the two modes with showFriendType. A tab or the gift button clears the rows and
 * sends a request; the rows are built from the friend manager's stored lists when the matching act
 * method is called. m_rows follows the order of the list it was built from, which lets rowOf find
 * a row by its position. The mode itself is not stored but read from the gift button's visibility.
 */
#include "UILayer/Friend/FriendView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "ModuleLayer/FriendModule/FriendModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Friend/FriendItem.h"
#include "UILayer/Plaza/PlazaWidgets.h"

#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Panel.h>
#include <stage/ScrollView.h>

#include <algorithm>

namespace
{

constexpr std::string_view Layout = "10_friend_layer";
constexpr std::string_view ReturnSound = "audio_return";
constexpr float ScrollWidth = 1136;
constexpr float TabFontSize = 20;
constexpr float SelectSeconds = 0.3f;

CFriendManager* friends()
{
    return CFriendManager::instance();
}

void playClick()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ViewRecipe::PressSound), false);
}

}

CFriendView* CFriendView::create()
{
    return CViewBase::make<CFriendView>();
}

bool CFriendView::init()
{
    CLogAnalysisProxy::instance()->postEvent("FriendView");
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    m_pLayout = ViewRecipe::addModal(*this, Layout, nullptr).panel;
    if (!m_pLayout)
        return false;
    PlazaWidgets::onRelease(*m_pLayout, "btnClose", [this] { touchToBack(); }, false);
    m_pScroll = m_pLayout->find<stage::ScrollView>("ScrollGift");
    m_pTopBack = m_pLayout->find("img_top_back");
    m_pGiftTopBack = m_pLayout->find("img_gitftop_back");
    m_pGift = PlazaWidgets::onRelease(*m_pLayout, "BtnGift", [this] { onClickShowGift(); }, false);
    m_pNone = m_pLayout->find<stage::Label>("tfNonePrompt");
    stage::Widget* place = m_pLayout->find("imgfriendType");
    // These widgets are used without null checks later on, so a layout that lacks one of them
    // fails the whole window.
    if (!m_pScroll || !m_pTopBack || !m_pGiftTopBack || !m_pGift || !m_pNone || !place)
        return false;
    m_pScroll->setContentSize({ScrollWidth, ListHeight});
    m_pGiftTopBack->setVisible(false);
    PlazaWidgets::switchOff(*m_pLayout, "BtnGetAllgift");

    // The widgets that actFriendLoadFinish needs have been found by now, so the answer can be
    // drawn even before the tabs exist.
    friends()->onRequestFriendInfo(FriendRelation::Friend, 1);
    m_nPage = 1;

    ViewRecipe::TabRow row =
        ViewRecipe::addTabRow(*m_pLayout, *place, place->position(), std::size(ListTypes), TabFontSize);
    // Tabs are addressed by index but named by list type. Index 1 has type 2, so it becomes
    // btn_friendType2 with the caption key FriendType2, and its click passes on 1.
    for (std::size_t i = 0; i < row.tabs.size(); ++i)
    {
        row.tabs[i]->setTag(ListTypes[i]);
        row.tabs[i]->setName(stage::format("btn_friendType%d", ListTypes[i]));
        row.tabs[i]->setClickListener([this, i](stage::Widget&) { onClickFriendType(static_cast<std::int32_t>(i)); });
        row.captions[i]->setKey(stage::format("FriendType%d", ListTypes[i]));
    }
    m_tabs = std::move(row.tabs);
    m_tabLabels = std::move(row.captions);
    m_pSelect = row.mark;

    actReducePresentCount(friends()->getPresentCount());
    CSoundManager::instance()->preloadEffectWithKey(std::string(ReturnSound));
    CSoundManager::instance()->preloadEffectWithKey(std::string(ViewRecipe::PressSound));
    return true;
}

void CFriendView::onEnter()
{
    CViewBase::onEnter();
    stage::log("Back::CFriendView::onEnter");
}

void CFriendView::onExit()
{
    stage::log("Back::CFriendView::onExit");
    CViewBase::onExit();
}

// The gift button is hidden exactly while showFriendType shows the presents, so its visibility
// tells the mode. Before init has found the button the answer is false.
bool CFriendView::isGiftMode() const
{
    return m_pGift && !m_pGift->isVisible();
}

// m_rows holds plain pointers to the scroll view's children, so both have to be emptied together.
void CFriendView::clearRows()
{
    if (m_pScroll)
        m_pScroll->inner()->removeAllChildren(true);
    m_rows.clear();
}

void CFriendView::showNone(const std::string& text)
{
    m_pNone->setText(text);
    m_pNone->setVisible(true);
}

void CFriendView::onClickFriendType(std::int32_t index)
{
    playClick();
    m_nPage = 1;
    clearRows();
    // The type is kept because the note for an empty list is chosen by it later, when the answer
    // arrives or the player returns from the presents.
    m_nType = ListTypes[index];
    friends()->onRequestFriendInfo(static_cast<FriendRelation>(m_nType), 1);
    // The tabs stay off until the mark has reached the chosen one 0.3 seconds later, so quick taps
    // can't start several requests and moves at once.
    setFriendTypeTouchEnable(false);
    m_pSelect->stopAllActions();
    m_pSelect->runAction(stage::sequence({stage::moveTo(SelectSeconds, m_tabs[index]->position()),
                                          stage::call([this] { setFriendTypeTouchEnable(true); })}));
}

void CFriendView::setFriendTypeTouchEnable(bool touchable)
{
    for (stage::Button* tab : m_tabs)
        tab->setTouchable(touchable);
}

void CFriendView::onClickShowGift()
{
    playClick();
    // The mode changes before the request, so a friend list that arrives in the meantime is not
    // drawn among the presents.
    showFriendType(0);
    friends()->onRequestReceivePresendInfo();
}

// Both modes share the scroll view, so the old rows go first and its height changes between 516
// for the lists and 555 for the presents. A mode other than 1 counts as the presents.
void CFriendView::showFriendType(std::int32_t mode)
{
    clearRows();
    const bool lists = mode == 1;
    m_pScroll->setContentSize({ScrollWidth, lists ? ListHeight : GiftHeight});
    m_pGift->setVisible(lists);
    m_pGift->setTouchable(lists);
    m_pTopBack->setVisible(lists);
    m_pGiftTopBack->setVisible(!lists);
    m_pSelect->setVisible(lists);
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
    {
        m_tabs[i]->setVisible(lists);
        m_tabs[i]->setTouchable(lists);
        m_tabLabels[i]->setVisible(lists);
    }
}

// Close and back key do two things: from the lists they close the window, from the presents they
// lead back to the lists. The way back sends no request but redraws the list that the manager
// holds.
void CFriendView::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey(std::string(ReturnSound), false);
    if (!isGiftMode())
    {
        clearRows();
        CFriendModule::instance()->closeFriendLayer();
        return;
    }
    showFriendType(1);
    if (friends()->get_m_mpFriendList().empty())
        return showNone(ViewRecipe::text(stage::format("FriendNone%d", m_nType)));
    m_pNone->setVisible(false);
    createFriendItem();
}

// Appends to m_rows, so callers clear the rows beforehand. The height is that of the last row made
// and stays as passed in when there are no records, which is why callers skip the layout for an
// empty result.
template <class Records, class Record>
std::vector<stage::Node*> CFriendView::makeRows(const Records& records, float& height,
                                                void (CFriendItem::*fill)(const Record&))
{
    std::vector<stage::Node*> made;
    for (const auto& [user, record] : records)
        if (CFriendItem* row = CFriendItem::create())
        {
            (row->*fill)(record);
            height = row->rowHeight();
            made.push_back(row);
            m_rows.push_back(row);
        }
    return made;
}

void CFriendView::createFriendItem()
{
    const auto& list = friends()->get_m_mpFriendList();
    float h = 0;
    const auto made = makeRows(list, h, &CFriendItem::setFriendInfo);
    if (!made.empty())
        ViewRecipe::fillList(*m_pScroll, made,
                             {.step = h + FriendRowGap, .extent = h + FriendRowStep, .width = ScrollWidth});
}

void CFriendView::createPresendItem()
{
    const auto& list = friends()->get_m_mpPresentList();
    float h = 0;
    const auto made = makeRows(list, h, &CFriendItem::setPresentInfo);
    if (!made.empty())
        ViewRecipe::fillList(*m_pScroll, made, {.step = PresentRowStep, .extent = h, .width = ScrollWidth});
}

void CFriendView::actFriendLoadFinish(std::int32_t count)
{
    // Drawn when the player goes back to the lists; the manager keeps the list meanwhile.
    if (isGiftMode())
        return;
    // The answer replaces what is shown. Old rows left in m_rows would shift the positions that
    // rowOf counts on.
    clearRows();
    if (count < 1)
        return showNone(ViewRecipe::text(stage::format("FriendNone%d", m_nType)));
    m_pNone->setVisible(false);
    createFriendItem();
}

void CFriendView::actFriendPresendLoadFinish(std::int32_t count)
{
    clearRows();
    if (count < 1)
        return showNone(ViewRecipe::text("PresendNone"));
    m_pNone->setVisible(false);
    createPresendItem();
}

// Walks the list in the same order as makeRows did, so a user in third place has place 2 and the
// row m_rows[2]. A user who is not in the list, or a place beyond the rows, gives null.
CFriendItem* CFriendView::rowOf(std::uint32_t user, bool presents)
{
    std::size_t place = 0;
    bool found = false;
    const auto search = [&](const auto& list) {
        for (const auto& [id, record] : list)
        {
            if (id == user)
            {
                found = true;
                return;
            }
            ++place;
        }
    };
    if (presents)
        search(friends()->get_m_mpPresentList());
    else
        search(friends()->get_m_mpFriendList());
    return found && place < m_rows.size() ? m_rows[place] : nullptr;
}

void CFriendView::actFriendGivePresent(std::uint32_t friendId, bool ok)
{
    if (!ok)
        return UIDialog::show("", ViewRecipe::text("PresentError"));
    if (CFriendItem* row = rowOf(friendId, false))
    {
        row->setGivePresentResult(true);
        // The manager is told as well as the row, because rows are rebuilt from its list when the
        // player comes back from the presents.
        friends()->markPresentGiven(friendId);
    }
}

void CFriendView::actFriendGetPresent(std::uint32_t sender, bool ok)
{
    if (!ok)
        return UIDialog::show("", ViewRecipe::text("ReceivePresentError"));
    if (CFriendItem* row = rowOf(sender, true))
        row->setReceivePresentResult(true);
}

void CFriendView::actFriendDelete(bool ok)
{
    if (!ok)
        return UIDialog::show("", ViewRecipe::text("FriendDelError"));
    // The stored list still counts the removed friend, so a size of 1 means that the page is now
    // empty. The lower bound keeps the page at 1 or above: on page 1, max(1, 0) is 1.
    if (friends()->get_m_mpFriendList().size() <= 1)
        m_nPage = std::max(1, m_nPage - 1);
    friends()->onRequestFriendInfo(FriendRelation::Friend, static_cast<std::uint16_t>(m_nPage));
}

void CFriendView::actFriendUnFollow(bool ok)
{
    if (!ok)
        return UIDialog::show("", ViewRecipe::text("FriendUnFollowError"));
    if (friends()->get_m_mpFriendList().size() <= 1)
        m_nPage = std::max(1, m_nPage - 1);
    friends()->onRequestFriendInfo(FriendRelation::Following, static_cast<std::uint16_t>(m_nPage));
}

// Also called at the end of init, so the badge on the gift button is right before the first
// answer. A count below 1 removes the badge instead of showing a zero.
void CFriendView::actReducePresentCount(std::int32_t count)
{
    if (count < 1)
        CUIModule::instance()->HideTag(m_pGift);
    else
        CUIModule::instance()->ShowTag(m_pGift, count, 1.0f, false);
}
