// A module for the table chat with no duties of its own: the game module hosts the chat panel and is the chat
// manager's listener.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"

class CChatModule final : public Singleton<CChatModule>, public CModuleBase
{
};
