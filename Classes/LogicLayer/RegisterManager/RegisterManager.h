// The manager of account registration, which the game does not offer: players log in as guests or through a social
// account. It takes no packets and tells its listeners nothing.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

class IRegisterEvent
{
public:
    virtual void onRegisterSuccess() = 0;

protected:
    ~IRegisterEvent() = default;
};

class CRegisterManager final : public Singleton<CRegisterManager>,
                               public IMessageObserverBase,
                               private CManagerBase<IRegisterEvent>
{
public:
    bool onUpdate(CMD_Command command, Payload payload) override;
    /// Registers nothing on the message bus.
    void init() {}
    void onHandlerConnected(int, int) {}
};
