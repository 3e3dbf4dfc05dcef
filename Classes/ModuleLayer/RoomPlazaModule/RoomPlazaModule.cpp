/*
 * Shows one of two lists on the room-list layer, chosen by the manager's knockout flag at the
 * moment of each event. init only registers for those events; onEnterRoomPlaza makes the view, and
 * with the room list it also starts the top bar, which destroy takes down together with that list.
 * An update goes to the list the flag names and is dropped if that view does not exist.
 */
#include "ModuleLayer/RoomPlazaModule/RoomPlazaModule.h"

#include "LogicLayer/MessageManager/MessageManager.h"
#include "ModuleLayer/TopControlModule/TopControlModule.h"
#include "ModuleLayer/UIModule/UIModule.h"
#include "UILayer/Eliminate/EliminateView.h"
#include "UILayer/RoomPlaza/RoomPlazaView.h"
#include "UILayer/TopControl/TopControlView.h"

#include <stage/Log.h>
#include <stage/TextureCache.h>

namespace
{

constexpr int ViewZ = 100;
constexpr std::uint8_t ReturnButton = 0;

/// A new view on the room-list layer, or null.
template <class View>
View* addView(stage::Layer& layer)
{
    View* view = View::create();
    if (view)
        layer.addChild(view, ViewZ, 0);
    return view;
}

}

void CRoomPlazaModule::init()
{
    CRoomPlazaManager::instance()->addEventListener(this);
    stage::TextureCache::instance().removeUnused();
}

void CRoomPlazaModule::destroy()
{
    // The member is emptied before the view is removed, so code reached through the removal finds
    // no room list here.
    if (CRoomPlazaView* view = std::exchange(m_pRoomPlazaView, nullptr).get())
    {
        CRoomPlazaManager::instance()->removeEventListener(this);
        view->removeFromParent(true);
        // Only the room list brought the top bar up, so the knockout branch below leaves the bar
        // alone.
        CTopControlModule::instance()->destroy();
    }
    if (CEliminateView* view = std::exchange(m_pEliminateView, nullptr).get())
    {
        CRoomPlazaManager::instance()->removeEventListener(this);
        view->removeFromParent(true);
    }
}

void CRoomPlazaModule::onEnterRoomPlaza()
{
    stage::Layer* layer = getRoot();
    if (!layer)
        return;
    if (CRoomPlazaManager::instance()->get_m_bEliminateFlag())
    {
        if (!m_pEliminateView)
            m_pEliminateView = addView<CEliminateView>(*layer);
    }
    else if (!m_pRoomPlazaView && (m_pRoomPlazaView = addView<CRoomPlazaView>(*layer)))
    {
        // Reached only when a list was really made: a repeated enter or a failed create leaves the
        // bar as it is. init comes first, since the calls after it need the bar it makes.
        CTopControlModule* top = CTopControlModule::instance();
        top->init();
        top->actShowReturnORSetting(ReturnButton);
        if (CTopControlView* bar = top->getView())
            bar->setKeysEnabled(true);
    }
    CMessageManager::instance()->actChangeLayerModule();
}

void CRoomPlazaModule::onUpdateRoom(std::int32_t value)
{
    if (CRoomPlazaManager::instance()->get_m_bEliminateFlag())
    {
        if (m_pEliminateView)
            m_pEliminateView->onUpdateEliminateRoom(value);
    }
    else if (m_pRoomPlazaView)
        m_pRoomPlazaView->onUpdateRoom(value);
}

void CRoomPlazaModule::onConnectRoomFail(const std::string&)
{
    stage::log("CRoomPlazaModule::onConnectRoomFail begin");
    // A room chosen from the list waits under the mask: the list comes back at once, and the connection-error
    // notice says why.
    if (m_pRoomPlazaView)
        CUIModule::instance()->HideLoading(0);
    stage::log("CRoomPlazaModule onConnectRoomFail end");
}

void CRoomPlazaModule::onConnectRoomClosed(const std::string&)
{
    stage::log("CRoomPlazaModule::onConnectRoomClosed");
}
