// A process-wide service with no duties of its own.
#pragma once

#include "Core/Singleton.h"

class CLoadManager : public Singleton<CLoadManager>
{
};
