// The user-service replies of the login server: profile, gender, name, rankings and the daily reward.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

class CSettingManager final : public Singleton<CSettingManager>, public IMessageObserverBase
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;
};
