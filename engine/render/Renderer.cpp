#include "stage/Renderer.h"

#include "stage/Director.h"
#include "stage/Log.h"
#include "stage/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace stage
{
namespace
{

SDL_Renderer* sdl(void* native)
{
    return static_cast<SDL_Renderer*>(native);
}

SDL_BlendMode custom(SDL_BlendFactor source, SDL_BlendFactor destination)
{
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode blendMode(Blend blend, bool premultiplied)
{
    switch (blend)
    {
    case Blend::Normal:
        return premultiplied ? custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA) : SDL_BLENDMODE_BLEND;
    case Blend::Additive:
        return premultiplied
                   ? custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE)
                   : SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    case Blend::Erase: return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case Blend::Keep: return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    }
    return SDL_BLENDMODE_BLEND;
}

std::uint8_t times(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

/// The pixels of the target that a drawing may touch.
struct Box
{
    float left = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest(), bottom = std::numeric_limits<float>::lowest();

    void add(float x, float y)
    {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    void add(const Box& other)
    {
        add(other.left, other.top);
        add(other.right, other.bottom);
    }
    bool meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Box whole(int width, int height)
{
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

/// The pixels that triangles cover, taken as spread evenly over their box for the part of it on the target.
double pixelsOnTarget(std::span<const SDL_Vertex> points, std::span<const int> indices, const Box& box,
                      const Box& target)
{
    const auto corner = [&](std::size_t i) { return points[indices.empty() ? i : std::size_t(indices[i])].position; };
    double area = 0;
    for (std::size_t i = 0; i + 2 < (indices.empty() ? points.size() : indices.size()); i += 3)
    {
        const SDL_FPoint a = corner(i), b = corner(i + 1), c = corner(i + 2);
        area += std::abs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y)) / 2;
    }
    const double width = double(box.right) - box.left, height = double(box.bottom) - box.top;
    if (area == 0 || width <= 0 || height <= 0)
        return 0;
    const double inside = std::max(0.0, double(std::min(box.right, target.right)) - std::max(box.left, target.left)) *
                          std::max(0.0, double(std::min(box.bottom, target.bottom)) - std::max(box.top, target.top));
    return area * inside / (width * height);
}

// A drawing's box is taken this many pixels wider on every side, so that boxes that only touch count as meeting.
constexpr float BoxMargin = 1;

}

/// Drawings not yet handed to the graphics library, in batches of one texture and blend mode each. A drawing joins
/// the latest batch of its kind when it touches nothing drawn after that batch, since drawings that share no pixel
/// give the same pixels in either order.
struct Renderer::Pending
{
    struct Batch
    {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Box> boxes;
        Box reach;
    };

    Batch& batchFor(SDL_Texture* texture, SDL_BlendMode mode, const Box& box)
    {
        for (std::size_t i = used; i-- > 0;)
        {
            Batch& batch = batches[i];
            if (batch.texture == texture && batch.mode == mode)
                return batch;
            if (batch.reach.meets(box) &&
                std::ranges::any_of(batch.boxes, [&](const Box& drawn) { return drawn.meets(box); }))
                break;
        }
        // Batches that were handed over keep their memory for the next frame.
        if (used == batches.size())
            batches.emplace_back();
        Batch& batch = batches[used++];
        batch.texture = texture;
        batch.mode = mode;
        batch.reach = {};
        return batch;
    }

    std::vector<Batch> batches;
    std::size_t used = 0;
    std::vector<SDL_Vertex> points;
};

Renderer::Renderer(void* native, int pixelWidth, int pixelHeight)
    : m_native(native), m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_pending(std::make_unique<Pending>())
{
}

Renderer::~Renderer() = default;

void Renderer::setPixelSize(int width, int height)
{
    m_pixelWidth = width;
    m_pixelHeight = height;
}

Renderer::View Renderer::screenView() const
{
    const Size design = Director::instance().windowSize();
    const float sx = static_cast<float>(m_pixelWidth) / design.width;
    const float sy = static_cast<float>(m_pixelHeight) / design.height;
    return {nullptr, {sx, 0, 0, -sy, 0, static_cast<float>(m_pixelHeight)}, m_pixelWidth, m_pixelHeight, design};
}

void Renderer::clear(Color4 color)
{
    flush();
    SDL_SetRenderDrawColor(sdl(m_native), color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl(m_native));
}

void Renderer::drawTriangles(const Texture* texture, const Transform& world, std::span<const Vertex> vertices,
                             std::span<const int> indices, Blend blend)
{
    if (vertices.empty())
        return;
    if (m_threshold && texture && !texture->path().empty())
        if (const Ref<Texture> cut = TextureCache::instance().thresholded(texture->path(), *m_threshold))
            return drawTriangles(cut, world, vertices, indices, blend);
    // Batched with others, a stray index or a partial triangle would take another drawing's corners.
    const auto count = static_cast<int>(vertices.size());
    if ((indices.empty() ? vertices.size() : indices.size()) % 3 != 0 ||
        std::ranges::any_of(indices, [&](int index) { return index < 0 || index >= count; }))
        return log("Renderer::drawTriangles %d corners do not make triangles", count);
    SDL_Texture* native = texture ? static_cast<SDL_Texture*>(texture->native()) : nullptr;
    if (texture && !native)
        return;
    const Transform toPixels = (m_views.empty() ? screenView() : m_views.back()).worldToPixels * world;
    const bool premultiplied = texture && texture->premultiplied();
    const Rect area = texture ? texture->area() : Rect{{0, 0}, {1, 1}};
    auto& points = m_pending->points;
    points.clear();
    Box box;
    for (const Vertex& v : vertices)
    {
        const Vec2 p = toPixels.apply(v.position);
        box.add(p.x, p.y);
        Color4 c = v.color;
        if (premultiplied)
            c = {times(c.r, c.a), times(c.g, c.a), times(c.b, c.a), c.a};
        const Vec2 uv{area.minX() + v.uv.x * area.size.width, area.minY() + v.uv.y * area.size.height};
        points.push_back({{p.x, p.y}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}});
    }
    const Box target = whole(targetPixelWidth(), targetPixelHeight());
    m_drawnPixels += pixelsOnTarget(points, indices, box, target);
    box = {box.left - BoxMargin, box.top - BoxMargin, box.right + BoxMargin, box.bottom + BoxMargin};
    // What lies wholly off the target would change no pixel.
    if (!box.meets(target))
        return;

    Pending::Batch& batch = m_pending->batchFor(native, blendMode(blend, premultiplied), box);
    const auto base = static_cast<int>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), points.begin(), points.end());
    if (indices.empty())
        for (int i = 0; i < count; ++i)
            batch.indices.push_back(base + i);
    for (const int index : indices)
        batch.indices.push_back(base + index);
    batch.boxes.push_back(box);
    batch.reach.add(box);
}

