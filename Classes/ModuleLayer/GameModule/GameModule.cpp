#include "ModuleLayer/GameModule/GameModule.h"

#include "LogicLayer/ChatManager/ChatManager.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "UILayer/Table/GameView.h"

#include <stage/Layer.h>

void CGameModule::init()
{
    CGameManager::instance()->addEventListener(this);
    CChatManager::instance()->addEventListener(this);
}

void CGameModule::removeChildGameView()
{
    CGameManager::instance()->destroy();
    if (m_gameView)
        m_gameView->removeFromParent();
    m_gameView = nullptr;
    CUserManager::instance()->clearData();
}

void CGameModule::actEnterGame(std::uint32_t user, std::uint16_t table, ChairId chair)
{
    if (!m_gameView)
    {
        m_gameView = CGameView::create();
        if (!m_gameView)
            return;
        if (stage::Layer* root = getRoot())
            root->addChild(m_gameView.get(), GameViewZ);
        CGameManager::instance()->init();
    }
    const IGameRoom* room = CGameManager::instance()->getRoom();
    if (room && room->checkIsSelf(user))
        m_bChangeFlag = true;
    m_gameView->setTableID(table);
    m_gameView->actEnterGame(user, table, chair, m_bChangeEnterFlag);
}

void CGameModule::actUserQuitGame(std::uint32_t user, ChairId chair)
{
    const IGameRoom* room = CGameManager::instance()->getRoom();
    if (m_gameView && !(room && room->checkIsSelf(user)))
        m_gameView->actUserQuitGame(user, chair);
}

template <class... Params, class... Args>
void CGameModule::toView(void (CGameView::*event)(Params...), Args... args)
{
    if (m_gameView)
        (m_gameView.get()->*event)(args...);
}

void CGameModule::actGameStart()
{
    toView(&CGameView::actGameStart);
}
void CGameModule::actGameEnd()
{
    toView(&CGameView::actGameEnd);
}
void CGameModule::actSendCard(ChairId chair, CardKind kind, std::uint8_t card)
{
    toView(&CGameView::actSendCard, chair, kind, card);
}
void CGameModule::actUserOffLine(std::uint32_t user, ChairId chair)
{
    toView(&CGameView::actUserOffLine, user, chair);
}
void CGameModule::actUserAddScore(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserAddScore, chair, amount);
}
void CGameModule::actUserFollowScore(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserFollowScore, chair, amount);
}
void CGameModule::actUserPass(ChairId chair)
{
    toView(&CGameView::actUserPass, chair);
}
void CGameModule::actUserShowHand(ChairId chair, std::int64_t amount)
{
    toView(&CGameView::actUserShowHand, chair, amount);
}
void CGameModule::actUserGiveUp(ChairId chair)
{
    toView(&CGameView::actUserGiveUp, chair);
}
void CGameModule::actUserLookOn(std::uint16_t table, ChairId chair)
{
    toView(&CGameView::actUserLookOn, table, chair);
}
void CGameModule::actUserNextRound()
{
    toView(&CGameView::actUserNextRound);
}
void CGameModule::actUserGameEndScore(ChairId chair, std::int64_t result, bool win, std::uint8_t handType)
{
    toView(&CGameView::actUserGameEndScore, chair, result, win, handType);
}
void CGameModule::setCenterScore(std::int64_t pot)
{
    toView(&CGameView::setCenterScore, pot);
}
void CGameModule::actGameOutLine()
{
    toView(&CGameView::actGameOutLine);
}
void CGameModule::setDFlag(ChairId dealer)
{
    toView(&CGameView::setDFlag, dealer);
}
void CGameModule::setNextChairPlay()
{
    toView(&CGameView::setNextChairPlay);
}

void CGameModule::actPopChatContent(std::int32_t, std::int32_t, std::string_view)
{
    if (m_gameView)
        m_gameView->updateChatLog();
}
