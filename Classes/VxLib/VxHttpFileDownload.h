// Fetches one file into the storage folder. The bytes go to a partial file beside the target, and a companion keeps
// the length the server announced, so that an interrupted download goes on later from where it stopped.
#pragma once

#include "VxLib/IVxMethodDelegate.h"

#include <stage/Files.h>
#include <stage/Object.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class VxHttpFileDownload;

class VxHttpFileDownloadDelegate
{
public:
    virtual void didDownloading(VxHttpFileDownload*, int, int, int) {}
    virtual void didDownloadFinish(VxHttpFileDownload*, int, const char*) {}
    virtual void didDownloadStatusCodeError(VxHttpFileDownload*, int) {}
    /// `code` is an HTTP status or an eHttpError.
    virtual void didDownloadFailedWithError(VxHttpFileDownload*, int) {}
    virtual ~VxHttpFileDownloadDelegate() = default;
};

class VxHttpFileDownload : public stage::Object, public IVxMethodDelegate
{
public:
    /// What a file that cannot be created, written or moved into place is reported as.
    static constexpr int FileError = HTTP_ERROR_OTHER;

    static stage::Ref<VxHttpFileDownload> create();
    ~VxHttpFileDownload() override;

    /// A counted delegate is held; any other one is owned and deleted with the download. Null is ignored.
    void setDelegate(VxHttpFileDownloadDelegate* delegate);
    void setForceDownload(bool force) { m_bForce = force; }
    const std::string& getSavePath() const { return m_strSavePath; }
    const std::string& getFileSuffix() const { return m_strSuffix; }

    /// Fetches `url` into `name`, a path in the storage folder. The request holds the download until it ends, so the
    /// caller may let its handle go.
    void start(const char* url, const char* name);
    void removeDownloadFile();
    /// Moves a partial file that is whole already into place.
    void fileDownloadFinish();

    void didReceiveResponse(VxHttpMethod* method, VxHttpURLResponse* response) override;
    void didReceiveData(VxHttpMethod* method, unsigned char* bytes, unsigned int count) override;
    void didFinishLoading(VxHttpMethod* method) override;
    void didFailWithError(VxHttpMethod* method, eHttpError error) override;

private:
    VxHttpFileDownload() = default;

    bool isAnswered() const;
    std::int32_t readSizeFile() const;
    void writeSizeFile() const;
    void openPartialFile(const char* mode);
    bool closePartialFile();
    void fail(int code);

    // Not held: the method holds the download while it runs.
    VxHttpMethod* m_pMethod = nullptr;
    std::string m_strSavePath;
    std::string m_strTempPath;
    std::string m_strSizePath;
    std::string m_strSuffix;
    std::FILE* m_pFile = nullptr;
    std::int32_t m_nTotalLength = 0;
    std::int32_t m_nCurrentLength = 0;
    int m_nStatusCode = 0;
    // Written on the worker, read once the worker has queued the end.
    bool m_bFileFailed = false;
    VxHttpFileDownloadDelegate* m_pDelegate = nullptr;
    stage::Ref<const stage::Object> m_delegateHold;
    std::unique_ptr<VxHttpFileDownloadDelegate> m_ownedDelegate;
    bool m_bForce = false;
};