bool Renderer::shows(const Transform& world, const Rect& where) const
{
    const Transform toPixels = (m_views.empty() ? screenView() : m_views.back()).worldToPixels * world;
    Box box;
    for (const Vec2 corner : {Vec2{where.minX(), where.minY()}, Vec2{where.maxX(), where.minY()},
                              Vec2{where.minX(), where.maxY()}, Vec2{where.maxX(), where.maxY()}})
    {
        const Vec2 p = toPixels.apply(corner);
        box.add(p.x, p.y);
    }
    return box.meets(whole(targetPixelWidth(), targetPixelHeight()));
}

void Renderer::flush()
{
    Pending& pending = *m_pending;
    for (std::size_t i = 0; i < pending.used; ++i)
    {
        Pending::Batch& batch = pending.batches[i];
        if (batch.texture)
            SDL_SetTextureBlendMode(batch.texture, batch.mode);
        else
            SDL_SetRenderDrawBlendMode(sdl(m_native), batch.mode);
        if (SDL_RenderGeometry(sdl(m_native), batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size())) != 0)
            log("Renderer::flush %s", SDL_GetError());
        ++m_submissions;
        batch.vertices.clear();
        batch.indices.clear();
        batch.boxes.clear();
    }
    pending.used = 0;
}

void Renderer::drawQuad(const Texture* texture, const Transform& world, const Rect& where, const Rect& uv, Color4 tint,
                        Blend blend)
{
    // uv runs from the top left; the node's space from the bottom left.
    const Vertex corners[] = {
        {{where.minX(), where.maxY()}, tint, {uv.minX(), uv.minY()}},
        {{where.maxX(), where.maxY()}, tint, {uv.maxX(), uv.minY()}},
        {{where.maxX(), where.minY()}, tint, {uv.maxX(), uv.maxY()}},
        {{where.minX(), where.minY()}, tint, {uv.minX(), uv.maxY()}},
    };
    static constexpr int order[] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, world, corners, order, blend);
}

void Renderer::fillRect(const Transform& world, const Rect& where, Color4 color)
{
    drawQuad(nullptr, world, where, {}, color);
}

void Renderer::pushTarget(Texture& target, Size units, std::optional<Color4> clearTo)
{
    flush();
    const float sx = static_cast<float>(target.pixelWidth()) / units.width;
    const float sy = static_cast<float>(target.pixelHeight()) / units.height;
    m_views.push_back({target.native(),
                       {sx, 0, 0, -sy, 0, static_cast<float>(target.pixelHeight())},
                       target.pixelWidth(),
                       target.pixelHeight(),
                       units});
    apply(m_views.back());
    if (clearTo)
        clear(*clearTo);
}

void Renderer::popTarget()
{
    if (m_views.empty())
        return;
    flush();
    m_views.pop_back();
    apply(m_views.empty() ? screenView() : m_views.back());
}

void Renderer::apply(const View& view)
{
    SDL_SetRenderTarget(sdl(m_native), static_cast<SDL_Texture*>(view.target));
}

int Renderer::targetPixelWidth() const
{
    return m_views.empty() ? m_pixelWidth : m_views.back().width;
}

int Renderer::targetPixelHeight() const
{
    return m_views.empty() ? m_pixelHeight : m_views.back().height;
}

Size Renderer::targetUnits() const
{
    return m_views.empty() ? Director::instance().windowSize() : m_views.back().units;
}

void Renderer::finish()
{
    flush();
    // Reading a pixel back waits for every drawing before it.
    std::uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl(m_native), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

Image Renderer::readPixels()
{
    flush();
    const int width = targetPixelWidth(), height = targetPixelHeight();
    const bool target = !m_views.empty();
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4))};
    SDL_RenderReadPixels(sdl(m_native), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4);
    // What is drawn into a target has its colours multiplied by alpha; an image has them plain.
    for (std::size_t i = 0; target && i < image.pixels.size(); i += 4)
        if (const int a = image.pixels[i + 3]; a > 0 && a < 255)
            for (std::size_t c = 0; c < 3; ++c)
                image.pixels[i + c] = static_cast<std::uint8_t>(std::min(255, image.pixels[i + c] * 255 / a));
    return image;
}

}
