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

/// Boxes drawn so far, for asking whether a later drawing lies over any of them.
struct Boxes
{
    std::vector<Box> boxes;
    Box reach;

    bool meet(const Box& box) const
    {
        return reach.meets(box) && std::ranges::any_of(boxes, [&](const Box& drawn) { return drawn.meets(box); });
    }
    void add(const Box& box)
    {
        boxes.push_back(box);
        reach.add(box);
    }
    void clear()
    {
        boxes.clear();
        reach = {};
    }
};

// A drawing's box is taken this many pixels wider on every side, so that boxes that only touch count as meeting.
constexpr float BoxMargin = 1;

}

/// One drawing as it goes to the graphics library, in the target's pixels; its corners and their order lie in the
/// recording that holds it.
struct Renderer::Drawing
{
    /// The picture drawn, in a page or not, and its pixels' generation when it was drawn.
    const Texture* texture = nullptr;
    std::uint64_t generation = 0;
    SDL_Texture* native = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
    Box box;
    /// The pixels of the target that it covers.
    double pixels = 0;
};

/// A subtree's drawings in one frame, in their order.
struct Renderer::Recording
{
    std::vector<Drawing> drawings;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    /// The target that they were drawn into and its size.
    void* target = nullptr;
    int width = 0, height = 0;

    std::span<const SDL_Vertex> verticesOf(const Drawing& drawing) const
    {
        return std::span(vertices).subspan(drawing.firstVertex, drawing.vertexCount);
    }
    std::span<const int> indicesOf(const Drawing& drawing) const
    {
        return std::span(indices).subspan(drawing.firstIndex, drawing.indexCount);
    }
    void add(Drawing drawing, std::span<const SDL_Vertex> points, std::span<const int> order)
    {
        drawing.firstVertex = vertices.size();
        drawing.vertexCount = points.size();
        drawing.firstIndex = indices.size();
        vertices.insert(vertices.end(), points.begin(), points.end());
        if (order.empty())
            for (std::size_t i = 0; i < points.size(); ++i)
                indices.push_back(static_cast<int>(i));
        indices.insert(indices.end(), order.begin(), order.end());
        drawing.indexCount = indices.size() - drawing.firstIndex;
        drawings.push_back(drawing);
    }
    void clear()
    {
        drawings.clear();
        vertices.clear();
        indices.clear();
    }
    bool sameTarget(const Recording& other) const
    {
        return target == other.target && width == other.width && height == other.height;
    }
    /// The same texture of the same pixels, the same corners, colours and order, the same blending.
    bool same(const Drawing& mine, const Recording& other, const Drawing& theirs) const
    {
        const auto bytes = [](auto span) { return std::as_bytes(span); };
        const auto equal = [&](auto a, auto b) {
            return a.size() == b.size() && std::memcmp(bytes(a).data(), bytes(b).data(), bytes(a).size()) == 0;
        };
        return mine.texture == theirs.texture && mine.generation == theirs.generation && mine.native == theirs.native &&
               mine.mode == theirs.mode && equal(verticesOf(mine), other.verticesOf(theirs)) &&
               equal(indicesOf(mine), other.indicesOf(theirs));
    }
};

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
        Boxes drawn;
    };

    Batch& batchFor(SDL_Texture* texture, SDL_BlendMode mode, const Box& box)
    {
        for (std::size_t i = used; i-- > 0;)
        {
            Batch& batch = batches[i];
            if (batch.texture == texture && batch.mode == mode)
                return batch;
            if (batch.drawn.meet(box))
                break;
        }
        // Batches that were handed over keep their memory for the next frame.
        if (used == batches.size())
            batches.emplace_back();
        Batch& batch = batches[used++];
        batch.texture = texture;
        batch.mode = mode;
        batch.drawn.clear();
        return batch;
    }

    std::vector<Batch> batches;
    std::size_t used = 0;
    std::vector<SDL_Vertex> points;
};

