// The lobby's manager: it puts every game-data manager on the message bus before the first logon, makes the login
// server's connection current again on the way back from a room, and logs on again whenever that connection comes
// up while the lobby is shown.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ManagerBase.h"
#include "Core/Singleton.h"

#include <cstdint>

/// The lobby module listens here; the manager raises nothing on it.
class IPlazaEvent
{
protected:
    ~IPlazaEvent() = default;
};

class CPlazaManager final : public Singleton<CPlazaManager>, public CManagerBase<IPlazaEvent>, public ISocketEvent
{
public:
    void onCloseSocket(int, int) override {}
    void onHandlerConnected(int tag, int reconnect) override;
    void onHandlerFailed(int, int) override {}
    void onConnectionAbort(int, int) override {}

    void init();
    void destroy();
    void onEnterPlaza();

    std::uint32_t getPlazaVersion() const { return m_dwPlazaVersion; }

private:
    std::uint32_t m_dwPlazaVersion = 0x00180001;
};
