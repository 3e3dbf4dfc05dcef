// The player's tasks and their rewards, as the login server reports them.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

class CTaskManager final : public Singleton<CTaskManager>, public IMessageObserverBase
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;
};
