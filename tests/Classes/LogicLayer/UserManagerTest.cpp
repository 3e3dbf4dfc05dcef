/*
 * Checks how the user manager keeps the player's own global record and the records of the users in
 * a room. The fixture is itself the listener, so told holds the notifications in the order they
 * were sent. Server pushes go over the message subject, while setters and room updates are called
 * directly. Both ways end in the same record and the same listener.
 */
#include "LogicLayer/UserManager/UserManager.h"
#include "Classes/ReleaseServices.h"

#include "Data/LogonRecords.h"
#include "support/PackedField.h"

#include <stage/Log.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;

/// The user manager on the bus, with a listener that writes down what it is told.
struct UserRecords : testing::Test, IUserEvent
{
    UserRecords()
    {
        users->init();
        users->addEventListener(this);
        // Room records and scores count as the player's own when their id equals this one, so it
        // is set before any of them arrive.
        users->getGlobalUserData().dwUserID = Me;
    }
    // The manager holds a pointer to this listener, so the services are released here, while told
    // still exists.
    ~UserRecords() override { releaseServices(); }

    void updateUserLscore(std::int64_t chips) override { told.push_back("chips " + std::to_string(chips)); }
    void updateUserGender(std::int32_t gender) override { told.push_back("gender " + std::to_string(gender)); }
    void updateUserFaceId(std::int32_t id) override { told.push_back("face " + std::to_string(id)); }
    void updateUserName(const char* name) override { told.push_back(std::string("name ") + name); }
    void updateUserTavoMoney(std::int32_t amount) override { told.push_back("coins " + std::to_string(amount)); }

    void push(const UserInfoPush& record)
    {
        CMessageSubject::instance()->OnMessage({MDM_GP_USER_PUSH, SUB_GP_USER_INFO}, Payload::of(record));
    }

    // Table and chair together make a seat; the same chair number occurs at several tables.
    static CMD_GR_UserData user(std::uint32_t id, std::uint16_t table, std::uint16_t chair,
                                UserStatus status = UserStatus::Sitting)
    {
        CMD_GR_UserData record{};
        record.dwUserID = id;
        record.wTableID = table;
        record.wChairID = chair;
        record.cbUserStatus = static_cast<std::uint8_t>(status);
        return record;
    }

    static constexpr std::uint32_t Me = 500;
    CUserManager* users = CUserManager::instance();
    std::vector<std::string> told;
};

