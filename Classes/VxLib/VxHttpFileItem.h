// One file waiting in the download queue: where it comes from, the name it is to have, and who hears how it went.
#pragma once

#include <stage/Object.h>

#include <string>

class VxHttpFileDownload;
class VxHttpFileItem;

class VxHttpFileQueueDelegate
{
public:
    virtual void oneHttpFileSuccessed(VxHttpFileItem*) {}
    virtual void oneHttpFileFailed(VxHttpFileItem*, int) {}
    virtual ~VxHttpFileQueueDelegate() = default;
};

class VxHttpFileItem : public stage::Object
{
public:
    /// Autoreleased. A counted delegate is held by the item.
    static VxHttpFileItem* create(const char* url, const char* path, VxHttpFileQueueDelegate* delegate,
                                  const char* tag);

    // Null texts and a null delegate are ignored.
    void setUrl(const char* url) { setText(m_strUrl, url); }
    const std::string& getUrl() const { return m_strUrl; }
    void setPath(const char* path) { setText(m_strPath, path); }
    const std::string& getPath() const { return m_strPath; }
    void setTag(const char* tag) { setText(m_strTag, tag); }
    const std::string& getTag() const { return m_strTag; }
    void setDelegate(VxHttpFileQueueDelegate* delegate);
    VxHttpFileQueueDelegate* getDelegate() const { return m_pDelegate; }
    void setSavePath(const char* path) { setText(m_strSavePath, path); }
    const std::string& getSavePath() const { return m_strSavePath; }
    void setFileSuffix(const char* suffix) { setText(m_strSuffix, suffix); }
    const std::string& getFileSuffix() const { return m_strSuffix; }
    void setForceDownload(bool force) { m_bForce = force; }
    bool getForceDownload() const { return m_bForce; }
    void setHttpFileDownload(VxHttpFileDownload* download) { m_pDownload = download; }
    VxHttpFileDownload* getHttpFileDownload() const { return m_pDownload; }

private:
    static void setText(std::string& field, const char* text)
    {
        if (text)
            field = text;
    }

    std::string m_strUrl;
    std::string m_strPath;
    std::string m_strTag;
    VxHttpFileQueueDelegate* m_pDelegate = nullptr;
    stage::Ref<const stage::Object> m_delegateHold;
    std::string m_strSavePath;
    std::string m_strSuffix;
    bool m_bForce = false;
    // The running transfer, not held: it holds itself until it ends.
    VxHttpFileDownload* m_pDownload = nullptr;
};
