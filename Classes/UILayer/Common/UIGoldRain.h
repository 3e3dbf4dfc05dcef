// The short celebration over the whole screen when the player receives chips: coins rain down with their sound, and
// for its two seconds the screen takes no taps. Then it leaves by itself.
#pragma once

#include <stage/Layer.h>

namespace stage
{
class WidgetLayer;
}

class UIGoldRain : public stage::Layer
{
public:
    static constexpr int Tag = 55555;
    static constexpr int ZOrder = 2500;
    static constexpr float Seconds = 2.0f;

    /// Starts a rain over the UI module's root layer; one that is still falling gives way to it.
    static void show();
    static UIGoldRain* create();

    bool init();
    /// Starts the animation, which ends the rain when it has run.
    void addShow();

private:
    void runActionCallBack();

    stage::WidgetLayer* m_pInner = nullptr;
};
