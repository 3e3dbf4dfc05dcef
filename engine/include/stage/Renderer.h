// Draws triangles of textures and colours on the screen or into a target texture. Nodes hand it their corners in
// design units with the transform to the world; it maps the world onto the target's pixels. Drawings are gathered
// into as few submissions to the graphics library as their textures and blend modes allow, in an order that gives
// the same pixels. What a subtree draws the same from frame to frame can be drawn from one picture of it.
#pragma once

#include "stage/Geometry.h"
#include "stage/Texture.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

struct SDL_Vertex;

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

/// What a subtree drew in the frame before and a picture of the part that stayed the same; see Renderer::beginKeeping.
class KeptDrawings
{
public:
    KeptDrawings();
    ~KeptDrawings();
    KeptDrawings(const KeptDrawings&) = delete;
    KeptDrawings& operator=(const KeptDrawings&) = delete;

    /// How many of the last frame's drawings came from the picture, for tests and measures.
    std::size_t pictured() const;

private:
    friend class Renderer;
    struct State;
    std::unique_ptr<State> m_state;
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

    /// The drawings until the matching endKeeping are compared with those kept from the frame before. Those that
    /// stayed the same, but for any that lies over one that changed, are drawn from one picture of them, made again
    /// whenever that no longer holds; the rest are drawn as usual over it. The pixels are those of drawing them all.
    /// Keeping inside keeping adds to the outer one. Flushing, or drawing into a target that a drawing so far reads,
    /// draws all as usual.
    void beginKeeping(KeptDrawings& kept);
    void endKeeping();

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
    friend class KeptDrawings;
    struct View
    {
        void* target = nullptr;
        Transform worldToPixels;
        int width = 0;
        int height = 0;
        Size units;
    };

    struct Pending;
    struct Drawing;
    struct Recording;

    View screenView() const;
    /// What is drawn into now.
    View view() const;
    void apply(const View& view);
    /// Hands the batches to the graphics library.
    void submit();
    /// Sets every pixel of the target.
    void fill(Color4 color);
    /// Puts a drawing into the batches, its corners in the current target's pixels once `offset` is taken from them.
    void place(const Drawing& drawing, std::span<const SDL_Vertex> points, std::span<const int> indices,
               float offsetX = 0, float offsetY = 0);
    /// Compares what a subtree gave between beginKeeping and endKeeping with the frame before, and draws it unless
    /// it was `drawn` already.
    void drawKept(KeptDrawings::State& kept, bool drawn);
    /// Draws the recorded drawings, those that stayed the same from the picture, made again if need be.
    void drawFromPicture(KeptDrawings::State& kept, const std::vector<int>& stillFor, std::vector<bool>& pictured);
    /// Makes the picture of the recorded drawings that are marked.
    bool paint(KeptDrawings::State& kept, const std::vector<bool>& marked);

    void* m_native;
    int m_pixelWidth;
    int m_pixelHeight;
    std::vector<View> m_views;
    std::optional<float> m_threshold;
    std::unique_ptr<Pending> m_pending;
    /// The drawings of the subtree being kept, and how deep keeping is nested.
    std::unique_ptr<Recording> m_recording;
    KeptDrawings::State* m_keeping = nullptr;
    int m_keepingDepth = 0;
    /// How many targets were pushed when keeping began.
    std::size_t m_keptViews = 0;
    /// Something in the subtree being kept needed its drawings handed over: they were, and it is not kept this frame.
    bool m_spilled = false;
    std::size_t m_submissions = 0;
    double m_drawnPixels = 0;
};

}
