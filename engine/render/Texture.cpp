#include "stage/Texture.h"

#include "stage/Files.h"
#include "stage/Log.h"

#include "render/PictureFile.h"
#include "render/ShelfPacker.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

namespace stage
{
namespace
{

/// The size of the pages of one format, and of the largest piece that goes in one.
struct PageShape
{
    int width, height;
    int widest, tallest;
};

// A page takes all of its memory when it is made and keeps it while any of its pictures is used, so pages are small:
// icons and the like share pages of their size, texts wide and low ones. A larger piece keeps a texture of its own.
constexpr PageShape PicturePage{512, 256, 128, 128};
constexpr PageShape TextPage{1024, 128, 512, 64};
// Pixels around each shared picture that repeat its edge, so that filtering at its edge reads its own pixels, as it
// would at the edge of a texture of its own, and never a neighbour's.
constexpr int Gutter = 1;

SDL_Texture* handle(void* native)
{
    return static_cast<SDL_Texture*>(native);
}

Uint32 sdlFormat(PixelFormat format)
{
    return format == PixelFormat::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
}

SDL_Texture* make(int width, int height, Uint32 format, int access, Filtering filtering = Filtering::Linear)
{
    auto* renderer = static_cast<SDL_Renderer*>(nativeRenderer());
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, format, access, width, height) : nullptr;
    if (texture)
        SDL_SetTextureScaleMode(texture, filtering == Filtering::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

/// The graphics library's own calls for copying between its textures, where SDL draws through it.
struct CardCopy
{
    PFNGLCOPYIMAGESUBDATAPROC copyImage = nullptr;
    void(APIENTRY* getInteger)(GLenum, GLint*) = nullptr;
    GLenum(APIENTRY* error)() = nullptr;
    /// A copy failed once: the library cannot do it, and is not asked again.
    bool failed = false;

    bool usable() const { return copyImage && getInteger && error && !failed; }

    /// Looked up once, as the window and its renderer stay until the process ends.
    static CardCopy& of(SDL_Renderer* renderer)
    {
        static CardCopy calls = [renderer] {
            CardCopy found;
            SDL_RendererInfo info{};
            const std::string_view name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "";
            if (name != "opengl" && name != "opengles2")
                return found;
            const auto call = [](const char* name) { return SDL_GL_GetProcAddress(name); };
            found.copyImage = reinterpret_cast<PFNGLCOPYIMAGESUBDATAPROC>(call("glCopyImageSubData"));
            found.getInteger = reinterpret_cast<decltype(found.getInteger)>(call("glGetIntegerv"));
            found.error = reinterpret_cast<decltype(found.error)>(call("glGetError"));
            return found;
        }();
        return calls;
    }

    /// The library's name of a texture, bound for a moment through SDL, which keeps it; 0 where SDL keeps it in a
    /// larger texture or one of another kind, which a copy of its whole size would not match.
    GLuint nameOf(SDL_Texture* texture) const
    {
        float width = 0, height = 0;
        if (SDL_GL_BindTexture(texture, &width, &height) != 0)
            return 0;
        GLint name = 0;
        getInteger(GL_TEXTURE_BINDING_2D, &name);
        SDL_GL_UnbindTexture(texture);
        return width == 1 && height == 1 && name > 0 ? static_cast<GLuint>(name) : 0;
    }

    /// Copies the whole of one texture of that size into another.
    bool copy(SDL_Texture* from, SDL_Texture* to, int width, int height)
    {
        const GLuint source = nameOf(from), destination = nameOf(to);
        if (!source || !destination)
            return false;
        // Errors that SDL left unread are not this copy's.
        for (int stale = 0; stale < 8; ++stale)
            if (error() == GL_NO_ERROR)
                break;
        copyImage(source, GL_TEXTURE_2D, 0, 0, 0, 0, destination, GL_TEXTURE_2D, 0, 0, 0, 0, width, height, 1);
        if (const GLenum fault = error(); fault != GL_NO_ERROR)
        {
            failed = true;
            log("Texture::copyOf the graphics library cannot copy textures (error 0x%x)", static_cast<unsigned>(fault));
            return false;
        }
        return true;
    }
};

std::vector<std::uint8_t> packed(std::span<const std::uint8_t> pixels, int width, int height, int stride)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(rows.data() + static_cast<std::ptrdiff_t>(row) * width * 4,
                    pixels.data() + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    return rows;
}

/// The pixels inside a frame of the gutter's width that repeats their edges.
std::vector<std::uint8_t> framed(const std::uint8_t* pixels, int width, int height, int stride)
{
    const int outer = width + 2 * Gutter;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(outer) * 4 * static_cast<std::size_t>(height + 2 * Gutter));
    for (int row = 0; row < height + 2 * Gutter; ++row)
    {
        const std::uint8_t* from =
            pixels + static_cast<std::ptrdiff_t>(std::clamp(row - Gutter, 0, height - 1)) * stride;
        std::uint8_t* to = rows.data() + static_cast<std::ptrdiff_t>(row) * outer * 4;
        for (int column = 0; column < Gutter; ++column)
        {
            std::memcpy(to + column * 4, from, 4);
            std::memcpy(to + (Gutter + width + column) * 4, from + (width - 1) * 4, 4);
        }
        std::memcpy(to + Gutter * 4, from, static_cast<std::size_t>(width) * 4);
    }
    return rows;
}

std::set<Texture*>& live()
{
    static auto* textures = new std::set<Texture*>;
    return *textures;
}

/// A texture that small pictures of one format share, and the room left in it.
struct Page
{
    Ref<Texture> texture;
    PixelFormat format;
    ShelfPacker room;
};

std::vector<Page>& pages()
{
    static auto* all = new std::vector<Page>;
    return *all;
}

const PageShape& shapeOf(PixelFormat format)
{
    return format == PixelFormat::Rgba ? PicturePage : TextPage;
}

}

Texture::Texture()
{
    live().insert(this);
    renew();
}

void Texture::renew()
{
    static std::uint64_t last = 0;
    m_generation = ++last;
}

std::size_t Texture::count()
{
    return live().size() - pages().size();
}

std::size_t Texture::pageCount()
{
    return pages().size();
}

std::size_t Texture::pixelBytes()
{
    std::size_t bytes = 0;
    // A shared picture's pixels are its page's.
    for (const Texture* texture : live())
        if (!texture->shared())
            bytes += static_cast<std::size_t>(texture->m_width) * static_cast<std::size_t>(texture->m_height) * 4;
    return bytes;
}

std::vector<Ref<Texture>> Texture::all()
{
    return {live().begin(), live().end()};
}

Texture::~Texture()
{
    live().erase(this);
    if (m_page)
        leaveRoom();
    else if (m_native)
    {
        flushDrawing();
        SDL_DestroyTexture(handle(m_native));
    }
}

void Texture::leaveRoom()
{
    // Drawings gathered earlier in the frame may read the place that the next picture takes.
    flushDrawing();
    const Ref<Texture> sheet = std::exchange(m_page, nullptr);
    auto page = std::ranges::find_if(pages(), [&](const Page& p) { return p.texture == sheet; });
    if (page == pages().end())
        return;
    page->room.give({m_x - Gutter, m_y - Gutter}, m_width + 2 * Gutter, m_height + 2 * Gutter);
    if (page->room.empty())
        pages().erase(page);
}

Rect Texture::area() const
{
    if (!m_page)
        return {{0, 0}, {1, 1}};
    const auto w = static_cast<float>(m_page->m_width), h = static_cast<float>(m_page->m_height);
    return {{static_cast<float>(m_x) / w, static_cast<float>(m_y) / h},
            {static_cast<float>(m_width) / w, static_cast<float>(m_height) / h}};
}

Ref<Texture> Texture::inPage(int width, int height, PixelFormat format)
{
    Ref<Texture> texture = new Texture;
    texture->m_width = width;
    texture->m_height = height;
    return texture->takeRoom(format) ? texture : nullptr;
}

bool Texture::takeRoom(PixelFormat format)
{
    const PageShape& shape = shapeOf(format);
    const int outerWidth = m_width + 2 * Gutter, outerHeight = m_height + 2 * Gutter;
    if (outerWidth > shape.widest || outerHeight > shape.tallest)
        return false;
    Page* page = nullptr;
    std::optional<ShelfPacker::Spot> spot;
    for (Page& each : pages())
        if (each.format == format && (spot = each.room.take(outerWidth, outerHeight)))
        {
            page = &each;
            break;
        }
    if (!page)
    {
        Ref<Texture> sheet = new Texture;
        sheet->m_width = shape.width;
        sheet->m_height = shape.height;
        sheet->m_format = format;
        sheet->m_premultiplied = format == PixelFormat::BgraPremultiplied;
        sheet->restore();
        if (!sheet->m_native)
            return false;
        page = &pages().emplace_back(sheet, format, ShelfPacker(sheet->m_width, sheet->m_height));
        spot = page->room.take(outerWidth, outerHeight);
    }
    m_page = page->texture;
    m_x = spot->x + Gutter;
    m_y = spot->y + Gutter;
    m_fresh = true;
    m_format = format;
    m_premultiplied = page->texture->m_premultiplied;
    return true;
}

namespace
{

bool holds(int width, int height, std::span<const std::uint8_t> pixels, int stride)
{
    return width > 0 && height > 0 && stride >= width * 4 &&
           pixels.size() >= static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) +
                                static_cast<std::size_t>(width) * 4;
}

}

