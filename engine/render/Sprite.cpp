/*
 * Draws a picture as a plain quad, as a cut-out of its texture, or as nine slices that stretch
 * without distorting the corners. The setters choose the source and the content size, and draw()
 * picks the way from them. Setting a picture or texture drops the cut-out, so setTextureRect() has
 * to come after it.
 */
#include "stage/Sprite.h"

#include <algorithm>
#include <array>

namespace stage
{

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::Sprite(std::string_view picture) : Sprite()
{
    setPicture(picture);
}

Sprite::Sprite(Ref<Texture> texture) : Sprite()
{
    setTexture(std::move(texture));
}

// An empty path clears the picture but leaves the content size alone. A path that yields no
// picture is still remembered, and nothing is drawn.
void Sprite::setPicture(std::string_view path)
{
    m_path = path;
    m_rect.reset();
    m_picture = {};
    if (path.empty())
        return changed();
    if (auto picture = TextureCache::instance().picture(path))
        m_picture = std::move(*picture);
    setContentSize(m_picture.size);
}

void Sprite::setTexture(Ref<Texture> texture)
{
    m_path = texture ? texture->path() : std::string();
    m_rect.reset();
    m_picture = {};
    if (!texture)
        return changed();
    m_picture = TextureCache::instance().pictureOf(std::move(texture));
    setContentSize(m_picture.size);
}

void Sprite::setTextureRect(const Rect& pixels)
{
    const Texture* texture = m_picture.texture;
    if (!texture)
        return setContentSize(pixels.size);
    const float w = static_cast<float>(texture->pixelWidth()), h = static_cast<float>(texture->pixelHeight());
    m_rect = Rect{{pixels.minX() / w, pixels.minY() / h}, {pixels.size.width / w, pixels.size.height / h}};
    // The texture's width spans the picture and its bleed on both sides. With 200 pixels for 100
    // units and no bleed, a cut-out of 50 x 30 pixels measures 25 x 15 units.
    const float perUnit = w / (m_picture.size.width + 2 * m_picture.bleed);
    setContentSize(pixels.size * (1 / perUnit));
}

void Sprite::setStretches(bool stretches)
{
    m_stretches = stretches;
    changed();
}

void Sprite::draw(Renderer& renderer, const Transform& world, float opacity)
{
    const Texture* texture = m_picture.texture;
    if (!texture || m_picture.size.empty())
        return;
    const Color3 c = color();
    // Adding a half rounds to the nearest step: opacity 0.5 gives 128. Opacity must lie within 0
    // to 1 to fit the byte.
    const Color4 tint{c.r, c.g, c.b, static_cast<std::uint8_t>(opacity * 255 + 0.5f)};
    const Size size = contentSize();
    if (m_rect)
        return renderer.drawQuad(texture, world, {{}, size}, *m_rect, tint, m_blend);
    if (m_picture.sliced() && m_stretches && size != m_picture.size)
        return drawSliced(renderer, world, tint);
    const float kx = size.width / m_picture.size.width, ky = size.height / m_picture.size.height;
    const float bleed = m_picture.bleed;
    // The bleed scales with the picture and falls outside the content: 100 units with a bleed of
    // 2, drawn 200 wide, span -4 to 204.
    const Rect where{{-bleed * kx, -bleed * ky}, {size.width + 2 * bleed * kx, size.height + 2 * bleed * ky}};
    renderer.drawQuad(texture, world, where, {{0, 0}, {1, 1}}, tint, m_blend);
}

void Sprite::drawSliced(Renderer& renderer, const Transform& world, Color4 tint) const
{
    const Picture& p = m_picture;
    const Size size = contentSize();
    const float bleed = p.bleed;
    // Slices that do not fit into a small size shrink together.
    const float fitX = std::min(1.0f, size.width / std::max(p.sliceLeft + p.sliceRight, 1e-3f));
    // Slices of 10 and 10 in a length of 15 get the factor 0.75, so each takes 7.5 and the middle
    // vanishes. The tiny minimum avoids dividing by zero without slices.
    const float fitY = std::min(1.0f, size.height / std::max(p.sliceTop + p.sliceBottom, 1e-3f));
    const float fullW = p.size.width + 2 * bleed, fullH = p.size.height + 2 * bleed;

    const std::array<float, 4> xs{-bleed, p.sliceLeft * fitX, size.width - p.sliceRight * fitX, size.width + bleed};
    const std::array<float, 4> us{0, (bleed + p.sliceLeft) / fullW, (bleed + p.size.width - p.sliceRight) / fullW, 1};
    const std::array<float, 4> ys{-bleed, p.sliceBottom * fitY, size.height - p.sliceTop * fitY, size.height + bleed};
    // Positions run upwards but texture rows run downwards, so v falls from 1 to 0 and the bottom
    // slice comes first.
    const std::array<float, 4> vs{1, (bleed + p.size.height - p.sliceBottom) / fullH, (bleed + p.sliceTop) / fullH, 0};

    std::array<Vertex, 16> vertices;
    for (std::size_t row = 0; row < 4; ++row)
        for (std::size_t column = 0; column < 4; ++column)
            vertices[row * 4 + column] = {{xs[column], ys[row]}, tint, {us[column], vs[row]}};
    // Nine cells of two triangles with three corners each make 54.
    std::array<int, 54> indices;
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Vertices lie four to a row, so corner + 4 is the one above: the middle cell, corner
            // 5, gives 5, 6, 10 and 5, 10, 9.
            const int corner = row * 4 + column;
            for (const int offset : {0, 1, 5, 0, 5, 4})
                indices[next++] = corner + offset;
        }
    renderer.drawTriangles(p.texture, world, vertices, indices, m_blend);
}

}
