/*
 * Shows the activities as a row of tabs, with the chosen one's web page below.
 * onRequestActivityList() asks for the list, and the answer reaches loadActivityListFinish(),
 * which rebuilds the items and tabs and opens the first page. A tab's click swaps the web view and
 * slides the marker. The web view belongs to CUIModule and not to this dialog's nodes, so it has
 * to be removed by hand on each swap and on closing. Tabs are known by their index in the list,
 * which ties together their tags, the item map and m_tabs.
 */
#include "UILayer/Activity/ActivityView.h"

#include "Core/SoundManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "Platform/ActivityList.h"
#include "Platform/DeviceProxy.h"
#include "Platform/LogAnalysisProxy.h"
#include "Platform/MyServerList.h"
#include "VxLib/VxURL.h"

#include <fmt/printf.h>
#include <stage/Action.h>
#include <stage/Button.h>
#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/Menu.h>
#include <stage/ScrollView.h>

namespace
{

constexpr float TabFontSize = 16;
constexpr float MarkerSeconds = 0.3f;
/// The web view leaves the top of the window to the dialog's title and tabs.
constexpr float PageTop = 0.19f;
constexpr int QueryCapacity = 4096;

}

CActivityItem* CActivityItem::create()
{
    return ViewRecipe::create<CActivityItem>(&CActivityItem::init);
}

bool CActivityItem::init()
{
    // A layout that can't be loaded makes init() fail, and loadActivityListFinish() passes over an
    // entry whose item is null.
    return ViewRecipe::addRowLayout(*this, Layout) != nullptr;
}

bool CActivityView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    ViewRecipe::addBackdrop(*this);
    const ViewRecipe::Modal modal = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); });
    m_pLayer = modal.widgets;
    m_pWidget = modal.panel;
    // Everything below looks widgets up in the panel, so without it the view can't be built.
    if (!m_pWidget)
        return false;

    ViewRecipe::onRelease(m_pWidget->find<stage::Widget>("btnClose"), [this] { touchToBack(); });
    // The layout also carries a gift list and gift buttons that this dialog has no use for; the
    // list is taken out and the rest hidden.
    if (auto* list = m_pWidget->find<stage::Widget>("ScrollGift"))
        list->removeFromParent(true);
    ViewRecipe::hideAll(*m_pWidget, {"img_gitftop_back", "BtnGift", "BtnGetAllgift"});
    ViewRecipe::setText(m_pWidget->find<stage::Label>("friend_title"), "ActivityTitle");
    m_pPageView = stage::create<stage::PageView>();
    m_pPageView->setTouchable(true);
    m_pPageView->setContentSize({690, 400});
    m_pPageView->setAnchorPoint({0, 0});
    m_pPageView->setPosition({133, 80});
    m_pPageView->setTurnListener([](stage::PageView&, int) {});
    m_pLayer->addChild(m_pPageView);
    CSoundManager::instance()->preloadEffectWithKey("audio_return");
    return true;
}

void CActivityView::onEnter()
{
    stage::log("Back::CActivityView::onEnter");
    CViewBase::onEnter();
}

void CActivityView::onExit()
{
    stage::log("Back::CActivityView::onExit");
    CViewBase::onExit();
    stage::log("Back::CActivityView::onExit end");
}

void CActivityView::onRequestActivityList()
{
    auto* request = new PlazaRequest;
    request->setDelegate(this);
    request->getActivityList();
}

void CActivityView::didGetActivityList(int, ActivityList* list)
{
    loadActivityListFinish(list);
    // Set even when the answer carries no list, since onBackKey() stays shut until it is.
    m_bAnswered = true;
}

std::string CActivityView::withPlayerQuery(const std::string& address, std::string_view roleName,
                                           std::string_view client)
{
    // The values are encoded: a role name may hold what would end or extend the query.
    const char* format =
        address.find('?') == std::string::npos ? "%s?roleName=%s&ClientID=%s" : "%s&roleName=%s&ClientID=%s";
    // An address that already has a query is extended with an ampersand: "page?id=3" becomes
    // "page?id=3&roleName=Ann&ClientID=7", while plain "page" gets a question mark first.
    return fmt::sprintf(format, address, VxURL::urlEncode(roleName, QueryCapacity),
                        VxURL::urlEncode(client, QueryCapacity));
}

