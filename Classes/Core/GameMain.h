// The root scene. Its initialisation brings the core services up in a fixed order, builds the layers of the screen
// and enters the login state. There is one, for the whole run.
#pragma once

#include <stage/Layer.h>
#include <stage/Scene.h>

class CGameMain : public stage::Scene
{
public:
    /// The one root scene, made on first use; with `onlyExisting`, null until it has been made.
    static CGameMain* launchGame(bool onlyExisting);
    static CGameMain* create();

    ~CGameMain() override;
    bool init();

    stage::Layer* getRootLayer() const { return m_pRootLayer; }

private:
    stage::Layer* m_pRootLayer = nullptr;
};
