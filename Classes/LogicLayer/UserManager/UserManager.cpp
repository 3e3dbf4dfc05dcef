/*
 * Applies server pushes and room events to two stores: m_GlobalUserData for the logged-in player
 * and m_UserDataMap for the room's users by id. The player can be in both, so a score update for
 * the own id is written to the room entry and then copied to the global record. Update methods
 * that have listeners write the field first and notify afterwards. The player's own table and
 * chair come from the room map, so they are invalid until OnAddUserItem has stored the player's
 * entry.
 */
#include "LogicLayer/UserManager/UserManager.h"

#include "ComLayer/SocketManager.h"
#include "Data/LogonRecords.h"
#include "Platform/FacebookProxy.h"
#include "Platform/HttpFileManager.h"
#include "Platform/MyServerList.h"

#include <stage/Log.h>

#include <algorithm>
#include <cmath>

namespace
{

constexpr std::uint16_t SUB_GP_DAILY_RECEIVE = 4435;
constexpr std::int32_t SystemIconCount = 8;

/// The Facebook profile's gender as the records keep it.
std::uint8_t genderOf(const PlatformUserInfo& profile)
{
    // Anything but the exact text "male", an empty text included, gives 0.
    return profile.m_strGender == "male" ? 1 : 0;
}

}

void CUserManager::init()
{
    CMessageSubject::instance()->RegObserver(MDM_GP_USER_PUSH, SUB_GP_USER_INFO, this);
    // The function captures nothing and reads the record each time it runs, so a face or gender
    // changed after init is picked up.
    HttpFileManager::setOwnPlayerSource([] {
        const GlobalUserData& me = CUserManager::instance()->getGlobalUserData();
        return HttpFileManager::OwnPlayer{static_cast<int>(me.dwUserID), me.wFaceID, me.cbGender};
    });
}

bool CUserManager::onUpdate(CMD_Command command, Payload payload)
{
    // False marks another main command; a push of this one returns true even when its sub-command
    // is ignored or its payload cannot be read.
    if (command.wMainCmdID != MDM_GP_USER_PUSH)
        return false;
    if (command.wSubCmdID != SUB_GP_USER_INFO)
        return true;
    const auto push = payload.leading<UserInfoPush>();
    if (!push)
    {
        stage::log("CUserManager::onUpdate SUB_GP_USER_INFO size %d", payload.size());
        return true;
    }
    stage::log("CUserManager::onUpdate 49 SUB_GP_USER_INFO %d %d %f %lld", push->cbDiamondType, push->cbMonthCardType,
               push->fTavoCoin, push->lScore);
    // The balance keeps its fraction and the chips all their bits: paid currency must not be lost on the way.
    updateUserTavoMoney(push->fTavoCoin);
    updateUserLscore(push->lScore);
    updateMonthCardType(push->cbMonthCardType);
    updateUserDiamondType(push->cbDiamondType);
    return true;
}

void CUserManager::updateUserLscore(std::int64_t chips)
{
    // Stored before the listeners run, so that one of them reading the global record finds the new
    // chips.
    m_GlobalUserData.lScore = chips;
    notify(&IUserEvent::updateUserLscore, chips);
}

void CUserManager::updateUserGender(std::int32_t gender)
{
    m_GlobalUserData.cbGender = static_cast<std::uint8_t>(gender);
    notify(&IUserEvent::updateUserGender, gender);
}

void CUserManager::updateUserFaceId(std::int32_t faceId)
{
    m_GlobalUserData.wFaceID = static_cast<std::uint16_t>(faceId);
    notify(&IUserEvent::updateUserFaceId, faceId);
}

void CUserManager::updateUserName(const char* name)
{
    if (!name)
        return;
    setFieldText(m_GlobalUserData.szName, name);
    // Listeners get the stored field, not the argument, so that what they show agrees with the
    // record.
    notify(&IUserEvent::updateUserName, static_cast<const char*>(m_GlobalUserData.szName));
}

void CUserManager::updateUserTavoMoney(double amount)
{
    // A balance that is no number leaves the one we have; one past the listeners' range reaches them at its edge.
    if (!std::isfinite(amount))
    {
        stage::log("CUserManager::updateUserTavoMoney %f is no balance", amount);
        return;
    }
    m_GlobalUserData.fTavoCoin = static_cast<float>(amount);
    // The fraction is cut towards zero and the range limited before the cast, since converting an
    // out-of-range double to an integer is undefined. 12.9 reaches the listeners as 12, -3.7 as -3
    // and 3000000000 as 2147483647.
    const double whole = std::clamp(std::trunc(amount), double{INT32_MIN}, double{INT32_MAX});
    notify(&IUserEvent::updateUserTavoMoney, static_cast<std::int32_t>(whole));
}

void CUserManager::updateUserDiamondType(std::uint8_t kind)
{
    // Zero leaves the stored kind alone: with 2 stored, a push of 0 keeps 2. No listener is told
    // of a change.
    if (kind != 0)
        m_GlobalUserData.cbDiamondType = kind;
}

void CUserManager::updateMonthCardType(std::uint8_t kind)
{
    // As with the diamond type, zero cannot clear a card that is already recorded.
    if (kind != 0)
        m_GlobalUserData.cbMonthCardType = kind;
}

void CUserManager::updateUserMoorMachine(std::int32_t flag)
{
    m_GlobalUserData.cbMoorMachine = static_cast<std::uint8_t>(flag);
}

