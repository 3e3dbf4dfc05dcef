// A fresh folder that the game reads its assets from and writes its files to, for as long as a test runs.
#pragma once

#include <stage/Files.h>

#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>

class AssetFolder
{
public:
    AssetFolder()
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (std::string("tavo-") + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        stage::files::setAssetFolders({m_path});
        stage::files::setStorageFolder(m_path);
    }
    AssetFolder(const AssetFolder&) = delete;
    ~AssetFolder()
    {
        stage::files::setAssetFolders({});
        std::filesystem::remove_all(m_path);
    }

    const std::filesystem::path& path() const { return m_path; }

    void write(const std::filesystem::path& file, std::string_view text) const
    {
        std::filesystem::create_directories((m_path / file).parent_path());
        std::ofstream(m_path / file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_path;
};
