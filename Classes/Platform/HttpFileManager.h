// Avatars and store pictures. Players show a preset face chosen by face id and gender, or, for a Facebook player who
// chose it, that account's profile picture; the store shows pictures of its goods by address. A missing picture is
// downloaded once into the picture cache, and every view that asked is told when it is there.
#pragma once

#include "Platform/DelegateSet.h"
#include "Platform/WemData.h"
#include "VxLib/VxHttpFileItem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class HttpImageInfo;
class HttpHeadInfo;

class HttpImageInfoDelegate
{
public:
    virtual void didGetHttpImageInfo(HttpImageInfo*) {}
    virtual ~HttpImageInfoDelegate() = default;
};

class HttpHeadInfoDelegate : public HttpImageInfoDelegate
{
public:
    virtual void didGetMyHeaderPath(HttpHeadInfo*) {}
    virtual void didGetPlayerHeaderPath(HttpHeadInfo*) {}
};

/// One picture by address, or the base of one avatar.
class HttpImageInfo : public WemData
{
public:
    ~HttpImageInfo() override;

    /// A counted delegate is held while it is in the set.
    void setDelegate(HttpImageInfoDelegate* delegate) { m_setDelegates.add(delegate); }
    void setDelegates(const DelegateSet<HttpImageInfoDelegate>& delegates);
    void removeDelegate(HttpImageInfoDelegate* delegate) { m_setDelegates.remove(delegate); }
    bool hasDelegate(HttpImageInfoDelegate* delegate) const { return m_setDelegates.contains(delegate); }
    void clearDelegate() { m_setDelegates.clear(); }
    const DelegateSet<HttpImageInfoDelegate>& getDelegates() const { return m_setDelegates; }
    void didGetHttpImageInfo();

    void setObject(stage::Object* object) { m_pObject = object; }
    stage::Object* getObject() const { return m_pObject; }
    void setSavePath(const std::string& path) { m_strSavePath = path; }
    const std::string& getSavePath() const { return m_strSavePath; }
    void setIsDownlaod(bool downloaded) { m_bDownloaded = downloaded; }
    bool getIsDownload() const { return m_bDownloaded; }
    void setIsDownloading(bool downloading) { m_bDownloading = downloading; }
    bool getIsDownloading() const { return m_bDownloading; }
    void setHttpFileItem(VxHttpFileItem* item) { m_pItem = item; }
    VxHttpFileItem* getHttpFileItem() const { return m_pItem; }

private:
    bool m_bDownloaded = false;
    bool m_bDownloading = false;
    std::string m_strSavePath;
    DelegateSet<HttpImageInfoDelegate> m_setDelegates;
    // The queued download, held by the queue.
    VxHttpFileItem* m_pItem = nullptr;
    stage::Ref<stage::Object> m_pObject;
};

/// One player's avatar.
class HttpHeadInfo : public HttpImageInfo
{
public:
    /// Face ids above this are preset faces, numbered by the face id less it.
    static constexpr std::int32_t PresetBase = 1000;
    /// The face id of a player who shows the profile picture.
    static constexpr std::int32_t ProfilePicture = 10;

    /// Autoreleased.
    static HttpHeadInfo* create(int gender, int faceId, const char* faceCode, int userId);

    /// The picture to show: a preset face, or the downloaded picture.
    std::string getHeaderPath();
    void didGetMyHeaderPath() { tell(&HttpHeadInfoDelegate::didGetMyHeaderPath); }
    void didGetPlayerHeaderPath() { tell(&HttpHeadInfoDelegate::didGetPlayerHeaderPath); }

    void setGender(int gender) { m_nGender = gender; }
    int getGender() const { return m_nGender; }
    void setFaceID(int faceId) { m_nFaceId = faceId; }
    int getFaceID() const { return m_nFaceId; }
    void setFaceCode(const char* code)
    {
        if (code)
            m_strFaceCode = code;
    }
    const std::string& getFaceCode() const { return m_strFaceCode; }
    void setUserID(int userId) { m_nUserId = userId; }
    int getUserID() const { return m_nUserId; }
    void setIsMine(bool mine) { m_bIsMine = mine; }
    bool getIsMine() const { return m_bIsMine; }

private:
    std::string presetPath();

    template <class Event>
    void tell(Event event)
    {
        getDelegates().notify([&](HttpImageInfoDelegate* delegate) {
            if (auto* head = dynamic_cast<HttpHeadInfoDelegate*>(delegate))
                (head->*event)(this);
        });
    }

    int m_nGender = 0;
    int m_nFaceId = 0;
    std::string m_strFaceCode;
    int m_nUserId = 0;
    std::string m_strPath;
    bool m_bIsMine = false;
};

class HttpFileManager : public WemData, public VxHttpFileQueueDelegate
{
public:
    /// The folder of the storage folder that downloaded pictures go to.
    static constexpr const char* PictureFolder = "pictures";
    /// The root of every layout and picture path.
    static constexpr const char* ThemeUri = "ui/";

    /// The logged-in player as the user record has it.
    struct OwnPlayer
    {
        int userId = 0;
        int faceId = 0;
        int gender = 0;
    };
    /// Where the logged-in player's facts come from; the user manager sets it.
    static void setOwnPlayerSource(std::function<OwnPlayer()> source);
    /// Where profile pictures come from: the build's setting unless a practice setup names its own server.
    static void setPictureService(std::string address);

    void getMyHeaderPath(HttpHeadInfoDelegate* delegate);
    void getPlayerHeaderPath(HttpHeadInfo* info);
    void sendStoreViewImageDownload(const char* url, stage::Object* object, HttpImageInfoDelegate* delegate);
    void removeHttpHeadInfoDelegate(HttpHeadInfoDelegate* delegate);
    void removeMyHttpHeadInfoDelegate(HttpHeadInfoDelegate* delegate);
    void removeHttpImageInfoDelegate(HttpImageInfoDelegate* delegate);
    void cleanHttpImageDowloadQueue();
    HttpHeadInfo* getPlayerHeader(int userId) const;
    void clearAllHeaderRequest() {}

    /// Where the picture of an address is kept: a name made from the address's last part, which stays inside the
    /// picture cache whatever the address holds.
    static std::string getLoacalFileName(const std::string& url);
    void requestFacebookHeader(HttpHeadInfo* info);

    void oneHttpFileSuccessed(VxHttpFileItem* item) override;
    void oneHttpFileFailed(VxHttpFileItem* item, int code) override;

private:
    void withdraw(HttpImageInfo* record, HttpImageInfoDelegate* delegate);
    void facebookPictureEnded(VxHttpFileItem* item, bool arrived);
    HttpHeadInfo* recordOfItem(const VxHttpFileItem* item) const;

    std::map<int, stage::Ref<HttpHeadInfo>> m_mapPlayers;
    std::map<std::string, stage::Ref<HttpImageInfo>> m_mapPictures;
    stage::Ref<HttpHeadInfo> m_pMine;
};

/// The run's one picture manager, as the data pool keeps it.
HttpFileManager* avatars();