void Texture::resize(int width, int height)
{
    if (m_page)
        leaveRoom();
    m_width = width;
    m_height = height;
    takeRoom(PixelFormat::Rgba);
}

Ref<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride,
                                 PixelFormat format)
{
    return fromKept(width, height, nullptr, pixels, stride, format);
}

Ref<Texture> Texture::fromKept(int width, int height, std::shared_ptr<const void> owner,
                               std::span<const std::uint8_t> pixels, int stride, PixelFormat format)
{
    if (!holds(width, height, pixels, stride))
        return nullptr;
    Ref<Texture> texture = inPage(width, height, format);
    if (!texture)
    {
        texture = new Texture;
        texture->m_width = width;
        texture->m_height = height;
    }
    if (!owner)
    {
        texture->update(pixels, stride, format);
        return texture->native() ? texture : nullptr;
    }
    texture->m_owner = std::move(owner);
    texture->m_kept = pixels;
    texture->m_keptStride = stride;
    texture->m_format = format;
    texture->m_premultiplied = format == PixelFormat::BgraPremultiplied;
    if (texture->native())
        texture->upload(pixels.data(), stride);
    else
        texture->restore();
    return texture->native() ? texture : nullptr;
}

Ref<Texture> Texture::fromFile(std::string path, std::string file, const Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * 4 * static_cast<std::size_t>(image.height))
        return nullptr;
    Ref<Texture> texture = inPage(image.width, image.height, PixelFormat::Rgba);
    if (!texture)
    {
        texture = new Texture;
        texture->m_width = image.width;
        texture->m_height = image.height;
        texture->m_native = make(image.width, image.height, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC);
        if (!texture->m_native)
            return nullptr;
        texture->m_fresh = true;
    }
    texture->m_path = std::move(path);
    texture->m_file = std::move(file);
    // Straight from the decoded pixels: a large picture is copied once, to the card.
    texture->upload(image.pixels.data(), image.width * 4);
    return texture;
}

