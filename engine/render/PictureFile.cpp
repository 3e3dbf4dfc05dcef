/*
 * Moves pictures between encoded bytes, Image pixels and PNG files through SDL surfaces, and
 * reaches the Director's current renderer for code that has no Renderer at hand. An Image holds
 * rows without gaps, four bytes a pixel in the order red, green, blue, alpha; decoding, pixel
 * lookup and saving all rely on that layout.
 */
#include "render/PictureFile.h"

#include "stage/Director.h"
#include "stage/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace stage
{

std::optional<Image> decodePicture(std::string_view bytes)
{
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream, whether or not decoding succeeds.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded)
        return std::nullopt;
    // Most pictures decode as they are kept; only the others are converted.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32)
    {
        rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(decoded);
        if (!rgba)
            return std::nullopt;
    }
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w * rgba->h * 4))};
    // Rows are copied singly because a surface's pitch may exceed width * 4.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.pixels.data() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

void* nativeRenderer()
{
    const Renderer* renderer = Director::instance().renderer();
    return renderer ? renderer->native() : nullptr;
}

void flushDrawing()
{
    if (Renderer* renderer = Director::instance().renderer())
        renderer->flush();
}

Color4 Image::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // With a width of 10, pixel (2, 1) starts at byte (1 * 10 + 2) * 4 = 48.
    const auto* p = pixels.data() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Image::savePng(const std::string& file) const
{
    // The surface borrows the pixels, so freeing it leaves the Image intact.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool saved = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}
