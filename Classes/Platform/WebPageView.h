// The embedded web page where the player sees it: the latest picture that the Java layer drew of it, in the
// rectangle asked for, with the taps, strokes, wheel turns and typing that land on it handed back to the page. The
// page is laid out and drawn on a Java thread; a frame only looks whether a new picture has come.
#pragma once

#include <stage/Geometry.h>
#include <stage/Keyboard.h>
#include <stage/Sprite.h>
#include <stage/TouchDispatcher.h>

#include <cstdint>
#include <string_view>

class WebPageView : public stage::Sprite, public stage::TouchListener, public stage::TextReceiver
{
public:
    /// Above the loading mask, as a device's web view lies over the game and takes the touches on it.
    static constexpr int TouchPriority = -20;
    /// Units that a touch may move and still be a tap; beyond them it is a stroke that scrolls.
    static constexpr float TapSlop = 8;
    static constexpr const char* Name = "webPage";

    WebPageView();
    ~WebPageView() override;

    std::string_view kind() const override { return "webPage"; }

    void onEnter() override;
    void onExit() override;
    bool onWheel(stage::Vec2 pointer, stage::Vec2 delta) override;

    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;

    void insertText(std::string_view text) override;
    void deleteBackward() override;

private:
    /// Takes the picture drawn since the last one, if any, with its place and whether a field wants the keyboard.
    void refresh();
    /// Window pixels for each design unit, across and up.
    static stage::Vec2 pixelsPerUnit();

    std::int32_t m_version = 0;
    bool m_stroke = false;
    /// The part of the stroke under way that has scrolled the page, in pixels.
    std::int32_t m_strokePixels = 0;
};
