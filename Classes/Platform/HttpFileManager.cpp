/*
 * Fetches and caches the pictures of players and of the store, and tells the delegates when a path
 * is ready. Requests meet in records: one for the player himself, one for each other user id, one
 * for each local picture path. A profile record answers at once with the path it has, a store
 * record once its file is there. Downloads go to VxHttpFileQueue with this object as listener and
 * end in oneHttpFileSuccessed or oneHttpFileFailed, which bring the record up to date.
 */
#include "Platform/HttpFileManager.h"

#include "Core/MD5.h"
#include "Platform/DataPool.h"
#include "Platform/MyServerList.h"
#include "VxLib/VxHttpFileQueue.h"
#include "VxLib/VxURL.h"

#include <config/Settings.h>
#include <stage/Files.h>
#include <stage/Log.h>

#include <filesystem>

namespace
{

constexpr const char* StorePictureTag = "sendStoreViewImageDownload";
constexpr int FacebookLogin = 1;
/// Longer names are replaced by their digest, as file systems cut names at 255 bytes.
constexpr std::size_t LongestName = 200;

// A function-local static is made on first use, so setting the source does not depend on the order
// in which globals are built. Until then it is an empty function, which getMyHeaderPath tests for.
std::function<HttpFileManager::OwnPlayer()>& ownPlayerSource()
{
    static std::function<HttpFileManager::OwnPlayer()> source;
    return source;
}

std::string& pictureService()
{
    static std::string address(settings::web::profilePictures);
    return address;
}

// Compared by ranges and not with isalnum, so the locale plays no part and bytes above 127 are
// never plain.
bool isPlainByte(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '_' || byte == '.';
}

/// A file name for any text: every byte that could leave the folder or clash is written as "%XX", and so is a dot
/// at the start, so that no name is ".", ".." or hidden.
std::string cacheName(std::string_view text)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        // A dot is plain except at the start: "..a" becomes "%2E.a", and "a/b" becomes "a%2Fb".
        if (isPlainByte(byte) && !(byte == '.' && name.empty()))
            name += c;
        else
            name.append({'%', Digits[byte >> 4], Digits[byte & 0xF]});
    }
    // An empty text still needs a name, or the path would be that of the folder itself.
    if (name.empty())
        return "%00";
    // The length is taken after escaping: 70 spaces become 210 characters, which is over the
    // limit, so the digest of the unescaped text is used.
    return name.size() > LongestName ? CMD5Encrypt::EncryptData(text) : name;
}

/// The subtype of a content type, as a file name's extension of letters and digits only.
std::string extensionOf(std::string_view subtype)
{
    std::string extension;
    // Parameters after a semicolon are cut off and signs are dropped: "jpeg; q=1" gives "jpeg",
    // and "svg+xml" gives "svgxml".
    for (const char c : subtype.substr(0, subtype.find(';')))
        if (std::isalnum(static_cast<unsigned char>(c)))
            extension += c;
    return extension.substr(0, LongestName);
}

bool isFile(const std::string& path)
{
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}

HttpImageInfo::~HttpImageInfo() = default;

void HttpImageInfo::setDelegates(const DelegateSet<HttpImageInfoDelegate>& delegates)
{
    delegates.notify([this](HttpImageInfoDelegate* delegate) { setDelegate(delegate); });
}

void HttpImageInfo::didGetHttpImageInfo()
{
    m_setDelegates.notify(&HttpImageInfoDelegate::didGetHttpImageInfo, this);
}

HttpHeadInfo* HttpHeadInfo::create(int gender, int faceId, const char* faceCode, int userId)
{
    auto* info = stage::create<HttpHeadInfo>();
    info->setGender(gender);
    info->setFaceID(faceId);
    info->setFaceCode(faceCode);
    info->setUserID(userId);
    return info;
}