TEST_F(UserRecords, APushKeepsEveryBitOfTheChipsAndTheFractionOfTheBalance)
{
    users->getGlobalUserData().cbDiamondType = 2;
    users->getGlobalUserData().cbMonthCardType = 3;
    // The balance is stored as 12.9 but told as 12, cut and not rounded; the chips exceed 32 bits
    // and must arrive whole. The coins are told before the chips.
    push({0, 0, 12.9f, 3'000'000'000});
    const GlobalUserData& me = users->getGlobalUserData();
    EXPECT_EQ(copied(me.lScore), 3'000'000'000);
    EXPECT_FLOAT_EQ(copied(me.fTavoCoin), 12.9f);
    EXPECT_EQ(me.cbDiamondType, 2) << "a kind of 0 leaves the kind as it was";
    EXPECT_EQ(me.cbMonthCardType, 3);
    // The labels get the whole number of the balance.
    EXPECT_THAT(told, ElementsAre("coins 12", "chips 3000000000"));

    // Kinds other than 0 do replace the stored ones: 2 becomes 4 and 3 becomes 1.
    push({4, 1, 0.5f, 10});
    EXPECT_EQ(me.cbDiamondType, 4);
    EXPECT_EQ(me.cbMonthCardType, 1);
}

TEST_F(UserRecords, AShortPushIsDropped)
{
    // Thirteen bytes do not fill a push record, so no listener hears of it.
    CMessageSubject::instance()->OnMessage({MDM_GP_USER_PUSH, SUB_GP_USER_INFO},
                                           Payload(std::vector<std::uint8_t>(13)));
    EXPECT_TRUE(told.empty());
}

TEST_F(UserRecords, SettersStoreAndTell)
{
    // 0x10003 is 65539: the listener gets the full number, while the 16-bit field keeps only the
    // low part, 3.
    users->updateUserFaceId(0x10003);
    users->updateUserGender(1);
    // Forty letters are cut to 31, and the listener is told the cut name. The null name after it
    // neither clears the field nor tells anyone.
    users->updateUserName(std::string(40, 'n').c_str());
    users->updateUserName(nullptr);
    EXPECT_EQ(copied(users->getGlobalUserData().wFaceID), 3);
    EXPECT_EQ(fieldText(users->getGlobalUserData().szName), std::string(31, 'n'));
    EXPECT_THAT(told, ElementsAre("face 65539", "gender 1", "name " + std::string(31, 'n')));
}

TEST_F(UserRecords, RoomUsersAreKeptOncePerIdAndLookedUpByTheirChairAtThePlayersTable)
{
    EXPECT_EQ(users->getGlobalChair(), INVALID_CHAIR) << "no own record yet";
    // Users 40 and 90 both have chair 3, at tables 2 and 7. With no own table to choose by, the
    // smaller id wins.
    users->OnAddUserItem(user(40, 2, 3));
    users->OnAddUserItem(user(90, 7, 3));
    EXPECT_EQ(copied(users->getUserDataByChairID(3)->dwUserID), 40u) << "without an own table the smaller id";

    // The player now sits at table 7, which rules out user 40. User 60 has the same table and
    // chair as 90 and a smaller id, but only looks on.
    users->OnAddUserItem(user(Me, 7, 1));
    users->OnAddUserItem(user(60, 7, 3, UserStatus::LookingOn));
    EXPECT_EQ(copied(users->getUserDataByChairID(3)->dwUserID), 90u)
        << "not the stranger at table 2, not the looker-on";
    EXPECT_EQ(users->getUserDataByChairID(5), nullptr);

    // A second record for id 90 replaces the first, so the list stays at four: 40, 60, 90 and 500.
    // Chair 3 at table 7 is left with the looker-on, who does not count.
    users->OnAddUserItem(user(90, INVALID_TABLE, INVALID_CHAIR));
    EXPECT_EQ(users->getUserDataList().size(), 4u);
    EXPECT_EQ(users->getUserDataByChairID(3), nullptr);
    users->OnRemoveUserItem(40);
    // Id 41 was never added; removing it changes nothing.
    users->OnRemoveUserItem(41);
    EXPECT_EQ(users->getUserDataList().size(), 3u);
}

TEST_F(UserRecords, TheOwnScoreFollowsTheRoomAndAStrangersDoesNot)
{
    users->OnAddUserItem(user(Me, 1, 1));
    users->OnAddUserItem(user(70, 1, 2));
    tagUserScore score{};
    score.lScore = 5'000'000'000;
    score.lRestScore = 7;
    score.dwExperience = 33;
    // User 70 is a stranger in the room and 71 is not known at all; neither update may reach the
    // listener.
    users->OnUpdateUserScore(70, 0, score);
    users->OnUpdateUserScore(71, 0, score);
    EXPECT_TRUE(told.empty());
    // One update lands in two places: the rest score in the room record, the experience in the
    // global one.
    users->OnUpdateUserScore(Me, 0, score);
    EXPECT_EQ(copied(users->getMeUserData()->lRestScore), 7);
    EXPECT_EQ(copied(users->getGlobalUserData().dwExperience), 33u);
    EXPECT_THAT(told, ElementsAre("chips 5000000000"));
}

TEST_F(UserRecords, PresetFacesHaveTheirPaths)
{
    // Tests the edges of both lookups: 8 and gender 1 have a picture, the next number up gives an
    // empty path.
    EXPECT_EQ(CUserManager::getSystemUserIco(8), "ui/userInfo/t8.png");
    EXPECT_EQ(CUserManager::getSystemUserIco(9), "");
    EXPECT_EQ(CUserManager::getGenderUserIco(1), "ui/userInfo/t10.png");
    EXPECT_EQ(CUserManager::getGenderUserIco(2), "");
}

}
