// The application as the host sees it: launched once, then told when the game goes to the background and comes back.
#pragma once

#include <stage/Application.h>

class AppDelegate final : public stage::Application
{
public:
    static constexpr double AnimationInterval = 1.0 / 30;

    bool didFinishLaunching(const stage::LaunchOptions& options) override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    bool m_bForeground = false;
};
