// Which sound file, without its extension, stands behind a key, from "script/SoundConfig.xml".
#pragma once

#include "Core/ScriptTemplate.h"
#include "Core/Singleton.h"

class CSoundTemplate : public Singleton<CSoundTemplate>, public CLocalisedTemplate
{
};
