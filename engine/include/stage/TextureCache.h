// Loads pictures by asset path, once, on the main thread or in the background, and knows each picture's size in
// units and its nine slices from pictures.json. On a window of one pixel a unit or less a picture is read from its
// file under 1x/, drawn at half the density, where there is one.
#pragma once

#include "stage/Geometry.h"
#include "stage/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stage
{

/// How a picture is laid out: the part that is its size in units, the margin around it, and the slices that keep
/// their size when it stretches.
struct Picture
{
    Ref<Texture> texture;
    /// The picture's size in units, without the bleed.
    Size size;
    /// Units around the size, in the file, for a shadow or a glow.
    float bleed = 0;
    /// Left, top, right and bottom insets in units; none when all are 0.
    float sliceLeft = 0, sliceTop = 0, sliceRight = 0, sliceBottom = 0;

    bool sliced() const { return sliceLeft > 0 || sliceTop > 0 || sliceRight > 0 || sliceBottom > 0; }
};

class TextureCache
{
public:
    using Loaded = std::function<void(Ref<Texture>)>;

    static TextureCache& instance();

    /// The texture of an asset file, loaded now if need be; null, with an asset fault reported, when there is none.
    Ref<Texture> load(std::string_view path);
    /// The texture and its layout.
    std::optional<Picture> picture(std::string_view path);
    /// The layout of a texture that came from an asset, or one of its own pixel size.
    Picture pictureOf(Ref<Texture> texture);
    /// Reads and decodes in the background; `done` runs on the main thread, in a later frame, with the texture or
    /// null. A texture that is cached already is handed over in the next frame.
    void loadAsync(std::string_view path, Loaded done);
    /// A texture whose alpha is either 0 or 255, by whether the file's alpha is above the threshold (0 to 1).
    Ref<Texture> thresholded(std::string_view path, float threshold);

    bool contains(std::string_view path) const;
    /// Forgets the textures that nothing else holds.
    void removeUnused();
    void removeAll();
    /// Makes every texture again, after the drawing context was lost.
    void reloadAll();
    /// Makes the pictures loaded for another density again at the window's; the director calls it before drawing.
    void matchDensity();
    /// Hands finished background loads to their callbacks; the director calls it every frame.
    void deliverLoaded();
    /// Waits for the background loads that are under way, for tests and for the driver.
    void waitForLoads();

private:
    struct Loader;
    TextureCache();
    ~TextureCache();
    /// The file to read an asset's pixels from at the density in use.
    std::string fileOf(std::string_view path) const;
    /// Makes the chosen textures again; pages before the pictures that they hold.
    static void restoreWhere(const std::function<bool(Texture&)>& chosen);

    std::map<std::string, Ref<Texture>, std::less<>> m_textures;
    std::unique_ptr<Loader> m_loader;
    bool m_oneX = false;
};

}
