/*
 * Asks for the bytes that follow those already in the partial file, and moves that file onto the
 * target once the transfer has ended well. start() settles the paths and lengths and submits a
 * GET, whose events come back to this object. The head and the end are heard on the main thread,
 * the body on the worker. The worker holds the first chunk back until didReceiveResponse() has
 * returned, so the file is open and the lengths are set before didReceiveData() uses them. A
 * partial file is resumed only together with its stored length.
 */
#include "VxLib/VxHttpFileDownload.h"

#include "VxLib/VxHttpMethod.h"
#include "VxLib/VxHttpURLResponse.h"

#include <stage/Log.h>

#include <array>
#include <cinttypes>
#include <filesystem>

namespace
{

constexpr int StatusWhole = 200;
constexpr int StatusPart = 206;

namespace fs = std::filesystem;

bool isFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::int32_t fileLength(const std::string& path)
{
    // An error counts as length 0, and the cap keeps a file of 3000000000 bytes at 2147483647
    // instead of letting it turn negative.
    std::error_code error;
    const auto length = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int32_t>(std::min<std::uintmax_t>(length, INT32_MAX));
}

/// Whether a path lies inside the storage folder, whatever ".." it holds.
bool isInStorage(const fs::path& path)
{
    // Only the text of the paths is compared, so the file need not exist yet. With the folder
    // /data, the path /data/a/../../x becomes /x, whose relative path ../x is refused; the folder
    // itself gives "." and is refused too.
    const fs::path folder = stage::files::storageFolder().lexically_normal();
    const fs::path relative = path.lexically_normal().lexically_relative(folder);
    return !folder.empty() && !relative.empty() && *relative.begin() != ".." && relative != ".";
}

/// The first byte of a "content-range" value such as "bytes 400-999/1000", if it has one.
std::optional<std::int32_t> rangeStart(const char* range)
{
    std::int32_t start = 0;
    if (range && std::sscanf(range, "%*[^0-9]%" SCNd32, &start) == 1)
        return start;
    return std::nullopt;
}

}

stage::Ref<VxHttpFileDownload> VxHttpFileDownload::create()
{
    return new VxHttpFileDownload;
}

VxHttpFileDownload::~VxHttpFileDownload()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

void VxHttpFileDownload::setDelegate(VxHttpFileDownloadDelegate* delegate)
{
    if (!delegate)
        return;
    m_pDelegate = delegate;
    m_delegateHold = dynamic_cast<const stage::Object*>(delegate);
    m_ownedDelegate.reset(m_delegateHold ? nullptr : delegate);
}

void VxHttpFileDownload::start(const char* url, const char* name)
{
    if (!name)
        return;
    // Keeps the download alive to the end of this call, since a delegate told of a failure or a
    // finish may drop the last handle.
    const stage::Ref<VxHttpFileDownload> self = this;
    const std::string storage = stage::files::storageFolder().string();
    m_strSavePath = std::string_view(name).find(storage) != std::string_view::npos
                        ? std::string(name)
                        : (stage::files::storageFolder() / name).string();
    m_strTempPath = m_strSavePath + ".tmp";
    m_strSizePath = m_strSavePath + ".size";
    if (!isInStorage(m_strSavePath))
    {
        stage::log("VxHttpFileDownload refuses %s", m_strSavePath);
        return fail(FileError);
    }

    // An existing target does not stop a fetch; forcing removes it and the leftovers, so that the
    // request starts at byte 0.
    if (m_bForce)
        for (const std::string& path : {m_strSavePath, m_strTempPath, m_strSizePath})
            stage::files::remove(path);
    m_nTotalLength = readSizeFile();
    if (m_nTotalLength == 0)
    {
        stage::files::remove(m_strTempPath);
        stage::files::remove(m_strSizePath);
    }
    m_nCurrentLength = isFile(m_strTempPath) ? fileLength(m_strTempPath) : 0;
    if (m_nCurrentLength > m_nTotalLength)
    {
        m_nCurrentLength = m_nTotalLength = 0;
        stage::files::remove(m_strTempPath);
        stage::files::remove(m_strSizePath);
    }
    // With 1000 of 1000 bytes there, no request is made and the delegate hears of the finish
    // inside start().
    if (m_nCurrentLength == m_nTotalLength && m_nTotalLength != 0)
        return fileDownloadFinish();

    const auto method = stage::makeRef<VxHttpMethod>(METHOD_GET, url ? url : "");
    method->setRequestHeader("Range", stage::format("bytes=%d-", m_nCurrentLength));
    m_pMethod = method;
    method->executeMethod(this);
}

