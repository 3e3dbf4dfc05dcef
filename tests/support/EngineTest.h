// A test with the engine running off screen on the stepped clock, in a fresh asset folder of its own. An asset fault
// fails the test unless it says that it expects one.
#pragma once

#include "Harness.h"

#include "stage/Director.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Scene.h"
#include "stage/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

class EngineTest : public testing::Test
{
protected:
    EngineTest()
        : assets(std::filesystem::temp_directory_path() /
                 ("tavo-engine-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        stage::files::setAssetFolders({assets});
        stage::files::setStorageFolder(assets / "storage");
        stage::setAssetFaultSink([this](std::string_view what) {
            faults.emplace_back(what);
            if (!faultsExpected)
                ADD_FAILURE() << "asset fault: " << what;
        });
        stage::TextureCache::instance().removeAll();
        scene = new stage::Scene;
        stage::Director::instance().runScene(scene);
    }

    ~EngineTest() override
    {
        stage::Director::instance().end();
        stage::setAssetFaultSink({});
        std::filesystem::remove_all(assets);
    }

    /// A picture file of one colour in the asset folder.
    void writePicture(const std::string& path, int width, int height, stage::Color4 fill)
    {
        stage::Image image{width, height, {}};
        for (int i = 0; i < width * height; ++i)
            image.pixels.insert(image.pixels.end(), {fill.r, fill.g, fill.b, fill.a});
        writeImage(path, image);
    }

    void writeImage(const std::string& path, const stage::Image& image)
    {
        std::filesystem::create_directories((assets / path).parent_path());
        ASSERT_TRUE(image.savePng((assets / path).string()));
    }

    void writeFile(const std::string& path, std::string_view text)
    {
        std::filesystem::create_directories((assets / path).parent_path());
        std::ofstream(assets / path) << text;
    }

    /// The colour on the screen at a point in design units.
    stage::Color4 pixelAt(const stage::Image& shot, stage::Vec2 at) const
    {
        return shot.at(static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
    }

    std::filesystem::path assets;
    std::vector<std::string> faults;
    bool faultsExpected = false;
    Harness harness;
    stage::Ref<stage::Scene> scene;
};