struct KeptDrawings::State
{
    Renderer::Recording last;
    /// For each of the last drawings, the frames in a row that it had stayed the same, and whether the picture
    /// holds it.
    std::vector<int> stillFor;
    std::vector<bool> pictured;
    std::size_t picturedCount = 0;
    /// The picture, kept for making it again when what it holds changes, and the generation of its pixels when it
    /// was made, none while it holds nothing.
    Ref<Texture> picture;
    std::uint64_t pictureGeneration = 0;
    Box pictureBox;
    /// A copy of the picture, drawn in its place where the graphics library could copy it, and the generation of its
    /// pixels when it was copied, none while it is not a copy of the picture as it is.
    Ref<Texture> copy;
    std::uint64_t copyGeneration = 0;

    bool holds() const { return picture && pictureGeneration != 0 && picture->generation() == pictureGeneration; }
    bool copied() const { return copy && copyGeneration != 0 && copy->generation() == copyGeneration; }
    const Texture& drawn() const { return copied() ? *copy : *picture; }
};

KeptDrawings::KeptDrawings() : m_state(std::make_unique<State>()) {}

KeptDrawings::~KeptDrawings() = default;

std::size_t KeptDrawings::pictured() const
{
    return m_state->picturedCount;
}

Renderer::Renderer(void* native, int pixelWidth, int pixelHeight)
    : m_native(native), m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_pending(std::make_unique<Pending>()),
      m_recording(std::make_unique<Recording>())
{
}

Renderer::~Renderer() = default;

void Renderer::setPixelSize(int width, int height)
{
    m_pixelWidth = width;
    m_pixelHeight = height;
}

Renderer::View Renderer::view() const
{
    return m_views.empty() ? screenView() : m_views.back();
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
    fill(color);
}

void Renderer::fill(Color4 color)
{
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
    const Transform toPixels = view().worldToPixels * world;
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
    Drawing drawing{.texture = texture,
                    .generation = texture ? texture->generation() : 0,
                    .native = native,
                    .mode = blendMode(blend, premultiplied),
                    .box = {box.left - BoxMargin, box.top - BoxMargin, box.right + BoxMargin, box.bottom + BoxMargin},
                    .pixels = pixelsOnTarget(points, indices, box, target)};
    // What lies wholly off the target would change no pixel.
    if (!drawing.box.meets(target))
        return;
    // Once the kept drawings were handed over, the rest of the subtree's are drawn as they come, and still recorded for
    // comparing with the next frame's; what it draws into other targets is not its own.
    if (m_keeping && m_views.size() == m_keptViews)
    {
        m_recording->add(drawing, points, indices);
        if (!m_spilled)
            return;
    }
    place(drawing, points, indices);
}

void Renderer::place(const Drawing& drawing, std::span<const SDL_Vertex> points, std::span<const int> indices,
                     float offsetX, float offsetY)
{
    m_drawnPixels += drawing.pixels;
    const Box box{drawing.box.left - offsetX, drawing.box.top - offsetY, drawing.box.right - offsetX,
                  drawing.box.bottom - offsetY};
    Pending::Batch& batch = m_pending->batchFor(drawing.native, drawing.mode, box);
    const auto base = static_cast<int>(batch.vertices.size());
    for (SDL_Vertex v : points)
    {
        v.position.x -= offsetX;
        v.position.y -= offsetY;
        batch.vertices.push_back(v);
    }
    if (indices.empty())
        for (std::size_t i = 0; i < points.size(); ++i)
            batch.indices.push_back(base + static_cast<int>(i));
    for (const int index : indices)
        batch.indices.push_back(base + index);
    batch.drawn.add(box);
}

void Renderer::beginKeeping(KeptDrawings& kept)
{
    if (m_keepingDepth++ > 0)
        return;
    m_keeping = kept.m_state.get();
    m_spilled = false;
    m_keptViews = m_views.size();
    Recording& recording = *m_recording;
    recording.clear();
    const View now = view();
    recording.target = now.target;
    recording.width = now.width;
    recording.height = now.height;
}

void Renderer::endKeeping()
{
    if (m_keepingDepth == 0 || --m_keepingDepth > 0)
        return;
    KeptDrawings::State& kept = *std::exchange(m_keeping, nullptr);
    drawKept(kept, std::exchange(m_spilled, false));
}