Ref<Texture> Texture::target(int width, int height, Filtering filtering)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Ref<Texture> texture = new Texture;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_target = true;
    texture->m_filtering = filtering;
    texture->m_premultiplied = true;
    texture->restore();
    return texture->m_native ? texture : nullptr;
}

Ref<Texture> Texture::copyOf(const Texture& target, Ref<Texture> into)
{
    auto* renderer = static_cast<SDL_Renderer*>(nativeRenderer());
    if (!renderer || !target.m_target || !target.m_native || !CardCopy::of(renderer).usable())
        return nullptr;
    if (!into || into->m_width != target.m_width || into->m_height != target.m_height || !into->m_native)
    {
        into = new Texture;
        into->m_width = target.m_width;
        into->m_height = target.m_height;
        into->m_filtering = target.m_filtering;
        into->m_premultiplied = true;
        into->remake();
        if (!into->m_native)
            return nullptr;
    }
    // Drawings gathered earlier in the frame may read the copy's pixels, and SDL may still hold back the drawings into
    // the target.
    flushDrawing();
    SDL_RenderFlush(renderer);
    if (!CardCopy::of(renderer).copy(handle(target.m_native), handle(into->m_native), target.m_width, target.m_height))
        return nullptr;
    into->renew();
    return into;
}

