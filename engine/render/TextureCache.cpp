#include "stage/TextureCache.h"

#include "stage/Director.h"
#include "stage/Files.h"
#include "stage/Log.h"

#include "base/JsonFile.h"
#include "render/PictureFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

namespace stage
{
namespace
{

constexpr std::string_view PicturesFile = "pictures.json";
// The folder of the pictures drawn for windows of one pixel a unit, under their own paths.
constexpr std::string_view OneXFolder = "1x/";

struct Layout
{
    Size size;
    float bleed = 0;
    float slice[4] = {};
};

using Layouts = std::map<std::string, Layout, std::less<>>;

// Read when first asked for, and again after the cache was emptied.
std::optional<Layouts> table;

/// What pictures.json says of each picture.
const Layouts& layouts()
{
    if (!table)
        table = [] {
            Layouts result;
            std::string fault;
            if (!files::exists(std::string(PicturesFile)))
                return result;
            const auto root = readJsonObject(std::string(PicturesFile), fault);
            if (!root)
            {
                reportAssetFault(format("%s: %s", PicturesFile, fault));
                return result;
            }
            for (const auto& name : root->getMemberNames())
            {
                const Json::Value& entry = (*root)[name];
                Layout layout;
                const Json::Value& size = entry["size"];
                if (size.isArray() && size.size() == 2 && size[0].isNumeric() && size[1].isNumeric())
                    layout.size = {size[0].asFloat(), size[1].asFloat()};
                layout.bleed = entry["bleed"].isNumeric() ? entry["bleed"].asFloat() : 0;
                const Json::Value& slice = entry["slice"];
                for (Json::ArrayIndex i = 0; slice.isArray() && i < 4 && i < slice.size(); ++i)
                    layout.slice[i] = slice[i].isNumeric() ? slice[i].asFloat() : 0;
                result.emplace(name, layout);
            }
            return result;
        }();
    return *table;
}

std::optional<Image> readPicture(std::string_view path)
{
    const auto bytes = files::read(std::string(path));
    return bytes ? decodePicture(*bytes) : std::nullopt;
}

}

/// Decodes files on a thread of its own; the main thread makes the textures.
struct TextureCache::Loader
{
    struct Job
    {
        std::string path;
        std::string file;
        std::optional<Image> image;
        // A picture cached when it was asked for is held until it is handed over, whatever the cache drops meanwhile.
        Ref<Texture> cached;
        // A texture to make again from the file, at the density that the window took.
        Ref<Texture> remade;
        bool started = false;
        bool decoded = false;
        std::vector<Loaded> waiting;
    };

    Loader() : thread([this](std::stop_token stop) { run(stop); }) {}

    /// The job of a path whose file is decoded or being decoded now: a picture needed at once takes its pixels rather
    /// than decode them twice, and the job hands that texture over later. None when the job's turn has not come.
    std::shared_ptr<Job> decodedJob(std::string_view path, std::string_view file)
    {
        std::unique_lock lock(mutex);
        const auto found = std::ranges::find_if(jobs, [&](const auto& each) { return each->path == path; });
        if (found == jobs.end() || (*found)->file != file || !(*found)->started || (*found)->cached || (*found)->remade)
            return nullptr;
        std::shared_ptr<Job> job = *found;
        idle.wait(lock, [&] { return job->decoded; });
        return job->image ? job : nullptr;
    }

    bool hasWork() const
    {
        return std::ranges::any_of(jobs, [](const auto& job) { return !job->decoded; });
    }

    void run(std::stop_token stop)
    {
        std::unique_lock lock(mutex);
        while (!stop.stop_requested())
        {
            idle.notify_all();
            if (!wake.wait(lock, stop, [&] { return hasWork(); }))
                return;
            const std::shared_ptr<Job> current =
                *std::ranges::find_if(jobs, [](const auto& job) { return !job->decoded; });
            current->started = true;
            lock.unlock();
            auto image = readPicture(current->file);
            lock.lock();
            current->image = std::move(image);
            current->decoded = true;
        }
    }