std::string HttpHeadInfo::presetPath()
{
    stage::log("getHeaderPath 83 %d", m_nFaceId);
    // An id above PresetBase picks a numbered picture: PresetBase + 3 gives "userInfo/t3.png". Any
    // other id falls back to a picture by gender.
    if (m_nFaceId > PresetBase)
        m_strPath = stage::format("%suserInfo/t%d.png", HttpFileManager::ThemeUri, m_nFaceId - PresetBase);
    else
        m_strPath = std::string(HttpFileManager::ThemeUri) + (m_nGender != 0 ? "userInfo/t10.png" : "userInfo/t9.png");
    return m_strPath;
}

// The order of the tests decides. Without a finished download the answer is a preset. Another
// player's download is used whatever his face id is, while the player's own is used only under a
// Facebook login and with a face id not above PresetBase, so choosing a preset hides a picture
// that was already fetched.
std::string HttpHeadInfo::getHeaderPath()
{
    if (!getIsDownload())
        return presetPath();
    if (!m_bIsMine)
        return getSavePath();
    if (MyServerList::instance()->getLoginType() != FacebookLogin)
        return presetPath();
    stage::log("getHeaderPath 90 %d", m_nFaceId);
    if (m_nFaceId > PresetBase)
        return presetPath();
    stage::log("getHeaderPath 97 %d %s", m_nFaceId, getSavePath());
    return getSavePath();
}

void HttpFileManager::setOwnPlayerSource(std::function<OwnPlayer()> source)
{
    ownPlayerSource() = std::move(source);
}

void HttpFileManager::setPictureService(std::string address)
{
    pictureService() = std::move(address);
}

std::string HttpFileManager::getLoacalFileName(const std::string& url)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is taken:
    // "a.png" stays as it is, and "x/y/a.png" gives "a.png".
    const std::string last = url.substr(url.rfind('/') + 1);
    return (stage::files::storageFolder() / PictureFolder / cacheName(last)).string();
}

void HttpFileManager::requestFacebookHeader(HttpHeadInfo* info)
{
    // Returns early when there is no code to ask with, the picture is here or on its way, or the
    // face id is not ProfilePicture. Callers may therefore ask again each time a path is wanted.
    if (info->getFaceCode().empty() || info->getIsDownload() || info->getFaceID() != HttpHeadInfo::ProfilePicture ||
        info->getIsDownloading())
        return;
    info->setIsDownloading(true);
    const std::string url =
        pictureService() + "/" + VxURL::urlEncode(info->getFaceCode()) + "/picture?return_ssl_resources=1";
    // User 7 is saved as "u_7" with no extension, since the type is known only from the answer;
    // facebookPictureEnded adds it.
    const std::string name = stage::format("%s/u_%d", PictureFolder, info->getUserID());
    stage::files::createFolder(PictureFolder);
    VxHttpFileItem* item =
        VxHttpFileItem::create(url.c_str(), name.c_str(), this, stage::format("%d", info->getUserID()).c_str());
    item->setForceDownload(true);
    // Set before the item is queued, because recordOfItem finds the record by this pointer when
    // the download ends.
    info->setHttpFileItem(item);
    VxHttpFileQueue::getInstance()->addHttpFileItem(item);
}

void HttpFileManager::getMyHeaderPath(HttpHeadInfoDelegate* delegate)
{
    // Asked anew on each call, so that a change of account, face or gender is noticed.
    const OwnPlayer player = ownPlayerSource() ? ownPlayerSource()() : OwnPlayer{};
    if (!m_pMine)
    {
        m_pMine = new HttpHeadInfo;
        m_pMine->setIsMine(true);
        m_pMine->setUserID(player.userId);
    }
    else if (m_pMine->getUserID() != player.userId)
    {
        // Another account in the same run: the earlier account's picture is not this one's.
        VxHttpFileQueue::getInstance()->removeHttpFileItem(m_pMine->getHttpFileItem());
        // With the pointer gone, recordOfItem no longer matches the old item to this record. The
        // download flag and the path go too, or getHeaderPath would still give the old file.
        m_pMine->setHttpFileItem(nullptr);
        m_pMine->setIsDownloading(false);
        m_pMine->setIsDownlaod(false);
        m_pMine->setSavePath("");
        m_pMine->setUserID(player.userId);
    }
    m_pMine->setDelegate(delegate);
    const std::string code = MyServerList::instance()->getFaceBookid();
    m_pMine->setFaceCode(code.c_str());
    stage::log("My facebook code %s", code);
    // The code and the face id must be in place before requestFacebookHeader, which reads both to
    // decide whether to fetch.
    m_pMine->setFaceID(player.faceId);
    m_pMine->setGender(player.gender);
    if (MyServerList::instance()->getLoginType() == FacebookLogin)
    {
        requestFacebookHeader(m_pMine);
        stage::log("rquest facebook header");
    }
    // Reports at once with the path that holds now. If a download was started, the delegates are
    // told again when it arrives, so they must accept more than one call.
    m_pMine->didGetMyHeaderPath();
}

