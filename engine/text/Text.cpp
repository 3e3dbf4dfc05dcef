/*
 * Answers text requests with one typesetter for the whole process and a cache in front of it. A
 * request is flattened into a string key; measure and draw look it up first and lay the text out
 * only on a miss. They share one entry per key: measure leaves it without a picture, and a later
 * draw replaces it with a full one. The key does not hold the language, so a change of language
 * empties the cache.
 */
#include "stage/Text.h"

#include "PictureCache.h"
#include "Typesetter.h"

#include <fmt/format.h>

#include <iterator>

namespace stage::text
{
namespace
{

struct Service
{
    Typesetter typesetter;
    PictureCache cache;
};

Service& service()
{
    // Never destroyed: fonts may still be in use while the process ends.
    static auto* instance = new Service;
    return *instance;
}

std::uint32_t packed(Rgba color)
{
    // Red lands in the highest byte: {255, 128, 0, 255} packs to 0xff8000ff.
    return static_cast<std::uint32_t>(color.r << 24 | color.g << 16 | color.b << 8 | color.a);
}

/// Everything that changes a picture, the text last.
std::string keyOf(const Request& request)
{
    const Style& style = request.style;
    std::string key;
    auto out = std::back_inserter(key);
    // The length in front tells where the family ends even when its name holds a '|'.
    fmt::format_to(out, "{}:{}|{}|{}|{:x}|{}|{}|{}|{}|{}|{}|{}|{}|", style.family.size(), style.family, style.size,
                   style.weight, packed(style.color), static_cast<int>(style.align),
                   static_cast<int>(style.verticalAlign), style.wrap, style.minimumSize, style.ellipsis, style.tabular,
                   style.spacing, request.pixelsPerUnit);
    if (const auto& shadow = style.shadow)
        fmt::format_to(out, "{:x},{},{},{}|", packed(shadow->color), shadow->offsetX, shadow->offsetY, shadow->blur);
    if (const auto& box = request.box)
        fmt::format_to(out, "{}x{}|", box->width, box->height);
    key += request.text;
    return key;
}

}

Metrics measure(const Request& request)
{
    Service& self = service();
    const std::string key = keyOf(request);
    if (const PictureCache::Entry* kept = self.cache.find(key))
        return kept->metrics;
    Metrics metrics = self.typesetter.measure(request);
    self.cache.keep(key, {.metrics = metrics});
    return metrics;
}

std::shared_ptr<const Picture> draw(const Request& request)
{
    Service& self = service();
    const std::string key = keyOf(request);
    // An entry left by measure has no picture and counts as a miss; keep then puts the full one in
    // its place.
    if (const PictureCache::Entry* kept = self.cache.find(key); kept && kept->picture)
        return kept->picture;
    auto picture = std::make_shared<const Picture>(self.typesetter.draw(request));
    self.cache.keep(key, {.metrics = picture->metrics, .picture = picture});
    return picture;
}

void setLanguage(std::string_view code)
{
    Service& self = service();
    self.typesetter.setLanguage(code);
    self.cache.clear();
}

bool rightToLeft()
{
    return service().typesetter.rightToLeft();
}

void clearCache()
{
    service().cache.clear();
}

}