    std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Job>> jobs;
    std::jthread thread;
};

TextureCache& TextureCache::instance()
{
    static auto* cache = new TextureCache;
    return *cache;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

namespace
{

Ref<Texture> fromImage(const Image& image)
{
    return Texture::fromPixels(image.width, image.height, image.pixels, image.width * 4, PixelFormat::Rgba);
}

}

std::string TextureCache::fileOf(std::string_view path) const
{
    if (std::string oneX = std::string(OneXFolder).append(path); m_oneX && files::exists(oneX))
        return oneX;
    return std::string(path);
}

Ref<Texture> TextureCache::load(std::string_view path)
{
    matchDensity();
    if (const auto found = m_textures.find(path); found != m_textures.end())
        return found->second;
    std::string file = fileOf(path);
    Ref<Texture> texture;
    if (const auto job = m_loader ? m_loader->decodedJob(path, file) : nullptr)
    {
        // Only the main thread touches a decoded job.
        texture = Texture::fromFile(std::string(path), std::move(file), *job->image);
        job->image.reset();
        job->cached = texture;
    }
    else if (const auto image = readPicture(file))
        texture = Texture::fromFile(std::string(path), std::move(file), *image);
    if (!texture)
    {
        reportAssetFault(format("picture %s", path));
        return nullptr;
    }
    m_textures.emplace(std::string(path), texture);
    return texture;
}

std::optional<Picture> TextureCache::picture(std::string_view path)
{
    Ref<Texture> texture = load(path);
    if (!texture)
        return std::nullopt;
    return pictureOf(std::move(texture));
}

Picture TextureCache::pictureOf(Ref<Texture> texture)
{
    Picture picture{texture, {static_cast<float>(texture->pixelWidth()), static_cast<float>(texture->pixelHeight())}};
    if (texture->path().empty())
        return picture;
    if (const auto found = layouts().find(texture->path()); found != layouts().end())
    {
        const Layout& layout = found->second;
        if (!layout.size.empty())
            picture.size = layout.size;
        picture.bleed = layout.bleed;
        picture.sliceLeft = layout.slice[0];
        picture.sliceTop = layout.slice[1];
        picture.sliceRight = layout.slice[2];
        picture.sliceBottom = layout.slice[3];
    }
    return picture;
}

void TextureCache::loadAsync(std::string_view path, Loaded done)
{
    matchDensity();
    if (!m_loader)
        m_loader = std::make_unique<Loader>();
    const std::scoped_lock lock(m_loader->mutex);
    auto& jobs = m_loader->jobs;
    if (const auto job = std::ranges::find(jobs, path, [](const auto& each) { return std::string_view(each->path); });
        job != jobs.end())
        return (*job)->waiting.push_back(std::move(done));
    auto job = std::make_shared<Loader::Job>(std::string(path), fileOf(path));
    job->waiting.push_back(std::move(done));
    // A cached texture needs no decoding; it is handed over with the others, never from inside this call.
    if (const auto found = m_textures.find(path); found != m_textures.end())
        job->cached = found->second;
    job->decoded = job->cached != nullptr;
    jobs.push_back(std::move(job));
    m_loader->wake.notify_all();
}

void TextureCache::deliverLoaded()
{
    if (!m_loader)
        return;
    matchDensity();
    std::vector<std::shared_ptr<Loader::Job>> finished;
    {
        const std::scoped_lock lock(m_loader->mutex);
        auto& jobs = m_loader->jobs;
        while (!jobs.empty() && jobs.front()->decoded)
        {
            finished.push_back(jobs.front());
            jobs.pop_front();
        }
    }
    for (const auto& job : finished)
    {
        Ref<Texture> texture;
        if (job->remade)
        {
            texture = job->remade;
            // Unless the window has gone back across the line meanwhile, and the pixels shown are right again.
            if (job->image && job->file == fileOf(job->path) && job->file != texture->file())
            {
                texture->setFile(job->file);
                texture->restore(std::move(*job->image));
                Director::instance().setNeedsRedraw();
            }
        }
        else if (const auto found = m_textures.find(job->path); found != m_textures.end())
            texture = found->second;
        else if ((texture = job->cached) ||
                 (job->image && (texture = Texture::fromFile(job->path, job->file, *job->image))))
        {
            m_textures.emplace(job->path, texture);
            // Decoded for the density before the window's last change.
            if (std::string file = fileOf(job->path); file != texture->file())
            {
                texture->setFile(std::move(file));
                texture->restore();
            }
        }
        else
            reportAssetFault(format("picture %s", job->path));
        for (const auto& done : job->waiting)
            done(texture);
    }
}

void TextureCache::waitForLoads()
{
    if (!m_loader)
        return;
    std::unique_lock lock(m_loader->mutex);
    m_loader->idle.wait(
        lock, [&] { return std::ranges::all_of(m_loader->jobs, [](const auto& job) { return job->decoded; }); });
}

Ref<Texture> TextureCache::thresholded(std::string_view path, float threshold)
{
    matchDensity();
    const std::string key = format("%s#alpha>%d", path, static_cast<int>(threshold * 1000));
    if (const auto found = m_textures.find(key); found != m_textures.end())
        return found->second;
    auto image = readPicture(fileOf(path));
    if (!image)
    {
        reportAssetFault(format("picture %s", path));
        return nullptr;
    }
    const auto limit = threshold * 255;
    for (std::size_t i = 3; i < image->pixels.size(); i += 4)
        image->pixels[i] = image->pixels[i] > limit ? 255 : 0;
    Ref<Texture> texture = fromImage(*image);
    if (texture)
        m_textures.emplace(key, texture);
    return texture;
}

bool TextureCache::contains(std::string_view path) const
{
    return m_textures.contains(path);
}

void TextureCache::removeUnused()
{
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAll()
{
    m_textures.clear();
    table.reset();
}

void TextureCache::restoreWhere(const std::function<bool(Texture&)>& chosen)
{
    const auto textures = Texture::all();
    for (const bool shared : {false, true})
        for (const Ref<Texture>& texture : textures)
            if (texture->shared() == shared && chosen(*texture))
                texture->restore();
}

void TextureCache::reloadAll()
{
    restoreWhere([](Texture&) { return true; });
}

void TextureCache::matchDensity()
{
    const bool oneX = Director::instance().pixelsPerUnit() <= 1;
    if (std::exchange(m_oneX, oneX) == oneX)
        return;
    // Masks are cut again from the pictures at the new density when next drawn.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->path().empty(); });
    // Each picture is decoded again in the background and shows as it was, at its size in units, until then: all
    // at once on the main thread, they would stop the window for a third of a second.
    if (!m_loader)
        m_loader = std::make_unique<Loader>();
    const std::scoped_lock lock(m_loader->mutex);
    for (const Ref<Texture>& texture : Texture::all())
        if (std::string file = texture->path().empty() ? std::string() : fileOf(texture->path());
            file != texture->file())
        {
            auto job = std::make_shared<Loader::Job>(texture->path(), std::move(file));
            job->remade = texture;
            m_loader->jobs.push_back(std::move(job));
        }
    m_loader->wake.notify_all();
}

}
