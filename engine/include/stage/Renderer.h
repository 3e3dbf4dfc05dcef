// Draws triangles of textures and colours on the screen or into a target texture. Nodes hand it their corners in
// design units with the transform to the world; it maps the world onto the target's pixels. Drawings are gathered
// into as few submissions to the graphics library as their textures and blend modes allow, in an order that gives
// the same pixels.
#pragma once

#include "stage/Geometry.h"
#include "stage/Texture.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace stage
{

struct Vertex
{
    /// In the space of the transform it is drawn with.
    Vec2 position;
    Color4 color;
    /// 0 to 1 across the texture, top left first.
    Vec2 uv;
};

enum class Blend
{
    /// Over what is there, by the source's alpha.
    Normal,
    /// Adds light.
    Additive,
    /// Takes away what is there by the source's alpha, leaving it transparent.
    Erase,
    /// Keeps what is there only as far as the source's alpha.
    Keep,
};

class Renderer
{
public:
    /// Takes the graphics library's renderer, owned by the screen.
    explicit Renderer(void* native, int pixelWidth, int pixelHeight);
    ~Renderer();

    /// The size in pixels of the window's drawing surface.
    void setPixelSize(int width, int height);
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }

    void clear(Color4 color);
    /// Triangles by index, with `world` taking their positions into the design's world.
    void drawTriangles(const Texture* texture, const Transform& world, std::span<const Vertex> vertices,
                       std::span<const int> indices, Blend blend = Blend::Normal);
    /// A rectangle of the node's space filled with part of a texture (a rectangle of uv), tinted.
    void drawQuad(const Texture* texture, const Transform& world, const Rect& where, const Rect& uv, Color4 tint,
                  Blend blend = Blend::Normal);
    void fillRect(const Transform& world, const Rect& where, Color4 color);
    /// Whether any of a rectangle of the node's space lies on what is drawn into now.
    bool shows(const Transform& world, const Rect& where) const;

    /// Draws into the texture until the matching popTarget; `units` is the size of the world mapped onto it.
    void pushTarget(Texture& target, Size units, std::optional<Color4> clearTo = Color4(0, 0, 0, 0));
    void popTarget();

    /// The pixels of the current target.
    Image readPixels();
    /// Waits until the graphics library has drawn all that it was given, as showing the frame would.
    void finish();
    /// Hands the drawings gathered so far to the graphics library; the frame's end, targets, reading pixels and
    /// changing or dropping a texture do so by themselves.
    void flush();
    /// Submissions to the graphics library so far, for measures.
    std::size_t submissions() const { return m_submissions; }
    /// Pixels of the targets that the drawings so far have covered, each as often as it was drawn, for measures.
    double drawnPixels() const { return m_drawnPixels; }
    /// The size in pixels and in units of what is drawn into now.
    int targetPixelWidth() const;
    int targetPixelHeight() const;
    Size targetUnits() const;

    /// While set, pictures from files are drawn with their alpha cut to 0 or 255 at this threshold (0 to 1).
    void setAlphaThreshold(std::optional<float> threshold) { m_threshold = threshold; }

    void* native() const { return m_native; }

private:
    struct View
    {
        void* target = nullptr;
        Transform worldToPixels;
        int width = 0;
        int height = 0;
        Size units;
    };

    struct Pending;

    View screenView() const;
    void apply(const View& view);

    void* m_native;
    int m_pixelWidth;
    int m_pixelHeight;
    std::vector<View> m_views;
    std::optional<float> m_threshold;
    std::unique_ptr<Pending> m_pending;
    std::size_t m_submissions = 0;
    double m_drawnPixels = 0;
};

}