void CActivityView::showPage(const std::string& address)
{
    const stage::Size frame = stage::Director::instance().windowSize();
    // In a window 720 units high the page starts 136.8 from the top and takes the remaining 583.2.
    CUIModule::instance()->showWebView({0, PageTop * frame.height}, {frame.width, (1 - PageTop) * frame.height},
                                       address);
}

void CActivityView::loadActivityListFinish(ActivityList* list)
{
    // A null list leaves the tabs and pages as they are; an empty one clears them below.
    if (!m_pLayer || !list)
        return;
    // The map is emptied together with the pages, so a click can't find an item from the former
    // list.
    m_mapItems.clear();
    while (m_pPageView->pageCount() > 0)
        m_pPageView->removePage(0);
    // The exchange leaves m_tabs empty before the nodes go. The marker is among them, as it was
    // added last.
    for (stage::Node* tab : std::exchange(m_tabs, {}))
        tab->removeFromParent(true);
    m_nCount = static_cast<int>(list->size());
    if (m_nCount == 0)
        return;
    auto* start = m_pWidget->find<stage::Widget>("imgfriendType");
    if (!start)
        return;
    // The layout's own tab only serves as the pattern for the row. It is hidden and not removed,
    // so the next answer can find it again.
    start->setVisible(false);
    std::vector<std::pair<int, ActivityData*>> shown;
    for (int i = 0; i < m_nCount; ++i)
    {
        ActivityData* activity = list->get(static_cast<std::size_t>(i));
        CActivityItem* item = CActivityItem::create();
        if (!activity || !item)
            continue;
        m_pPageView->addPage(item);
        item->setVisible(false);
        item->setPageUrl(activity->getPageUrl());
        // Only the first entry's page is opened now; the others wait for a click on their tab.
        if (i == 0)
            showPage(withPlayerQuery(activity->getPageUrl(), MyServerList::instance()->getRoleName(),
                                     CDeviceProxy::instance()->getClientId()));
        // Keeps the list index beside each activity, because an entry that was passed over makes
        // the position in the row differ from it.
        shown.emplace_back(i, activity);
        // Keys begin at 1, so the entry at index 0 lies under key 1; onClickActivityPage() adds
        // the same 1.
        m_mapItems[i + 1] = item;
    }
    // The middle of the pattern tab in world space, from which the row is laid out.
    const stage::Vec2 first =
        start->convertToWorldSpace({start->contentSize().width / 2, start->contentSize().height / 2});
    const ViewRecipe::TabRow row = ViewRecipe::addTabRow(*m_pLayer, *start, first, shown.size(), TabFontSize);
    for (std::size_t k = 0; k < shown.size(); ++k)
    {
        const auto [i, activity] = shown[k];
        row.tabs[k]->setTag(i);
        row.tabs[k]->setName("btnActivityTab");
        row.tabs[k]->setClickListener([this, i](stage::Widget&) { onClickActivityPage(i); });
        row.captions[k]->setText(activity->getTitle());
        // Each tab adds two entries, the tab and then its caption, so the k-th tab lies at 2k.
        // Three tabs and the marker make seven entries, with the last tab at 4.
        m_tabs.insert(m_tabs.end(), {row.tabs[k], row.captions[k]});
    }
    m_pSelect = row.mark;
    m_tabs.push_back(m_pSelect);
}

void CActivityView::onClickActivityPage(int tab)
{
    // The former page goes even if no item is found for the tab.
    CUIModule::instance()->removeWebView();
    if (const auto item = m_mapItems.find(tab + 1); item != m_mapItems.end())
        showPage(item->second->getPageUrl());
    // After an empty answer m_tabs has no entries, so this bound also keeps a marker that was
    // already removed from being moved.
    if (m_pSelect && static_cast<std::size_t>(tab) * 2 < m_tabs.size())
        m_pSelect->runAction(stage::moveTo(MarkerSeconds, m_tabs[static_cast<std::size_t>(tab) * 2]->position()));
}

void CActivityView::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    while (m_pPageView->pageCount() > 0)
        m_pPageView->removePage(0);
    CUIModule::instance()->removeWebView();
    // Closing comes last, so nothing here uses the view after the dialog module has closed it.
    CDialogModule::instance()->closeActivityLayer();
}

void CActivityView::onBackKey()
{
    // The back key does nothing while the list is still awaited; the close button works at once.
    if (m_bAnswered)
        touchToBack();
}
