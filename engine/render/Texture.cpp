#include "stage/Texture.h"

#include "stage/Files.h"
#include "stage/Log.h"

#include "render/PictureFile.h"

#include <SDL.h>

#include <cstring>
#include <set>

namespace stage
{
namespace
{

SDL_Texture* handle(void* native)
{
    return static_cast<SDL_Texture*>(native);
}

Uint32 sdlFormat(PixelFormat format)
{
    return format == PixelFormat::Rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_BGRA32;
}

SDL_Texture* make(int width, int height, Uint32 format, int access)
{
    auto* renderer = static_cast<SDL_Renderer*>(nativeRenderer());
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, format, access, width, height) : nullptr;
    if (texture)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

std::vector<std::uint8_t> packed(std::span<const std::uint8_t> pixels, int width, int height, int stride)
{
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(rows.data() + static_cast<std::ptrdiff_t>(row) * width * 4,
                    pixels.data() + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    return rows;
}

std::set<Texture*>& live()
{
    static auto* textures = new std::set<Texture*>;
    return *textures;
}

}

Texture::Texture()
{
    live().insert(this);
}

std::size_t Texture::count()
{
    return live().size();
}

std::size_t Texture::pixelBytes()
{
    std::size_t bytes = 0;
    for (const Texture* texture : live())
        bytes += static_cast<std::size_t>(texture->m_width) * static_cast<std::size_t>(texture->m_height) * 4;
    return bytes;
}

std::vector<Texture*> Texture::all()
{
    return {live().begin(), live().end()};
}

Texture::~Texture()
{
    live().erase(this);
    if (m_native)
        SDL_DestroyTexture(handle(m_native));
}

Ref<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride,
                                 PixelFormat format)
{
    if (width <= 0 || height <= 0 || stride < width * 4 ||
        pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) +
                            static_cast<std::size_t>(width) * 4)
        return nullptr;
    Ref<Texture> texture = new Texture;
    texture->m_width = width;
    texture->m_height = height;
    texture->update(pixels, stride, format);
    return texture->m_native ? texture : nullptr;
}

Ref<Texture> Texture::fromFile(std::string path, const Image& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * 4 * static_cast<std::size_t>(image.height))
        return nullptr;
    Ref<Texture> texture = new Texture;
    texture->m_width = image.width;
    texture->m_height = image.height;
    texture->m_path = std::move(path);
    texture->m_native = make(image.width, image.height, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC);
    if (!texture->m_native)
        return nullptr;
    // Straight from the decoded pixels: a large picture is copied once, to the card.
    SDL_UpdateTexture(handle(texture->m_native), nullptr, image.pixels.data(), image.width * 4);
    return texture;
}

Ref<Texture> Texture::target(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Ref<Texture> texture = new Texture;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_target = true;
    texture->m_premultiplied = true;
    texture->restore();
    return texture->m_native ? texture : nullptr;
}

void Texture::update(std::span<const std::uint8_t> pixels, int stride, PixelFormat format)
{
    m_pixels = packed(pixels, m_width, m_height, stride);
    m_format = format;
    m_premultiplied = format == PixelFormat::BgraPremultiplied;
    if (!m_native)
        return restore();
    SDL_UpdateTexture(handle(m_native), nullptr, m_pixels.data(), m_width * 4);
}

void Texture::restore()
{
    if (m_native)
        SDL_DestroyTexture(handle(std::exchange(m_native, nullptr)));
    if (m_target)
    {
        m_native = make(m_width, m_height, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET);
        return;
    }
    if (!m_path.empty() && m_pixels.empty())
    {
        const auto bytes = files::read(m_path);
        const auto image = bytes ? decodePicture(*bytes) : std::nullopt;
        if (!image)
            return log("Texture::restore cannot read %s", m_path);
        m_pixels = image->pixels;
        m_format = PixelFormat::Rgba;
    }
    m_native = make(m_width, m_height, sdlFormat(m_format), SDL_TEXTUREACCESS_STATIC);
    if (m_native)
        SDL_UpdateTexture(handle(m_native), nullptr, m_pixels.data(), m_width * 4);
    // A file can be read again; its pixels need not stay in memory.
    if (!m_path.empty())
        std::vector<std::uint8_t>().swap(m_pixels);
}

}
