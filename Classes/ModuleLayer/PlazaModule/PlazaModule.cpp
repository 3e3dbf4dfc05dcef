/*
 * Opens the lobby on its layer, brings the top bar in line with it, and passes later guide and
 * scroll requests to the view while there is one. init may run again over a living view: the view
 * is then kept, while the message, top-bar and texture steps are repeated. destroy returns at once
 * when the view is already gone.
 */
#include "ModuleLayer/PlazaModule/PlazaModule.h"

#include "LogicLayer/MessageManager/MessageManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Plaza/PlazaView.h"

#include <stage/Log.h>
#include <stage/TextureCache.h>

void CPlazaModule::init()
{
    CPlazaManager::instance()->addEventListener(this);
    CLoginManager::instance()->addEventListener(this);
    if (!m_pPlazaView && getRoot())
    {
        m_pPlazaView = CPlazaView::create();
        if (m_pPlazaView)
        {
            getRoot()->addChild(m_pPlazaView);
            // The exchange sets the flag as it reads it, so a second lobby view finds it true and
            // does not ask again.
            if (!std::exchange(m_bActivityRequested, true))
                m_pPlazaView->RequestActivity();
        }
    }
    // A banner left from the screen before goes, and a waiting request comes.
    CMessageManager::instance()->actChangeLayerModule();
    CTopControlModule::instance()->UpdateUserPresent();
    CTopControlModule::instance()->actShowReturnORSetting(1);
    stage::TextureCache::instance().removeUnused();
}

void CPlazaModule::destroy()
{
    if (!m_pPlazaView)
        return;
    CPlazaManager::instance()->removeEventListener(this);
    // During play now the lobby stays under the mask until the table is up.
    if (m_pPlazaView->getGameViewEnterType() != GameViewEnterType::PlayNow)
        m_pPlazaView->removeFromParent(true);
    // Cleared even when the view stays on screen, so that the next init makes a new lobby view.
    m_pPlazaView = nullptr;
}

void CPlazaModule::setPlazaView(CPlazaView* view)
{
    m_pPlazaView = view;
}

void CPlazaModule::actNewerGuideState()
{
    stage::log("CPlazaModule::actNewerGuideState");
    if (m_pPlazaView)
        m_pPlazaView->actNewerGuideState();
}

void CPlazaModule::changeScrollSize(std::uint8_t flag)
{
    if (!m_pPlazaView)
        return stage::log("m_pPlazaView: error");
    m_pPlazaView->changeScrollSize(flag);
}
