// Bars that show a part of a whole. A slider is dragged by its knob, or set by a touch anywhere on its track; a
// loading bar only shows. Percentages run from 0 to 100.
#pragma once

#include "stage/Sprite.h"
#include "stage/Widget.h"

#include <functional>

namespace stage
{

/// A track and the bar that fills it from the left, or from the bottom.
class LoadingBar : public Widget
{
public:
    std::string_view kind() const override { return "loadingBar"; }
    std::string picture() const override { return m_trackPath; }

    void setPictures(std::string_view track, std::string_view bar);
    void setPercent(float percent);
    float percent() const { return m_percent; }
    /// A horizontal bar fills from its right end, as it reads in a language written from the right.
    void setFromRight(bool fromRight);
    bool fromRight() const { return m_fromRight; }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

protected:
    /// Where along the length a share of it lies, from the end that the bar fills from.
    float along(float share, float length) const;

    bool m_vertical = false;
    bool m_fromRight = false;

private:
    std::string m_trackPath;
    Ref<Sprite> m_track, m_bar;
    float m_percent = 0;
};

class Slider : public LoadingBar
{
public:
    using ChangeListener = std::function<void(Slider&, float percent)>;

    Slider();

    std::string_view kind() const override { return "slider"; }

    void setKnob(std::string_view picture);
    void setVertical(bool vertical) { m_vertical = vertical; }
    /// Runs whenever a touch changes the percentage.
    void setChangeListener(ChangeListener listener) { m_change = std::move(listener); }

    void touchBegan(Vec2 world) override;
    void touchMoved(Vec2 world) override;
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    void follow(Vec2 world);

    Ref<Sprite> m_knob;
    ChangeListener m_change;
};

}
