#include "UILayer/Eliminate/EliminateView.h"

#include "Core/SoundManager.h"
#include "Core/UIUnity.h"
#include "LogicLayer/GameManager/GameManager.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/GameState/GameStateManager.h"
#include "Platform/LogAnalysisProxy.h"
#include "UILayer/Common/ViewRecipe.h"

#include <stage/Button.h>
#include <stage/Label.h>
#include <stage/Layout.h>
#include <stage/ScrollView.h>

namespace
{

bool isKnockoutRoom(std::int32_t roomId)
{
    return roomId >= RoomKind::KnockoutFirst && roomId <= RoomKind::KnockoutLast;
}

}

bool CEliminateView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    // Nothing below the list takes a touch while it is up.
    ViewRecipe::addTapCatcher(*this, touchPriority(), 0, {});

    m_pUILayer = ViewRecipe::addWidgetLayer(*this, WidgetsZ, touchPriority());
    m_pLayout = ViewRecipe::addLayout(*m_pUILayer, Layout);
    if (!m_pLayout)
        return false;

    auto* back = m_pLayout->find<stage::Button>("btnReturn");
    auto* last = m_pLayout->find<stage::Button>("btnLast");
    auto* next = m_pLayout->find<stage::Button>("btnNext");
    auto* point = m_pLayout->find<stage::Label>("tfPoint1");
    m_pScoreLabel = m_pLayout->find<stage::Label>("tfScore");
    if (!back || !last || !next || !point || !m_pScoreLabel)
        return false;
    back->setClickListener([this](stage::Widget&) { onClickReturn(); });
    last->setClickListener([this](stage::Widget& sender) { onClickLastPage(sender); });
    next->setClickListener([this](stage::Widget& sender) { onClickNextPage(sender); });
    for (stage::Button* button : {back, last, next})
        button->setTouchable(true);

    m_pPageView = stage::create<stage::PageView>();
    m_pPageView->setTouchable(true);
    m_pPageView->setContentSize(PageSize);
    m_pPageView->setAnchorPoint({0, 0});
    m_pPageView->setPosition(point->position());
    m_pLayout->addChild(m_pPageView);

    m_pScoreLabel->setText(CUIUnity::longToStringValue(CUserManager::instance()->getGlobalUserData().lScore));

    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_button");
    sound.preloadEffectWithKey("audio_return");
    createEliminateItemShow();
    return true;
}

void CEliminateView::createEliminateItemShow()
{
    std::int32_t i = 0;
    // The rooms are kept in the order of their ids.
    for (const auto& [roomId, room] : CRoomPlazaManager::instance()->getRooms())
    {
        if (!isKnockoutRoom(roomId))
            continue;
        const std::int32_t pageIndex = i / ItemsPerPage;
        const std::int32_t column = i % ItemsPerPage;
        if (column == 0)
        {
            auto* page = stage::create<stage::Panel>();
            page->setContentSize(PageSize);
            page->setAnchorPoint({0, 0});
            page->setPosition({0, 0});
            m_pPageView->addPage(page);
            m_mapPages[pageIndex] = page;
            ++m_nPageCount;
        }
        CEliminateItem* item = CEliminateItem::create();
        if (!item)
            return;
        item->setAnchorPoint({0, 0});
        item->setPosition(stage::readingPlace(*m_mapPages[pageIndex], *item,
                                              {static_cast<float>(column) * ItemStep + FirstItem.x, FirstItem.y}));
        m_mapPages[pageIndex]->addChild(item);
        item->showEliminateInfo(roomId, column);
        m_mapItems[i] = item;
        ++i;
    }
}

void CEliminateView::onClickLastPage(stage::Widget&)
{
    if (m_pPageView->currentPage() >= 1)
        m_pPageView->setCurrentPage(m_pPageView->currentPage() - 1);
}

void CEliminateView::onClickNextPage(stage::Widget&)
{
    if (m_pPageView->currentPage() < m_nPageCount - 1)
        m_pPageView->setCurrentPage(m_pPageView->currentPage() + 1);
}

void CEliminateView::onUpdateEliminateRoom(std::int32_t)
{
    CUserManager& users = *CUserManager::instance();
    const CMD_GR_UserData* me = users.getMeUserData();
    if (me && me->wTableID != INVALID_TABLE && me->wChairID != INVALID_CHAIR)
    {
        CGameManager::instance()->actUserEnterGame(users.getGlobalUserID(), me->wTableID, me->wChairID);
        return;
    }
    if (me)
        users.m_bOffLine = false;
    if (CRoom* room = CRoomPlazaManager::instance()->getCurRoom())
        room->onRequestSitDown(0, 0, "");
}

void CEliminateView::onClickReturn()
{
    const stage::Ref<CEliminateView> alive(this);
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    m_mapItems.clear();
    CGameStateManager& states = *CGameStateManager::instance();
    states.changeState(states.GetPlazaState());
}
