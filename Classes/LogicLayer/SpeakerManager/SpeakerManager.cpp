#include "LogicLayer/SpeakerManager/SpeakerManager.h"

#include <array>

namespace
{

constexpr std::array<CMD_Command, 4> Commands{{{160, 554}, {161, 554}, {200, 554}, {162, 554}}};

}

void CSpeakerManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CSpeakerManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CSpeakerManager::onUpdate(CMD_Command, Payload)
{
    // The loudspeaker has no screen of its own.
    return true;
}