void HttpFileManager::getPlayerHeaderPath(HttpHeadInfo* info)
{
    if (!info)
        return;
    // The first info for a user becomes his record; a later one only passes its delegates on to
    // it. getPlayerHeader gives the record that holds the path.
    auto& record = m_mapPlayers[info->getUserID()];
    if (!record)
    {
        record = info;
        requestFacebookHeader(info);
        return info->didGetPlayerHeaderPath();
    }
    record->setDelegates(info->getDelegates());
    if (!record->getIsDownload())
        requestFacebookHeader(record);
    record->didGetPlayerHeaderPath();
}

void HttpFileManager::sendStoreViewImageDownload(const char* url, stage::Object* object,
                                                 HttpImageInfoDelegate* delegate)
{
    if (!url)
        return;
    // This path is the map's key and also the item's path, by which the end of the download finds
    // the record again, so the two must stay the same text.
    const std::string key = getLoacalFileName(url);
    auto& record = m_mapPictures[key];
    if (!record)
    {
        record = new HttpImageInfo;
        record->setSavePath(key);
    }
    record->setObject(object);
    record->setDelegate(delegate);
    // The disk is asked before the flags, so a picture saved in an earlier run is used without a
    // download.
    if (isFile(key))
    {
        record->setIsDownlaod(true);
        return record->didGetHttpImageInfo();
    }
    if (record->getIsDownload())
        return record->didGetHttpImageInfo();
    // One download serves the record; the delegate set above is told when it ends.
    if (record->getIsDownloading())
        return;
    stage::files::createFolder(PictureFolder);
    VxHttpFileItem* item = VxHttpFileItem::create(url, key.c_str(), this, StorePictureTag);
    item->setForceDownload(true);
    // Item and flag are set before queuing, so that the end of the download, however early, has
    // the last word on them.
    record->setHttpFileItem(item);
    record->setIsDownloading(true);
    VxHttpFileQueue::getInstance()->addHttpFileItem(item);
}

void HttpFileManager::withdraw(HttpImageInfo* record, HttpImageInfoDelegate* delegate)
{
    // A record without this delegate is left alone, so a view may withdraw from all records
    // without stopping downloads it has no part in.
    if (!record || !record->hasDelegate(delegate))
        return;
    VxHttpFileQueue::getInstance()->removeHttpFileItem(record->getHttpFileItem());
    record->setHttpFileItem(nullptr);
    // With the flag down, a later request can queue the download again.
    record->setIsDownloading(false);
    record->removeDelegate(delegate);
}

// The player's own record is held apart from this map, and its delegates leave through
// removeMyHttpHeadInfoDelegate.
void HttpFileManager::removeHttpHeadInfoDelegate(HttpHeadInfoDelegate* delegate)
{
    for (const auto& [id, record] : m_mapPlayers)
        withdraw(record, delegate);
}

void HttpFileManager::removeMyHttpHeadInfoDelegate(HttpHeadInfoDelegate* delegate)
{
    withdraw(m_pMine, delegate);
}

