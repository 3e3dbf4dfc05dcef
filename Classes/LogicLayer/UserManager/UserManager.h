// Everything the client knows about players: the logged-in player's own record, the users of the current room, and
// the flags that steer how a room is entered and entered again.
#pragma once

#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/RoomRecords.h"

#include <cstdint>
#include <map>
#include <string>

/// The logged-in player, filled by the logon answer before any screen reads it.
struct GlobalUserData
{
    std::uint16_t wFaceID;
    std::uint8_t cbGender;
    std::uint8_t cbReserved;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    std::uint32_t dwExperience;
    char szAccounts[32];
    /// The room-logon password that the login server issued; never logged or shown.
    char szPassWord[33];
    char szGroupName[32];
    char szUnderWrite[32];
    char szName[32];
    std::int64_t lScore;
    std::uint8_t cbBestCard[5];
    std::int64_t lTotalScore;
    std::int64_t lBiggestPot;
    std::int64_t lHighestScore;
    char szReserved[33];
    std::uint8_t cbDiamondType;
    std::uint8_t cbMonthCardType;
    std::uint32_t dwReserved;
    std::uint8_t cbMoorMachine;
    std::uint32_t dwWinCount;
    std::uint32_t dwLostCount;
    std::uint32_t dwDrawCount;
    std::uint32_t dwFleeCount;
    /// The premium balance, fraction and all; labels show the whole number.
    float fTavoCoin;
};

/// How the table state was entered.
enum class QuickEnter : std::uint8_t
{
    None = 0,
    PlayNow = 1,
    FriendFromFriendView = 2,
    FriendFromTable = 3,
    FriendFromLobby = 4,
};

/// Changes of the player's own record.
class IUserEvent
{
public:
    virtual void updateUserLscore(std::int64_t chips) = 0;
    virtual void updateUserGender(std::int32_t gender) = 0;
    virtual void updateUserFaceId(std::int32_t faceId) = 0;
    virtual void updateUserName(const char* name) = 0;
    virtual void updateUserTavoMoney(std::int32_t amount) = 0;

protected:
    ~IUserEvent() = default;
};

class CUserManager final : public Singleton<CUserManager>, public IMessageObserverBase, public CManagerBase<IUserEvent>
{
public:
    void init();
    bool onUpdate(CMD_Command command, Payload payload) override;

    GlobalUserData& getGlobalUserData() { return m_GlobalUserData; }
    std::uint32_t getGlobalUserID() const { return m_GlobalUserData.dwUserID; }
    bool checkIsSelf(std::uint32_t userId) const { return userId == m_GlobalUserData.dwUserID; }

    QuickEnter getQuickEnterFlag() const { return m_cbQuickEnterFlag; }
    void setQuickEnterFlag(QuickEnter flag) { m_cbQuickEnterFlag = flag; }
    /// Play now and the friend joins, which go straight to a room and back to the lobby when it fails.
    bool isQuickEntry() const
    {
        return m_cbQuickEnterFlag != QuickEnter::None && m_cbQuickEnterFlag != QuickEnter::FriendFromTable;
    }
    bool getAllInEnterFlag() const { return m_bAllInEnter; }
    void setAllInEnterFlag(bool allIn) { m_bAllInEnter = allIn; }

    void updateUserLscore(std::int64_t chips);
    void updateUserGender(std::int32_t gender);
    void updateUserFaceId(std::int32_t faceId);
    void updateUserName(const char* name);
    void updateUserTavoMoney(double amount);
    void updateUserDiamondType(std::uint8_t kind);
    void updateMonthCardType(std::uint8_t kind);
    void updateUserMoorMachine(std::int32_t flag);

    void OnAddUserItem(const CMD_GR_UserData& record);
    void OnRemoveUserItem(std::uint32_t userId);
    void OnUpdateUserStatus(std::uint32_t userId, std::uint16_t table, std::uint16_t chair, UserStatus status);
    void OnUpdateUserScore(std::uint32_t userId, std::uint32_t ignored, const tagUserScore& score);
    void clearData();

    CMD_GR_UserData* getUserData(std::uint32_t userId);
    CMD_GR_UserData* getMeUserData() { return getUserData(m_GlobalUserData.dwUserID); }
    /// The user on that chair of the player's own table; without an own table, the first user on such a chair.
    CMD_GR_UserData* getUserDataByChairID(std::uint16_t chair);
    std::uint16_t getGlobalChair();
    std::uint16_t getGlobalTable();
    const std::map<std::uint32_t, CMD_GR_UserData>& getUserDataList() const { return m_UserDataMap; }

    void updateUserCurrentScore(std::uint16_t chair, std::uint64_t amount);
    /// Asks the login server for the daily login reward.
    bool updateUserInfo(std::uint32_t value);
    static std::string getSystemUserIco(std::int32_t n);
    static std::string getGenderUserIco(std::int32_t gender);

    /// Set when the table loses its game; the next room logon clears it and seats the player again.
    bool m_bOffLine = false;

private:
    std::map<std::uint32_t, CMD_GR_UserData> m_UserDataMap;
    GlobalUserData m_GlobalUserData{};
    QuickEnter m_cbQuickEnterFlag = QuickEnter::None;
    bool m_bAllInEnter = false;
};
