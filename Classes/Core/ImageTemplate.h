// Which picture stands behind a key, from "script/ImageConfig.xml".
#pragma once

#include "Core/ScriptTemplate.h"
#include "Core/Singleton.h"

class CImageTemplate : public Singleton<CImageTemplate>, public CLocalisedTemplate
{
};
