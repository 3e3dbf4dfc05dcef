#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Texture.h"
#include "stage/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace
{

using namespace stage;

// Pictures decode on the loader's thread while the main thread asks for more and collects what is done. Without a
// screen the textures cannot be made, so each arrives as nothing, which is all the threads need.
TEST(TextureLoader, DecodesInTheBackgroundWhileTheMainThreadAsksAndCollects)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tavo-loader-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Image image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(image.savePng((folder / ("p" + std::to_string(i) + ".png")).string()));
    files::setAssetFolders({folder});
    setAssetFaultSink([](std::string_view) {});

    auto& cache = TextureCache::instance();
    int arrived = 0;
    for (int round = 0; round < 5; ++round)
    {
        for (int i = 0; i < 20; ++i)
            cache.loadAsync("p" + std::to_string(i) + ".png", [&](Ref<Texture>) { ++arrived; });
        cache.deliverLoaded();
    }
    while (arrived < 100)
    {
        cache.waitForLoads();
        cache.deliverLoaded();
    }
    EXPECT_EQ(arrived, 100);
    setAssetFaultSink({});
    std::filesystem::remove_all(folder);
}

}
