/*
 * Registers for one sub command under four main commands and sends each to its own empty handler,
 * so a message changes nothing.
 */
#include "LogicLayer/SpeakerManager/SpeakerManager.h"

#include <array>

namespace
{

constexpr std::uint16_t SpeakerGame = 160, SpeakerFrame = 161, SpeakerPresent = 162, SpeakerVideo = 200;
constexpr std::uint16_t SpeakerSub = 554;
// The order is free, since onUpdate chooses by main command. A new source needs an entry here and
// a case there.
constexpr std::array<CMD_Command, 4> Commands{
    {{SpeakerGame, SpeakerSub}, {SpeakerFrame, SpeakerSub}, {SpeakerVideo, SpeakerSub}, {SpeakerPresent, SpeakerSub}}};

}

void CSpeakerManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CSpeakerManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CSpeakerManager::onUpdate(CMD_Command command, Payload payload)
{
    switch (command.wMainCmdID)
    {
    case SpeakerGame: OnSocetSpeakerGame(command.wSubCmdID, payload); break;
    case SpeakerFrame: OnSocetSpeakerFrame(command.wSubCmdID, payload); break;
    case SpeakerPresent: OnSocetSpeakerPresent(command.wSubCmdID, payload); break;
    case SpeakerVideo: OnSocetSpeakerVideo(command.wSubCmdID, payload); break;
    default: break;
    }
    // True for every command, including one without a case.
    return true;
}
