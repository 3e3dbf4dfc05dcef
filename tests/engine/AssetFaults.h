// Test assets: the built ones, with files that a test writes laid over them, and the asset faults that come up.
#pragma once

#include "stage/Files.h"
#include "stage/Log.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

class AssetFaults
{
public:
    AssetFaults()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("tavo-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count)))
    {
        std::filesystem::create_directories(m_folder);
        stage::files::setAssetFolders({m_folder, TAVO_ASSETS_DIR});
        stage::setAssetFaultSink([this](std::string_view fault) { m_faults.emplace_back(fault); });
    }
    AssetFaults(const AssetFaults&) = delete;
    ~AssetFaults()
    {
        stage::setAssetFaultSink({});
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    /// Puts a file among the assets, under its relative path.
    void write(const std::string& path, std::string_view text) const
    {
        std::filesystem::create_directories((m_folder / path).parent_path());
        std::ofstream(m_folder / path) << text;
    }

    /// The faults so far, which are then forgotten.
    std::vector<std::string> take() { return std::exchange(m_faults, {}); }

private:
    static inline int s_count = 0;
    std::filesystem::path m_folder;
    std::vector<std::string> m_faults;
};