void Texture::update(std::span<const std::uint8_t> pixels, int stride, PixelFormat format)
{
    // A page holds pixels of one format.
    if (m_page && format != m_format)
        return log("Texture::update a shared picture keeps its format");
    m_pixels = packed(pixels, m_width, m_height, stride);
    m_owner = nullptr;
    m_kept = {};
    m_format = format;
    m_premultiplied = format == PixelFormat::BgraPremultiplied;
    if (!native())
        return restore();
    upload(m_pixels.data(), m_width * 4);
}

void Texture::upload(const std::uint8_t* pixels, int stride)
{
    // Drawings gathered earlier in the frame may read these pixels, unless the place is new: a text drawn for the
    // first time then leaves the frame's batches whole.
    if (!std::exchange(m_fresh, false))
        flushDrawing();
    renew();
    if (!m_page)
    {
        SDL_UpdateTexture(handle(m_native), nullptr, pixels, stride);
        return;
    }
    const SDL_Rect place{m_x - Gutter, m_y - Gutter, m_width + 2 * Gutter, m_height + 2 * Gutter};
    const auto rows = framed(pixels, m_width, m_height, stride);
    SDL_UpdateTexture(handle(m_page->m_native), &place, rows.data(), place.w * 4);
}

void Texture::restore()
{
    if (!m_path.empty() && m_pixels.empty() && !m_target)
    {
        const auto bytes = files::read(m_file);
        auto image = bytes ? decodePicture(*bytes) : std::nullopt;
        if (!image)
            return log("Texture::restore cannot read %s", m_file);
        return restore(std::move(*image));
    }
    remake();
}

void Texture::restore(Image decoded)
{
    m_pixels = std::move(decoded.pixels);
    m_format = PixelFormat::Rgba;
    if (decoded.width != m_width || decoded.height != m_height)
        resize(decoded.width, decoded.height);
    remake();
}

void Texture::remake()
{
    renew();
    if (m_native)
        SDL_DestroyTexture(handle(std::exchange(m_native, nullptr)));
    if (m_target)
    {
        m_native = make(m_width, m_height, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, m_filtering);
        return;
    }
    if (!m_page)
    {
        m_native = make(m_width, m_height, sdlFormat(m_format), SDL_TEXTUREACCESS_STATIC, m_filtering);
        m_fresh = true;
    }
    // A page is made empty; its pictures fill it.
    if (native() && m_owner)
        upload(m_kept.data(), m_keptStride);
    else if (native() && !m_pixels.empty())
        upload(m_pixels.data(), m_width * 4);
    // A file can be read again; its pixels need not stay in memory.
    if (!m_path.empty())
        std::vector<std::uint8_t>().swap(m_pixels);
}

}
