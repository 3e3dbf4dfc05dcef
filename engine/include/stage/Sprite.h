// A picture on the screen: all of a texture or a rectangle of it, tinted by its colour and opacity. A picture with
// slices stretches by nine of them when its content size differs from the picture's own.
#pragma once

#include "stage/Node.h"
#include "stage/Renderer.h"
#include "stage/TextureCache.h"

#include <optional>
#include <string>
#include <string_view>

namespace stage
{

class Sprite : public Node
{
public:
    Sprite();
    /// A sprite of an asset picture, at its size in units.
    explicit Sprite(std::string_view picture);
    explicit Sprite(Ref<Texture> texture);

    /// Shows another picture and takes its size; an empty path shows nothing.
    void setPicture(std::string_view path);
    /// Shows a texture at its asset's size in units, or one unit a pixel when it is no asset's.
    void setTexture(Ref<Texture> texture);
    Texture* texture() const { return m_picture.texture; }
    std::string picture() const override { return m_path; }

    /// Shows only this rectangle of the texture, in its pixels as loaded now from its top left, and takes its size;
    /// the same part of the picture stays shown when its pixels come back at another density.
    void setTextureRect(const Rect& pixels);
    /// Nine-slice stretching, when the picture has slices; on by default.
    void setStretches(bool stretches);

    void setBlend(Blend blend) { m_blend = blend; }
    Blend blend() const { return m_blend; }

    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    void drawSliced(Renderer& renderer, const Transform& world, Color4 tint) const;

    std::string m_path;
    Picture m_picture;
    /// The part shown, in shares of the texture.
    std::optional<Rect> m_rect;
    bool m_stretches = true;
    Blend m_blend = Blend::Normal;
};

}
