/*
 * Works through a list whose front item is the one being downloaded. downloadNextFile() starts the
 * front item without taking it out; the download's callbacks lead to oneHttpFileFinished(), which
 * removes the item, tells its delegate and starts the next. An end is matched to the front item by
 * the download pointer stored in it, so a late end of a removed item is not taken for the front
 * one's. The list has no lock and belongs to the main thread, where the ends arrive.
 */
#include "VxLib/VxHttpFileQueue.h"

#include <stage/Log.h>

VxHttpFileQueue* VxHttpFileQueue::getInstance()
{
    // This reference is never released, so downloads that hold the queue as their delegate cannot
    // delete it by letting go.
    static const auto* queue = new stage::Ref<VxHttpFileQueue>(new VxHttpFileQueue);
    return *queue;
}

void VxHttpFileQueue::addHttpFileItem(VxHttpFileItem* item)
{
    if (!item)
        return;
    stage::log("addHttpFileItem %s", item->getPath());
    m_listItems.emplace_back(item);
    if (m_listItems.size() == 1)
        downloadNextFile();
}

void VxHttpFileQueue::removeHttpFileItem(VxHttpFileItem* item)
{
    if (item)
        std::erase(m_listItems, stage::Ref<VxHttpFileItem>(item));
}

void VxHttpFileQueue::didDownloadFinish(VxHttpFileDownload* download, int, const char*)
{
    oneHttpFileFinished(download, true, 0);
}

void VxHttpFileQueue::didDownloadStatusCodeError(VxHttpFileDownload* download, int status)
{
    oneHttpFileFinished(download, false, status);
}

void VxHttpFileQueue::didDownloadFailedWithError(VxHttpFileDownload* download, int code)
{
    oneHttpFileFinished(download, false, code);
}

void VxHttpFileQueue::downloadNextFile()
{
    if (m_listItems.empty())
        return;
    const stage::Ref<VxHttpFileItem> item = m_listItems.front();
    const auto download = VxHttpFileDownload::create();
    // Stored before start(), which may finish or fail at once and so reach oneHttpFileFinished(),
    // where this pointer is compared.
    item->setHttpFileDownload(download);
    stage::log("VxHttpFileQueue %x", reinterpret_cast<std::uintptr_t>(download.get()));
    download->setForceDownload(item->getForceDownload());
    download->setDelegate(this);
    download->start(item->getUrl().c_str(), item->getPath().c_str());
}

void VxHttpFileQueue::oneHttpFileFinished(VxHttpFileDownload* download, bool arrived, int code)
{
    if (m_listItems.empty())
        return;
    stage::log("oneHttpFileFinished %x", reinterpret_cast<std::uintptr_t>(download));
    // Keeps the item alive for its delegate after the list has dropped it.
    const stage::Ref<VxHttpFileItem> item = m_listItems.front();
    if (item->getHttpFileDownload() != download)
    {
        // The end of an item that was taken out: the front one may still be waiting for its turn.
        if (!item->getHttpFileDownload())
            downloadNextFile();
        return;
    }
    m_listItems.erase(m_listItems.begin());
    item->setHttpFileDownload(nullptr);
    if (VxHttpFileQueueDelegate* delegate = item->getDelegate())
    {
        if (arrived)
        {
            item->setSavePath(download->getSavePath().c_str());
            item->setFileSuffix(download->getFileSuffix().c_str());
            delegate->oneHttpFileSuccessed(item);
        }
        else
            delegate->oneHttpFileFailed(item, code);
    }
    downloadNextFile();
}
