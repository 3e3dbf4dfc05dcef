// The loudspeaker messages: their commands are taken off the bus and need nothing more.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

class CSpeakerManager final : public Singleton<CSpeakerManager>, public IMessageObserverBase
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;
};
