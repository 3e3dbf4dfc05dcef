// The room list's module, the table state's first screen: when the room-list manager asks, it shows the room list on
// the room-list layer with the top bar and its way back, or the knockout list while the knockout flag is set.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/RoomPlazaManager/RoomPlazaManager.h"

#include <stage/Object.h>

#include <cstdint>
#include <string>

class CEliminateView;
class CRoomPlazaView;

class CRoomPlazaModule final : public Singleton<CRoomPlazaModule>, public IRoomPlazaEvent, public CModuleBase
{
public:
    void onConnectRoomFail(const std::string& code) override;
    void onConnectRoomClosed(const std::string& text) override;
    void onEnterRoomPlaza() override;
    void onExitRoomPlaza() override {}
    void onUpdateRoom(std::int32_t value) override;

    void init();
    void destroy();
    CRoomPlazaView* getRoomPlazaView() const { return m_pRoomPlazaView.get(); }
    CEliminateView* getEliminateView() const { return m_pEliminateView.get(); }

private:
    // The room-list layer owns them, and they may go with the scene before this module's destroy.
    stage::Weak<CRoomPlazaView> m_pRoomPlazaView;
    stage::Weak<CEliminateView> m_pEliminateView;
};
