/*
 * Finds and reads files through the asset folders, and changes files under the storage folder.
 * Reading goes through resolve, while writing, renaming and removing put the storage folder in
 * front of the path; an absolute path passes through both unchanged. Failures come back as false
 * or an empty optional.
 */
#include "stage/Files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace stage::files
{
namespace
{

std::vector<Path> assetFolders;
Path storage;

bool isFile(const Path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool writeDurably(const Path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // fflush hands the buffered bytes to the system and fdatasync waits for the disk, so the
    // draft's content is there before it is renamed.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                         fdatasync(fileno(file)) == 0;
    // Closing comes first in the condition, so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

}

void setAssetFolders(std::vector<Path> folders)
{
    assetFolders = std::move(folders);
}

void setStorageFolder(Path folder)
{
    storage = std::filesystem::absolute(folder);
    createFolder(storage);
}

const Path& storageFolder()
{
    return storage;
}

std::optional<Path> resolve(const Path& path)
{
    if (path.is_absolute())
        return isFile(path) ? std::optional(path) : std::nullopt;
    // The order of the folders matters: the first one that has the file wins.
    for (const Path& folder : assetFolders)
        if (Path candidate = folder / path; isFile(candidate))
            return candidate;
    return std::nullopt;
}

bool exists(const Path& path)
{
    return resolve(path).has_value();
}

std::optional<std::string> read(const Path& path)
{
    std::ifstream file(resolve(path).value_or(Path()), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool writeAtomically(const Path& path, std::string_view bytes)
{
    // Named by process, as two windows may share a storage folder.
    const Path draft = (storage / path).concat("." + std::to_string(getpid()) + ".new");
    // The draft lies beside its target, so the rename replaces the old file in one step and a
    // failed write leaves it whole.
    if (writeDurably(draft, bytes) && files::rename(draft, path))
        return true;
    files::remove(draft);
    return false;
}

bool remove(const Path& path)
{
    std::error_code error;
    return std::filesystem::remove(storage / path, error);
}

bool rename(const Path& from, const Path& to)
{
    std::error_code error;
    std::filesystem::rename(storage / from, storage / to, error);
    return !error;
}

bool createFolder(const Path& path)
{
    std::error_code error;
    std::filesystem::create_directories(storage / path, error);
    return !error;
}

}