namespace
{

/// Blendings that give the same pixels drawn into a transparent picture and that picture then drawn over what lies
/// under it, as drawn there directly: over, and adding light to colours that are not multiplied by alpha.
bool keepsInAPicture(SDL_BlendMode mode)
{
    return mode == blendMode(Blend::Normal, false) || mode == blendMode(Blend::Normal, true) ||
           mode == blendMode(Blend::Additive, false);
}

// A drawing that came into the picture only after this many frames in a row the same makes it again.
constexpr int SettledFrames = 8;

}

void Renderer::drawKept(KeptDrawings::State& kept, bool drawn)
{
    const Recording& now = *m_recording;
    const std::size_t count = now.drawings.size(), before = kept.last.drawings.size();
    // Which of the last frame's drawings each is, where it is the same: all in place when there are as many, otherwise
    // those before and after the drawings that came or went.
    std::vector<int> from(count, -1);
    if (now.sameTarget(kept.last))
    {
        const auto same = [&](std::size_t i, std::size_t j) {
            return now.same(now.drawings[i], kept.last, kept.last.drawings[j]);
        };
        if (count == before)
            for (std::size_t i = 0; i < count; ++i)
                from[i] = same(i, i) ? static_cast<int>(i) : -1;
        else
        {
            std::size_t head = 0, tail = 0;
            for (; head < std::min(count, before) && same(head, head); ++head)
                from[head] = static_cast<int>(head);
            for (; tail < std::min(count, before) - head && same(count - 1 - tail, before - 1 - tail); ++tail)
                from[count - 1 - tail] = static_cast<int>(before - 1 - tail);
        }
    }
    std::vector<int> stillFor(count, 0);
    std::vector<bool> pictured(count, false);
    for (std::size_t i = 0; i < count; ++i)
        if (from[i] >= 0)
        {
            stillFor[i] = std::min(kept.stillFor[std::size_t(from[i])] + 1, SettledFrames);
            pictured[i] = kept.pictured[std::size_t(from[i])];
        }
    // The picture holds drawings of the last frame that are gone or changed, or its pixels were lost with the context.
    if (static_cast<std::size_t>(std::ranges::count(pictured, true)) != kept.picturedCount || !kept.holds())
    {
        kept.pictureGeneration = 0;
        pictured.assign(count, false);
    }

    if (!drawn)
        drawFromPicture(kept, stillFor, pictured);

    kept.picturedCount = static_cast<std::size_t>(std::ranges::count(pictured, true));
    kept.stillFor = std::move(stillFor);
    kept.pictured = std::move(pictured);
    std::swap(kept.last, *m_recording);
}

void Renderer::drawFromPicture(KeptDrawings::State& kept, const std::vector<int>& stillFor, std::vector<bool>& pictured)
{
    const Recording& now = *m_recording;
    const std::size_t count = now.drawings.size();
    // Those of the marked drawings that may come from a picture: all but any that lies over one drawn directly
    // before it, which would then lie under it.
    const auto fitting = [&](const auto& marked) {
        std::vector<bool> fits(count, false);
        Boxes direct;
        for (std::size_t i = 0; i < count; ++i)
        {
            fits[i] = marked(i) && !direct.meet(now.drawings[i].box);
            if (!fits[i])
                direct.add(now.drawings[i].box);
        }
        return fits;
    };
    const auto stillSince = [&](int frames) {
        return fitting([&](std::size_t i) { return stillFor[i] >= frames && keepsInAPicture(now.drawings[i].mode); });
    };
    bool usable = kept.holds() && fitting([&](std::size_t i) { return pictured[i]; }) == pictured;
    // Drawings that have settled since the picture was made go into it too, once those under them have settled as
    // well: what changes every few frames would otherwise have the picture made again each time.
    if (usable)
    {
        const std::vector<bool> settled = stillSince(SettledFrames);
        for (std::size_t i = 0; usable && i < count; ++i)
            usable = pictured[i] || !settled[i];
    }
    if (!usable)
    {
        pictured = stillSince(1);
        if (!paint(kept, pictured))
            pictured.assign(count, false);
    }

    if (std::ranges::find(pictured, true) != pictured.end())
    {
        // The graphics library draws a texture that it never drew into much more cheaply than its own target, in
        // every frame. The copy waits for a frame after the making, when the picture's pixels are drawn already and
        // no thread of the library has to be waited for.
        if (usable && !kept.copied())
        {
            kept.copy = Texture::copyOf(*kept.picture, std::move(kept.copy));
            kept.copyGeneration = kept.copy ? kept.copy->generation() : 0;
        }
        const Box& b = kept.pictureBox;
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex corners[] = {{{b.left, b.top}, white, {0, 0}},
                                      {{b.right, b.top}, white, {1, 0}},
                                      {{b.right, b.bottom}, white, {1, 1}},
                                      {{b.left, b.bottom}, white, {0, 1}}};
        static constexpr int order[] = {0, 1, 2, 0, 2, 3};
        const Drawing picture{.texture = &kept.drawn(),
                              .native = static_cast<SDL_Texture*>(kept.drawn().native()),
                              .mode = blendMode(Blend::Normal, true),
                              .box = {b.left - BoxMargin, b.top - BoxMargin, b.right + BoxMargin, b.bottom + BoxMargin},
                              .pixels = (double(b.right) - b.left) * (double(b.bottom) - b.top)};
        place(picture, corners, order);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!pictured[i])
            place(now.drawings[i], now.verticesOf(now.drawings[i]), now.indicesOf(now.drawings[i]));
}

