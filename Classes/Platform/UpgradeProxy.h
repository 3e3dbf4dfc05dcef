// The upgrade bridge: asks the Java layer, once at start-up, to look for a newer version of the game.
#pragma once

#include "Core/Singleton.h"

#include <string>

class CUpgradeProxy : public Singleton<CUpgradeProxy>
{
public:
    void onCheckUpdate();
    std::string getCurrentVersion();

private:
    friend class Singleton<CUpgradeProxy>;
    CUpgradeProxy() = default;
};