void CUserManager::OnAddUserItem(const CMD_GR_UserData& record)
{
    const std::uint32_t userId = record.dwUserID;
    // A user who is already listed is overwritten. The reference points into the map, so the
    // changes below reach the stored entry and not the caller's record.
    CMD_GR_UserData& stored = m_UserDataMap[userId] = record;
    const PlatformUserInfo* profile = CFacebookProxy::instance()->getUserInfo();
    // The player's own entry takes gender and name from the Facebook profile when the login was
    // made that way and a profile is at hand; other users keep what the server sent.
    if (checkIsSelf(userId) && MyServerList::instance()->getLoginType() == LOGIN_TYPE_FACEBOOK && profile)
    {
        stored.cbGender = genderOf(*profile);
        setFieldText(stored.szUserName, profile->m_strName);
        stage::log("myUserData AddItem");
    }
}

void CUserManager::OnRemoveUserItem(std::uint32_t userId)
{
    m_UserDataMap.erase(userId);
}

void CUserManager::OnUpdateUserStatus(std::uint32_t userId, std::uint16_t table, std::uint16_t chair, UserStatus status)
{
    // An unknown id is ignored; the lookup never creates an entry, so a late status cannot bring
    // back a removed user.
    if (CMD_GR_UserData* user = getUserData(userId))
    {
        user->wTableID = table;
        user->wChairID = chair;
        user->cbUserStatus = static_cast<std::uint8_t>(status);
    }
}

void CUserManager::OnUpdateUserScore(std::uint32_t userId, std::uint32_t, const tagUserScore& score)
{
    CMD_GR_UserData* user = getUserData(userId);
    if (!user)
        return;
    user->lScore = score.lScore;
    user->lRestScore = score.lRestScore;
    user->dwWinCount = score.dwWinCount;
    user->dwLostCount = score.dwLostCount;
    user->dwDrawCount = score.dwDrawCount;
    user->dwFleeCount = score.dwFleeCount;
    user->dwExperience = score.dwExperience;
    if (checkIsSelf(userId))
    {
        // Written before updateUserLscore, whose listeners then see the new experience as well.
        // The win, loss, draw and flee counts stay in the room entry and are not copied here.
        m_GlobalUserData.dwExperience = score.dwExperience;
        updateUserLscore(user->lScore);
    }
}

void CUserManager::clearData()
{
    // The global record survives, but the player's own entry goes too, so getGlobalTable and
    // getGlobalChair give the invalid values until it is added again.
    m_UserDataMap.clear();
    stage::log("myUserData clearData");
}

// The pointer leads into the map: it stays good while other users come and go, and ends when this
// user is removed or the map is cleared.
CMD_GR_UserData* CUserManager::getUserData(std::uint32_t userId)
{
    const auto found = m_UserDataMap.find(userId);
    return found == m_UserDataMap.end() ? nullptr : &found->second;
}

CMD_GR_UserData* CUserManager::getUserDataByChairID(std::uint16_t chair)
{
    // At the player's table only: a looker-on or someone at another table shares chair numbers with the seats here.
    const std::uint16_t ownTable = getGlobalTable();
    // With the player at table 3, a search for chair 2 passes over a user on chair 2 of table 5
    // and a looker-on at table 3. Without an own table both tests fall away, and the lowest user
    // id on such a chair wins.
    for (auto& [id, user] : m_UserDataMap)
        if (user.wChairID == chair && (ownTable == INVALID_TABLE || user.wTableID == ownTable) &&
            (ownTable == INVALID_TABLE || user.cbUserStatus != static_cast<std::uint8_t>(UserStatus::LookingOn)))
            return &user;
    return nullptr;
}

std::uint16_t CUserManager::getGlobalChair()
{
    const CMD_GR_UserData* me = getMeUserData();
    return me ? me->wChairID : INVALID_CHAIR;
}

std::uint16_t CUserManager::getGlobalTable()
{
    const CMD_GR_UserData* me = getMeUserData();
    return me ? me->wTableID : INVALID_TABLE;
}

void CUserManager::updateUserCurrentScore(std::uint16_t chair, std::uint64_t amount)
{
    // The sum is unsigned so that it wraps instead of overflowing, which lets the amount carry a
    // negative change: 2^64 - 50 turns 1000 chips into 950. Only the room entry changes; the
    // global record and the listeners are left out, even for the player's own chair.
    if (CMD_GR_UserData* user = getUserDataByChairID(chair))
        user->lScore = static_cast<std::int64_t>(static_cast<std::uint64_t>(user->lScore) + amount);
}

bool CUserManager::updateUserInfo(std::uint32_t value)
{
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_DAILY_RECEIVE, Payload::of(value));
}

std::string CUserManager::getSystemUserIco(std::int32_t n)
{
    // Numbers 1 to 8 name a picture, so 3 gives ui/userInfo/t3.png; 0 or 9 gives an empty string.
    return n >= 1 && n <= SystemIconCount ? stage::format("ui/userInfo/t%d.png", n) : std::string();
}

std::string CUserManager::getGenderUserIco(std::int32_t gender)
{
    // The two gender pictures are numbered on from the eight system ones; any other value gives an
    // empty string.
    switch (gender)
    {
    case 0: return "ui/userInfo/t9.png";
    case 1: return "ui/userInfo/t10.png";
    default: return {};
    }
}