bool Renderer::paint(KeptDrawings::State& kept, const std::vector<bool>& marked)
{
    kept.pictureGeneration = 0;
    const Recording& now = *m_recording;
    Box box;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            box.add(now.drawings[i].box);
    // Whole pixels of the target, so that the picture's pixels fall on its own one for one.
    box = {std::max(0.0f, std::floor(box.left)), std::max(0.0f, std::floor(box.top)),
           std::min(float(now.width), std::ceil(box.right)), std::min(float(now.height), std::ceil(box.bottom))};
    if (box.right <= box.left || box.bottom <= box.top)
        return false;
    const int width = static_cast<int>(box.right - box.left), height = static_cast<int>(box.bottom - box.top);
    // The picture is drawn at its own pixels, one for one, where filtering would only slow the rasteriser down.
    if (!kept.picture || kept.picture->pixelWidth() != width || kept.picture->pixelHeight() != height)
        kept.picture = Texture::target(width, height, Filtering::Nearest);
    if (!kept.picture)
        return false;
    pushTarget(*kept.picture, {float(width), float(height)});
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i])
            place(now.drawings[i], now.verticesOf(now.drawings[i]), now.indicesOf(now.drawings[i]), box.left, box.top);
    popTarget();
    kept.pictureGeneration = kept.picture->generation();
    kept.copyGeneration = 0;
    kept.pictureBox = box;
    return true;
}

bool Renderer::shows(const Transform& world, const Rect& where) const
{
    const Transform toPixels = view().worldToPixels * world;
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
    // What the kept subtree drew so far goes first, and the rest of it follows as usual.
    if (m_keeping && !std::exchange(m_spilled, true))
        for (const Drawing& drawing : m_recording->drawings)
            place(drawing, m_recording->verticesOf(drawing), m_recording->indicesOf(drawing));
    submit();
}

void Renderer::submit()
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
    // A kept subtree's drawings wait for its end, unless one of them reads this target, whose pixels are to change.
    if (m_keeping && std::ranges::any_of(m_recording->drawings,
                                         [&](const Drawing& drawing) { return drawing.native == target.native(); }))
        flush();
    submit();
    target.renew();
    const float sx = static_cast<float>(target.pixelWidth()) / units.width;
    const float sy = static_cast<float>(target.pixelHeight()) / units.height;
    m_views.push_back({target.native(),
                       {sx, 0, 0, -sy, 0, static_cast<float>(target.pixelHeight())},
                       target.pixelWidth(),
                       target.pixelHeight(),
                       units});
    apply(m_views.back());
    if (clearTo)
        fill(*clearTo);
}

void Renderer::popTarget()
{
    if (m_views.empty())
        return;
    submit();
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
