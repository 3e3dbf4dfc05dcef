/*
 * Slides a panel in from above the window, asks the friend manager for the table's friends and
 * builds a row for each when actFriendListLoadFinish reports them. A tap beside the panel runs
 * touchToBack, which empties the list, slides the panel out and leaves the rest to cleanUp.
 * m_pPanelLayer doubles as the open flag: once it is null, late answers and further taps do
 * nothing.
 */
#include "UILayer/Friend/FriendListView.h"

#include "Core/SoundManager.h"
#include "LogicLayer/FriendManager/FriendManager.h"
#include "UILayer/Friend/FriendListItem.h"

#include <stage/Action.h>
#include <stage/Director.h>
#include <stage/Layout.h>
#include <stage/Log.h>
#include <stage/ScrollView.h>

namespace
{

constexpr std::string_view Layout = "table_friend_1";

}

bool CFriendListView::init()
{
    if (!CViewBase::init())
        return false;
    ViewRecipe::addTapCatcher(*this, touchPriority(), MaskZ, [this] { touchToBack(); });
    m_pPanelLayer = ViewRecipe::addWidgetLayer(*this, PanelZ, touchPriority());
    m_pPanel = stage::loadLayout(ViewRecipe::layoutPath(Layout));
    if (!m_pPanel)
        return false;
    const stage::Size window = stage::Director::instance().windowSize();
    const stage::Size size = m_pPanel->contentSize();
    m_pPanel->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so the panel starts just above the window. With a
    // window 640 high and a panel 500 high it slides from y 640 to 640 - 3 - 500 = 137.
    m_pPanel->setPosition({window.width - size.width, window.height});
    m_pPanelLayer->addChild(m_pPanel);
    m_pPanel->runAction(stage::moveTo(SlideSeconds, {window.width - size.width, window.height - TopGap - size.height}));
    m_pFriendScroll = m_pPanel->find<stage::ScrollView>("friendScroll");
    if (!m_pFriendScroll)
        return false;
    CSoundManager::instance()->preloadEffectWithKey("audio_return");
    // Asked last, when the scroll view that the answer fills is known to exist.
    CFriendManager::instance()->onRequestFriendFromTable();
    return true;
}

void CFriendListView::actFriendListLoadFinish(std::int32_t)
{
    if (!m_pPanelLayer)
        return;
    m_pFriendScroll->inner()->removeAllChildren();
    stage::log("actFriendListLoadFinish !!!!!!!!");
    const CFriendManager::TableFriendList& friends = CFriendManager::instance()->get_m_mpFriendListFromTable();
    std::vector<CFriendListItem*> rows;
    for (const auto& [id, record] : friends)
        if (CFriendListItem* row = CFriendListItem::create())
        {
            row->setFriendListItemInfo(record);
            rows.push_back(row);
        }
    if (rows.empty())
        return;
    const float height = rows.front()->contentSize().height;
    const stage::Size view = m_pFriendScroll->contentSize();
    // The inner area is never lower than the view, so a short list still starts at the top. Two
    // rows of 100 in a view of 400 give 400, with rows at y 300 and 200; five give 500, with rows
    // from 400 down to 0.
    const float inner = std::max(std::floor(height * static_cast<float>(rows.size())), view.height);
    m_pFriendScroll->setInnerSize({view.width, inner});
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i]->setAnchorPoint({0, 0});
        rows[i]->setPosition({0, inner - static_cast<float>(i + 1) * height});
        m_pFriendScroll->inner()->addChild(rows[i]);
    }
    m_pFriendScroll->scrollToTop();
}

void CFriendListView::touchToBack()
{
    if (!m_pPanelLayer)
        return;
    m_pFriendScroll->inner()->removeAllChildren();
    CFriendManager::instance()->clearFriendInfoFromTable();
    const float up = stage::Director::instance().windowSize().height;
    // The action holds a reference to the view, so cleanUp has a live object to work on when the
    // slide ends.
    m_pPanel->runAction(
        stage::sequence({stage::moveBy(SlideSeconds, {0, up}),
                         stage::call([self = stage::Ref<CFriendListView>(this)] { self->cleanUp(); })}));
    // Taps beside the list reach the table again at once, and a late answer finds no list to fill.
    m_pPanelLayer = nullptr;
}

void CFriendListView::cleanUp()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    removeAllChildren();
    // The children are gone now, so the pointers to them must not outlive them.
    m_pPanel = nullptr;
    m_pFriendScroll = nullptr;
}
