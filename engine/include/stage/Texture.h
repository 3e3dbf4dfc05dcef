// Pictures on the graphics card: those of asset files, those made from pixels, and targets that nodes are drawn
// into. A texture outlives a lost drawing context: its pixels are loaded again.
#pragma once

#include "stage/Geometry.h"
#include "stage/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace stage
{

/// Pixels in memory, four bytes each, red first; colours are not multiplied by alpha.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// Row 0 is the top.
    Color4 at(int x, int y) const;
    bool savePng(const std::string& file) const;
};

enum class PixelFormat
{
    /// Red, green, blue, alpha bytes; straight alpha.
    Rgba,
    /// Cairo's ARGB32 on a little-endian machine: blue, green, red, alpha bytes, colours multiplied by alpha.
    BgraPremultiplied,
};

class Texture : public Object
{
public:
    ~Texture() override;

    /// A texture of the pixels, `stride` bytes a row.
    static Ref<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride,
                                   PixelFormat format);
    /// A texture that nodes can be drawn into, transparent at first.
    static Ref<Texture> target(int width, int height);

    /// Replaces all the pixels; the size must not change.
    void update(std::span<const std::uint8_t> pixels, int stride, PixelFormat format);

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    /// The asset file that it came from, if any.
    const std::string& path() const { return m_path; }
    bool premultiplied() const { return m_premultiplied; }
    bool isTarget() const { return m_target; }

    /// How many textures exist, cached or not, for checks that nothing is left behind.
    static std::size_t count();
    /// The bytes of all their pixels, four a pixel, for measures of memory.
    static std::size_t pixelBytes();

    /// The graphics library's own handle; only the engine uses it.
    void* native() const { return m_native; }

private:
    friend class TextureCache;
    friend class Renderer;
    Texture();
    /// Every texture that exists, for reloading them all.
    static std::vector<Texture*> all();
    /// A texture of an asset file's decoded pixels, which it does not keep: restore() reads the file again.
    static Ref<Texture> fromFile(std::string path, const Image& image);

    /// Makes the card's copy again after the drawing context was lost.
    void restore();

    void* m_native = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    bool m_premultiplied = false;
    bool m_target = false;
    /// What restore() needs for a texture that does not come from a file.
    std::vector<std::uint8_t> m_pixels;
    PixelFormat m_format = PixelFormat::Rgba;
};

}
