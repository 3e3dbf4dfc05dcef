/*
 * Slides a panel in over the lower edge of the window and out again the same way. `init` places it
 * one panel height below the edge and starts the move up; `touchToBack` reverses the move, and the
 * dialog module is asked to close the layer only when it has ended.
 */
#include "UILayer/MiniGame/MiniGameView.h"

#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/Action.h>
#include <stage/Log.h>
#include <stage/Menu.h>

namespace
{

constexpr float SlideSeconds = 0.3f;

}

bool CMiniGameView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    const ViewRecipe::Modal modal = ViewRecipe::addModal(*this, Layout, [this] { touchToBack(); });
    m_pPanel = modal.panel;
    if (!m_pPanel)
        return false;
    // It slides up from below the window to its lower edge, where its mask lies from the start.
    modal.catcher->setMaskOrigin({0, 0});
    m_pPanel->setPosition({0, -m_pPanel->contentSize().height});
    m_pPanel->runAction(stage::eased(stage::Easing::Out, stage::moveTo(SlideSeconds, {0, 0})));
    ViewRecipe::onRelease(m_pPanel->find<stage::Widget>("btnScratch"),
                          [] { CMiniGameModule::instance()->createScratchHelp(); });
    return true;
}

void CMiniGameView::onEnter()
{
    stage::log("Back::CMiniGameView::onEnter");
    CViewBase::onEnter();
}

void CMiniGameView::onExit()
{
    stage::log("Back::CMiniGameView::onExit");
    CViewBase::onExit();
    stage::log("Back::CMiniGameView::onExit end");
}

void CMiniGameView::touchToBack()
{
    const float height = m_pPanel->contentSize().height;
    // Stopping first keeps a slide-in that is still running from competing for the position. A
    // second tap also drops the earlier slide-out together with its pending close, so one close
    // remains queued.
    m_pPanel->stopAllActions();
    m_pPanel->runAction(stage::sequence({stage::eased(stage::Easing::In, stage::moveTo(SlideSeconds, {0, -height})),
                                         stage::call([] { CDialogModule::instance()->closeMiniGameLayer(); })}));
}
