// The lobby's module: it puts the lobby view on the lobby layer, asks once a run for the activities, and during play
// now lets the view stay on screen while the table state comes up.
#pragma once

#include "Core/ModuleBase.h"
#include "Core/Singleton.h"
#include "LogicLayer/LoginManager/LoginManager.h"
#include "LogicLayer/PlazaManager/PlazaManager.h"

#include <stage/Object.h>

#include <cstdint>
#include <string>

class CPlazaView;

class CPlazaModule final : public Singleton<CPlazaModule>, public CModuleBase, public ILoginEvent, public IPlazaEvent
{
public:
    void onLoginSuccess() override {}
    void onLoginFail(const std::string&) override {}
    void actNewerGuideState() override;

    void init();
    void destroy();
    void changeScrollSize(std::uint8_t flag);

    void setPlazaView(CPlazaView* view);
    CPlazaView* get_m_pPlazaView() const { return m_pPlazaView; }

private:
    // Weak, as the view may go with its layer while the login server still has news for it.
    stage::Weak<CPlazaView> m_pPlazaView;
    bool m_bActivityRequested = false;
};
