// Downloads queued files strictly one after another, in the order they were added, and tells each item's delegate
// whether its file arrived.
#pragma once

#include "VxLib/VxHttpFileDownload.h"
#include "VxLib/VxHttpFileItem.h"

#include <vector>

class VxHttpFileQueue : public stage::Object, public VxHttpFileDownloadDelegate
{
public:
    static VxHttpFileQueue* getInstance();

    void addHttpFileItem(VxHttpFileItem* item);
    /// A running download of a removed item goes on; its result is dropped.
    void removeHttpFileItem(VxHttpFileItem* item);
    void clearAllItems() {}

    void didDownloadFinish(VxHttpFileDownload* download, int total, const char* savePath) override;
    void didDownloadStatusCodeError(VxHttpFileDownload* download, int status) override;
    void didDownloadFailedWithError(VxHttpFileDownload* download, int code) override;

private:
    void downloadNextFile();
    void oneHttpFileFinished(VxHttpFileDownload* download, bool arrived, int code);

    std::vector<stage::Ref<VxHttpFileItem>> m_listItems;
};
