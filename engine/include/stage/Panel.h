// A box that holds other widgets: a stretched picture or a fill colour behind them, and optionally a clip to its box.
// Panels are anchored at their lower left corner. An image shows one picture.
#pragma once

#include "stage/Sprite.h"
#include "stage/Widget.h"

#include <optional>

namespace stage
{

class Panel : public Widget
{
public:
    Panel();

    std::string_view kind() const override { return "panel"; }
    std::string picture() const override { return m_path; }

    void setPicture(std::string_view path) override;
    /// Fills the box with a colour, under the picture if there is one.
    void setFill(std::optional<Color4> fill) { m_fill = fill; }
    std::optional<Color4> fill() const { return m_fill; }
    bool covers() const override;
    void setClip(bool clip) { setClipsChildren(clip); }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    std::string m_path;
    Ref<Sprite> m_skin;
    std::optional<Color4> m_fill;
};

class ImageView : public Widget
{
public:
    std::string_view kind() const override { return "image"; }
    std::string picture() const override { return m_path; }

    /// Shows the picture; a widget without a size of its own takes the picture's.
    void setPicture(std::string_view path) override;

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    std::string m_path;
    Ref<Sprite> m_skin;
};

}
