// The loudspeaker messages of the game, the table frame, the presents and the video: their commands are taken off
// the bus and need nothing more, as the loudspeaker has no screen of its own.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

#include <cstdint>

class CSpeakerManager final : public Singleton<CSpeakerManager>, public IMessageObserverBase
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;

private:
    void OnSocetSpeakerGame(std::uint16_t, Payload) {}
    void OnSocetSpeakerFrame(std::uint16_t, Payload) {}
    void OnSocetSpeakerPresent(std::uint16_t, Payload) {}
    void OnSocetSpeakerVideo(std::uint16_t, Payload) {}
};