void VxHttpFileDownload::removeDownloadFile()
{
    stage::files::remove(m_strTempPath);
    stage::files::remove(m_strSizePath);
}

void VxHttpFileDownload::fileDownloadFinish()
{
    // The length file goes only after the move: if the move fails, both files stay and a later
    // start() can try it again.
    if (!stage::files::rename(m_strTempPath, m_strSavePath))
        return fail(FileError);
    stage::files::remove(m_strSizePath);
    if (m_pDelegate)
        m_pDelegate->didDownloadFinish(this, m_nTotalLength, m_strSavePath.c_str());
    m_pMethod = nullptr;
}

bool VxHttpFileDownload::isAnswered() const
{
    return m_nStatusCode == StatusWhole || m_nStatusCode == StatusPart;
}

std::int32_t VxHttpFileDownload::readSizeFile() const
{
    const auto bytes = stage::files::read(m_strSizePath);
    std::int32_t total = 0;
    if (bytes && bytes->size() >= sizeof total)
        std::memcpy(&total, bytes->data(), sizeof total);
    return total;
}

void VxHttpFileDownload::writeSizeFile() const
{
    std::array<char, sizeof m_nTotalLength> bytes{};
    std::memcpy(bytes.data(), &m_nTotalLength, bytes.size());
    stage::files::writeAtomically(m_strSizePath, {bytes.data(), bytes.size()});
}

void VxHttpFileDownload::openPartialFile(const char* mode)
{
    m_pFile = std::fopen(m_strTempPath.c_str(), mode);
    // The failure is only noted here; the body is then dropped and didFinishLoading() reports it.
    if (!m_pFile)
        m_bFileFailed = true;
}

bool VxHttpFileDownload::closePartialFile()
{
    // Closing flushes the buffer, so a failed last write may show only here.
    const bool closed = !m_pFile || std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    return closed;
}

void VxHttpFileDownload::fail(int code)
{
    if (m_pDelegate)
        m_pDelegate->didDownloadFailedWithError(this, code);
    m_pMethod = nullptr;
}

void VxHttpFileDownload::didReceiveResponse(VxHttpMethod*, VxHttpURLResponse* response)
{
    m_nStatusCode = response->getStatusCode();
    if (!isAnswered())
        return;

    // For a part, content-length covers just that part: "bytes 400-999/1000" gives the total 1000,
    // where content-length would say 600.
    const char* range = response->valueForHeader("content-range");
    if (std::int32_t total = 0; range && std::sscanf(range, "%*[^/]/%" SCNd32, &total) == 1)
        m_nTotalLength = total;
    else if (const char* length = response->valueForHeader("content-length"))
        m_nTotalLength = static_cast<std::int32_t>(std::strtol(length, nullptr, 10));
    if (const char* type = response->valueForHeader("content-type"))
        if (const char* slash = std::strchr(type, '/'))
            m_strSuffix = slash + 1;
    writeSizeFile();

    // Status 200 sends the file from its first byte despite the Range header, so the old bytes
    // must go.
    if (m_nStatusCode == StatusWhole || m_nTotalLength < m_nCurrentLength)
    {
        m_nCurrentLength = 0;
        return openPartialFile("wb");
    }
    if (m_nTotalLength == m_nCurrentLength)
        return;
    // A part is kept only where it carries on the bytes that are there; one from the start replaces them.
    const std::int32_t start = rangeStart(range).value_or(-1);
    // With 400 bytes held, a part from 400 is appended, while one from 300 or without a start
    // would not fit and marks the download failed.
    if (start == 0)
    {
        m_nCurrentLength = 0;
        openPartialFile("wb");
    }
    else if (start == m_nCurrentLength)
        openPartialFile(isFile(m_strTempPath) ? "a+b" : "wb");
    else
        m_bFileFailed = true;
}

void VxHttpFileDownload::didReceiveData(VxHttpMethod*, unsigned char* bytes, unsigned int count)
{
    if (!isAnswered() || !m_pFile)
        return;
    const std::size_t written = std::fwrite(bytes, 1, count, m_pFile);
    m_nCurrentLength += static_cast<std::int32_t>(written);
    if (written != count)
        m_bFileFailed = true;
}

void VxHttpFileDownload::didFinishLoading(VxHttpMethod*)
{
    // Closed before the move, whatever the status, so that the buffered bytes are in the file by
    // then.
    const bool closed = closePartialFile();
    if (!isAnswered())
        return fail(m_nStatusCode);
    if (m_bFileFailed || !closed)
        return fail(FileError);
    fileDownloadFinish();
}

void VxHttpFileDownload::didFailWithError(VxHttpMethod*, eHttpError error)
{
    closePartialFile();
    fail(error);
}
