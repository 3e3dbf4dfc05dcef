#include "UILayer/MiniGame/MiniGameView.h"

#include "ModuleLayer/DialogModule/DialogModule.h"
#include "ModuleLayer/MiniGameModule/MiniGameModule.h"
#include "Platform/LogAnalysisProxy.h"

#include <stage/Action.h>
#include <stage/Log.h>
#include <stage/Menu.h>

namespace
{

constexpr int CatcherZ = 1000;
constexpr int WidgetsZ = 2000;
constexpr float SlideSeconds = 0.3f;

}

bool CMiniGameView::init()
{
    if (!CViewBase::init())
        return false;
    CLogAnalysisProxy::instance()->postPage();
    stage::Menu* catcher = ViewRecipe::addTapCatcher(*this, touchPriority(), CatcherZ, [this] { touchToBack(); });
    m_pLayer = ViewRecipe::addWidgetLayer(*this, WidgetsZ, touchPriority());
    m_pPanel = ViewRecipe::addCentredLayout(*m_pLayer, Layout);
    if (!m_pPanel)
        return false;
    m_pPanel->setTouchable(true);
    const float height = m_pPanel->contentSize().height;
    catcher->setMaskEnabled(true);
    catcher->setMaskOrigin({0, 0});
    catcher->setMaskSize(m_pPanel->contentSize());
    m_pPanel->setPosition({0, -height});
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
    m_pPanel->stopAllActions();
    m_pPanel->runAction(stage::sequence({stage::eased(stage::Easing::In, stage::moveTo(SlideSeconds, {0, -height})),
                                         stage::call([] { CDialogModule::instance()->closeMiniGameLayer(); })}));
}
