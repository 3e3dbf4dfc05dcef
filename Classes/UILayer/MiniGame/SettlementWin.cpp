#include "UILayer/MiniGame/SettlementWin.h"

#include "Core/SoundManager.h"
#include "LogicLayer/MiniGameManager/MiniGameManager.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"

#include <stage/Director.h>
#include <stage/Label.h>
#include <stage/Menu.h>

#include <fmt/printf.h>

namespace
{

constexpr int CatcherZ = 1;
constexpr int WidgetsZ = 2;

}

bool CSettlementWin::init()
{
    if (!CViewBase::init())
        return false;
    // Above the card view, so that a stroke now reaches this window and not the cards.
    setTouchPriority(touchPriority() - 1);
    const stage::Size window = stage::Director::instance().windowSize();
    stage::Menu* catcher =
        ViewRecipe::addTapCatcher(*this, touchPriority(), CatcherZ, [this] { touchToBack(); }, ViewRecipe::shade());
    stage::WidgetLayer* layer = ViewRecipe::addWidgetLayer(*this, WidgetsZ, touchPriority());
    m_pWidget = ViewRecipe::addCentredLayout(*layer, Layout);
    if (!m_pWidget)
        return false;
    m_pWidget->setTouchable(true);
    const stage::Size size = m_pWidget->contentSize();
    // Its centre stands raised; the corner moves, as its children are placed from it.
    m_pWidget->setPosition({(window.width - size.width) / 2, (window.height - size.height) / 2 + Raise});
    catcher->setMaskEnabled(true);
    // The mask lies where the window stands, so that no tap on the window closes it.
    catcher->setMaskOrigin(m_pWidget->position());
    catcher->setMaskSize(size);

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