void HttpFileManager::removeHttpImageInfoDelegate(HttpImageInfoDelegate* delegate)
{
    for (const auto& [path, record] : m_mapPictures)
        withdraw(record, delegate);
}

// Stops the store downloads and drops their delegates without calling them. The records stay with
// their paths and finished flags.
void HttpFileManager::cleanHttpImageDowloadQueue()
{
    for (const auto& [path, record] : m_mapPictures)
    {
        VxHttpFileQueue::getInstance()->removeHttpFileItem(record->getHttpFileItem());
        record->setHttpFileItem(nullptr);
        record->setObject(nullptr);
        record->setIsDownloading(false);
        record->clearDelegate();
    }
}

HttpHeadInfo* HttpFileManager::getPlayerHeader(int userId) const
{
    // Uses find, because operator[] would add an empty record for an unknown user.
    const auto record = m_mapPlayers.find(userId);
    return record == m_mapPlayers.end() ? nullptr : record->second.get();
}

HttpHeadInfo* HttpFileManager::recordOfItem(const VxHttpFileItem* item) const
{
    // The player's own record and a list's row of his may each be fetching the same user's picture.
    if (m_pMine && m_pMine->getHttpFileItem() == item)
        return m_pMine;
    for (const auto& [id, record] : m_mapPlayers)
        if (record->getHttpFileItem() == item)
            return record;
    return nullptr;
}

void HttpFileManager::oneHttpFileSuccessed(VxHttpFileItem* item)
{
    // Store items carry the fixed tag and profile items the user id, such as "7", so this one test
    // parts the two kinds.
    if (item->getTag() != StorePictureTag)
        return facebookPictureEnded(item, true);
    const auto record = m_mapPictures.find(item->getPath());
    if (record == m_mapPictures.end())
        return;
    record->second->setSavePath(item->getPath());
    record->second->setIsDownlaod(true);
    record->second->setIsDownloading(false);
    // Called once the path and flags are set, and before the item and the object are let go, so
    // the record is complete while the delegates run.
    record->second->didGetHttpImageInfo();
    record->second->setHttpFileItem(nullptr);
    record->second->setObject(nullptr);
}

void HttpFileManager::oneHttpFileFailed(VxHttpFileItem* item, int)
{
    if (item->getTag() != StorePictureTag)
        return facebookPictureEnded(item, false);
    const auto record = m_mapPictures.find(item->getPath());
    if (record == m_mapPictures.end())
        return;
    // A failure calls no delegate; with both flags down, the next request for the picture tries
    // again.
    record->second->setIsDownlaod(false);
    record->second->setIsDownloading(false);
    record->second->setHttpFileItem(nullptr);
    record->second->setObject(nullptr);
}

void HttpFileManager::facebookPictureEnded(VxHttpFileItem* item, bool arrived)
{
    HttpHeadInfo* record = recordOfItem(item);
    std::string named;
    if (arrived)
    {
        // With the subtype "jpeg", a save path ending in "u_7" becomes one ending in "u_7.jpeg".
        named = item->getSavePath() + "." + extensionOf(item->getFileSuffix());
        // An older file of that name is cleared away first, so the rename does not depend on being
        // able to replace it. A failed rename counts as a failed download.
        stage::files::remove(named);
        arrived = stage::files::rename(item->getSavePath(), named);
    }
    // The file gets its final name even when no record waits for it any more; only the report
    // falls away.
    if (!record)
        return;
    record->setIsDownloading(false);
    record->setHttpFileItem(nullptr);
    record->setIsDownlaod(arrived);
    if (!arrived)
        return;
    // The path goes in before the delegates are called, since getHeaderPath gives it to them.
    record->setSavePath(named);
    if (record->getIsMine())
        record->didGetMyHeaderPath();
    else
        record->didGetPlayerHeaderPath();
}

// The pool makes the manager on the first call. After DataPool::clear the next call makes a new
// one, so the pointer must not be kept across it.
HttpFileManager* avatars()
{
    return DataPool::getInstance()->get<HttpFileManager>();
}
