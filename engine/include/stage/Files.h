// Reading the game's assets, and keeping files in its storage folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage::files
{

using Path = std::filesystem::path;

/// Relative paths are looked for in these folders, in order. Set them, and the storage folder, before the game starts.
void setAssetFolders(std::vector<Path> folders);

/// The one folder that the game writes to; it is created if need be.
void setStorageFolder(Path folder);
const Path& storageFolder();

/// The file behind an asset's relative path or an absolute path, if there is one.
std::optional<Path> resolve(const Path& path);
bool exists(const Path& path);
std::optional<std::string> read(const Path& path);

// These take paths in the storage folder, relative to it or absolute, and tell whether they worked.

/// Writes the whole file or leaves the old one, even if the process is killed on the way.
bool writeAtomically(const Path& path, std::string_view bytes);
bool remove(const Path& path);
bool rename(const Path& from, const Path& to);
bool createFolder(const Path& path);

}
