// Pictures on the graphics card: those of asset files, those made from pixels, and targets that nodes are drawn
// into. A texture outlives a lost drawing context: its pixels are loaded again, and an asset's may come from a file
// of another density, of another pixel size. Small pictures share a page, a larger texture of their format, so that
// drawing many of them needs no change of texture; from the outside such a picture is a texture like any other.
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

/// How a texture's pixels are read where a drawing's pixel falls between them.
enum class Filtering
{
    /// Blended from the four nearest, for pictures that are scaled, turned or placed between whole pixels.
    Linear,
    /// The nearest one alone: the same pixels for a texture drawn one for one on whole pixels, and cheaper to draw.
    Nearest,
};

class Texture : public Object
{
public:
    ~Texture() override;

    /// A texture of the pixels, `stride` bytes a row, in a shared page when it is small.
    static Ref<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> pixels, int stride,
                                   PixelFormat format);
    /// The same, of pixels that `owner` keeps, as a drawn text's picture does: the texture holds the owner, not a copy,
    /// to make itself again after a lost context.
    static Ref<Texture> fromKept(int width, int height, std::shared_ptr<const void> owner,
                                 std::span<const std::uint8_t> pixels, int stride, PixelFormat format);
    /// A texture that nodes can be drawn into, transparent at first.
    static Ref<Texture> target(int width, int height, Filtering filtering = Filtering::Linear);
    /// A texture of a target's pixels as they are now, copied on the graphics card into one that was never drawn into,
    /// which the graphics library draws much more cheaply than its target; `into`, a copy made before, is filled
    /// again when it has the target's size. Null where the library cannot copy so. After a lost context it is left
    /// empty, with a new generation, as its target is.
    static Ref<Texture> copyOf(const Texture& target, Ref<Texture> into = nullptr);

    /// Replaces all the pixels; the size must not change, nor the format of a shared one.
    void update(std::span<const std::uint8_t> pixels, int stride, PixelFormat format);

    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    /// The asset that it came from, if any, by the path that it is asked for by.
    const std::string& path() const { return m_path; }
    bool premultiplied() const { return m_premultiplied; }
    bool isTarget() const { return m_target; }
    /// It lies in a page shared with other pictures.
    bool shared() const { return static_cast<bool>(m_page); }
    /// Where its pixels lie in the graphics library's texture, 0 to 1 across that: all of it unless it is shared.
    Rect area() const;
    /// A value that changes whenever its pixels may have, and that no other texture ever had: what was drawn from it
    /// still stands while this stays the same.
    std::uint64_t generation() const { return m_generation; }

    /// How many textures exist, cached or not, for checks that nothing is left behind; the pages that small ones
    /// share are not counted, their pictures are.
    static std::size_t count();
    /// How many pages the small ones share.
    static std::size_t pageCount();
    /// The bytes of all their pixels, pages included, four a pixel, for measures of memory.
    static std::size_t pixelBytes();

    /// The graphics library's own handle, a shared page's for a picture in one; only the engine uses it.
    void* native() const { return m_page ? m_page->m_native : m_native; }

private:
    friend class TextureCache;
    friend class Renderer;
    Texture();
    /// Every texture that exists, for reloading them all.
    static std::vector<Ref<Texture>> all();
    /// A texture of an asset's pixels, decoded from `file`, which it does not keep: restore() reads the file again.
    static Ref<Texture> fromFile(std::string path, std::string file, const Image& image);
    /// A texture of that size and format in a page with room for it, or null when it is too large for one.
    static Ref<Texture> inPage(int width, int height, PixelFormat format);
    /// Takes room for its size in a page of that format; false when it is too large for one.
    bool takeRoom(PixelFormat format);
    /// Gives its room in its page back; the page goes with its last picture.
    void leaveRoom();
    /// Takes the new size, in a page if it fits one.
    void resize(int width, int height);
    /// Puts what it has of its pixels on the card again, on a new texture of its own unless it lies in a page.
    void remake();

    /// Makes the card's copy again after the drawing context was lost; a page's pictures after their page. An asset's
    /// pixels are read from its file, which may have changed since, and its size with it.
    void restore();
    /// The same, for an asset, with the pixels of its file decoded already.
    void restore(Image decoded);
    /// The file of an asset's pixels.
    const std::string& file() const { return m_file; }
    void setFile(std::string file) { m_file = std::move(file); }
    /// Puts pixels of its size on the card.
    void upload(const std::uint8_t* pixels, int stride);
    /// Takes a new generation, as its pixels are about to change.
    void renew();

    void* m_native = nullptr;
    std::uint64_t m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    std::string m_file;
    bool m_premultiplied = false;
    bool m_target = false;
    Filtering m_filtering = Filtering::Linear;
    /// The page that holds it and its place there, for a shared picture.
    Ref<Texture> m_page;
    int m_x = 0, m_y = 0;
    /// Its place, in a page or a texture of its own, has had no pixels yet, so nothing drawn can read from it.
    bool m_fresh = false;
    /// What restore() needs for a texture that does not come from a file: a copy, or pixels that another keeps.
    std::vector<std::uint8_t> m_pixels;
    std::shared_ptr<const void> m_owner;
    std::span<const std::uint8_t> m_kept;
    int m_keptStride = 0;
    PixelFormat m_format = PixelFormat::Rgba;
};

}
