#include "UILayer/MiniGame/SettlementWin.h"

#include "Core/SoundManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"

#include <stage/Label.h>
#include <stage/Menu.h>

#include <fmt/printf.h>

bool CSettlementWin::init()
{
    if (!CViewBase::init())
        return false;
    // Above the card view, so that a stroke now reaches this window and not the cards.
    setTouchPriority(touchPriority() - 1);
    const ViewRecipe::Modal modal = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); }, ViewRecipe::shade());
    m_pWidget = modal.panel;
    if (!m_pWidget)
        return false;
    // Its centre stands raised; the corner moves, as its children are placed from it, and the mask with it, so that
    // no tap on the window closes it.
    m_pWidget->setPosition(m_pWidget->position() + stage::Vec2{0, Raise});
    ViewRecipe::maskOver(*modal.catcher, *m_pWidget);

    if (auto* win = m_pWidget->find<stage::Label>("tfWin"))
        win->setText(fmt::sprintf("%s:", ViewRecipe::text("Word_YouWin")));
    if (auto* count = m_pWidget->find<stage::Label>("tfWinCount"))
        count->setText(fmt::sprintf("%d", CMiniGameManager::instance()->getScratchAllRewardCount()));
    ViewRecipe::onRelease(m_pWidget->find<stage::Widget>("btnClose"), [this] { touchToBack(); });

    CSoundManager& sound = *CSoundManager::instance();
    sound.preloadEffectWithKey("audio_dialog");
    sound.preloadEffectWithKey("audio_return");
    sound.playEffectWithKey("audio_dialog", false);
    return true;
}

void CSettlementWin::touchToBack()
{
    CSoundManager::instance()->playEffectWithKey("audio_return", false);
    CMiniGameModule::instance()->closeSettlementWin();
}
