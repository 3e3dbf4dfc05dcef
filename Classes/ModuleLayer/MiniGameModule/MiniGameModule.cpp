/*
 * Keeps a stack of four views, each hanging on the one before: the mini game view, the scratch
 * help, the scratch cards and the settlement window. The slots are weak, so a view may vanish
 * without the module being told, and the getters check the whole chain below a view before
 * returning it. Manager events reach a view through these getters and are dropped when it is not
 * up.
 */
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"

#include "UILayer/MiniGame/MiniGameView.h"
#include "UILayer/MiniGame/ScratchCardView.h"
#include "UILayer/MiniGame/SettlementWin.h"
#include "UILayer/MiniGame/scratchcardHelp.h"

namespace
{

/// The view while it is on its parent; a view that has been taken off is gone for the module.
template <class View>
View* shown(const stage::Weak<View>& view)
{
    View* held = view;
    // A view can still be alive after leaving its parent, so being alive is not enough.
    return held && held->parent() ? held : nullptr;
}

template <class View>
void takeOff(stage::Weak<View>& view)
{
    if (View* held = shown(view))
        held->removeFromParent(true);
    // Cleared even when the view had already been taken off by someone else.
    view = nullptr;
}

// Returns null when there is nothing to stand on, when the slot's view is already up or when
// creation fails; an open view is thus never doubled.
template <class View>
View* stackOn(stage::Node* below, stage::Weak<View>& slot)
{
    if (!below || shown(slot))
        return nullptr;
    View* view = View::create();
    if (!view)
        return nullptr;
    below->addChild(view, CMiniGameModule::StackZ);
    slot = view;
    return view;
}

}

void CMiniGameModule::init()
{
    CMiniGameManager::instance()->addEventListener(this);
}

void CMiniGameModule::destroy()
{
    // Ends the events only; views that are up stay where they are.
    CMiniGameManager::instance()->removeEventListener(this);
}

CMiniGameView* CMiniGameModule::getMiniGameView() const
{
    return shown(m_pMiniGameView);
}

CscratchcardHelp* CMiniGameModule::getScratchHelp() const
{
    return getMiniGameView() ? shown(m_pScratchHelp) : nullptr;
}

CScratchCardView* CMiniGameModule::getScratchCardView() const
{
    return getScratchHelp() ? shown(m_pScratchCardView) : nullptr;
}

CSettlementWin* CMiniGameModule::getSettlementWin() const
{
    // The call runs down through the cards and the help to the mini game view, so one missing
    // layer makes the result null.
    return getScratchCardView() ? shown(m_pSettlementWin) : nullptr;
}

CMiniGameView* CMiniGameModule::createMiniGameLayer()
{
    if (CMiniGameView* open = getMiniGameView())
        return open;
    // The new view has no parent yet. Until the caller adds it, getMiniGameView returns null and
    // createScratchHelp does nothing.
    m_pMiniGameView = CMiniGameView::create();
    return m_pMiniGameView;
}

void CMiniGameModule::closeMiniGameLayer()
{
    // What hangs under the lobby goes with it.
    takeOff(m_pMiniGameView);
    m_pScratchHelp = nullptr;
    m_pScratchCardView = nullptr;
    m_pSettlementWin = nullptr;
}

void CMiniGameModule::createScratchHelp()
{
    stackOn(getMiniGameView(), m_pScratchHelp);
}

void CMiniGameModule::closeScratchHelp()
{
    takeOff(m_pScratchHelp);
    // The cards and the settlement window hung on the help and left with it, so their slots are
    // just cleared.
    m_pScratchCardView = nullptr;
    m_pSettlementWin = nullptr;
}

void CMiniGameModule::createScratchLayer()
{
    stackOn(getScratchHelp(), m_pScratchCardView);
}

void CMiniGameModule::closeScratchLayer()
{
    takeOff(m_pScratchCardView);
    m_pSettlementWin = nullptr;
    // The help lies below the cards and stays up, so it is told that they have closed.
    if (CscratchcardHelp* help = getScratchHelp())
        help->setScratchBtnTouched();
}

void CMiniGameModule::createSettlementWin()
{
    stackOn(getScratchCardView(), m_pSettlementWin);
}

void CMiniGameModule::closeSettlementWin()
{
    takeOff(m_pSettlementWin);
    // Closing the settlement ends the round: the cards go too, and the help is told.
    closeScratchLayer();
}

void CMiniGameModule::actScratchCostSet(std::int32_t cost)
{
    if (CscratchcardHelp* help = getScratchHelp())
        help->actScratchCostSet(cost);
}

void CMiniGameModule::actScratchCardFinish()
{
    // Opens the cards if need be. createScratchLayer does nothing when they are already up, so the
    // view is fetched by its getter; without the help on screen there is none and the event is
    // dropped.
    createScratchLayer();
    if (CScratchCardView* cards = getScratchCardView())
        cards->actScratchCardFinish();
}

void CMiniGameModule::actScratchCardRewardCount(std::int32_t reward)
{
    if (CScratchCardView* cards = getScratchCardView())
        cards->actScratchCardRewardCount(reward);
}

void CMiniGameModule::actScratchCardGameOver()
{
    if (CScratchCardView* cards = getScratchCardView())
        cards->actScratchCardGameOver();
}
