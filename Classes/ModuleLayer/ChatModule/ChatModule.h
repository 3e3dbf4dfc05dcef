// The chat's module. It has no duties of its own: the table's chat reaches its panel through the game module.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"

class CChatModule : public Singleton<CChatModule>, public CModuleBase
{
};
