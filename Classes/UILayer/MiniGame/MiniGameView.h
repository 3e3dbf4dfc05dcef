// The mini-game lobby: a panel that slides up from the bottom of the lobby with a tile for the scratch card. A tap
// outside it or the back key slides it away and closes it.
#pragma once

#include "UILayer/Common/ViewBase.h"

class CMiniGameView : public CViewBase
{
public:
    static constexpr std::string_view Layout = "16_MiniGame_1";

    static CMiniGameView* create() { return make<CMiniGameView>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackKey() override { touchToBack(); }
    virtual void touchToBack();

private:
    stage::Widget* m_pPanel = nullptr;
};
