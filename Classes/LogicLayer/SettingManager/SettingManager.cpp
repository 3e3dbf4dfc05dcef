/*
 * Handles the login server's user-service replies and sends the ranking and daily reward requests.
 * onUpdate passes each reply to OnMDM_GP_USER, which checks its size before anything is changed
 * and then updates the player's record in CUserManager or calls a dialog. The ranking list is the
 * only state kept here: onRequestRanking empties it and OnSubRankingList fills it again.
 */
#include "LogicLayer/SettingManager/SettingManager.h"

#include "ComLayer/SocketManager.h"
#include "Core/LanguageTemplate.h"
#include "Data/LogonRecords.h"
#include "LogicLayer/UserManager/UserManager.h"
#include "ModuleLayer/DialogModule/DialogModule.h"
#include "UILayer/Common/UIDialog.h"
#include "UILayer/Common/UIGoldRain.h"

#include <stage/Log.h>

#include <array>

namespace
{

// A reply needs both an entry here and a case in OnMDM_GP_USER; without the entry it does not
// reach this manager.
constexpr std::array<CMD_Command, 9> Commands{{{MDM_GP_USER, SUB_GP_MOOR_MACHINE_SET},
                                               {MDM_GP_USER, SUB_GP_MOOR_MACHINE_CLEAR},
                                               {MDM_GP_USER, SUB_GP_FACE_DATA},
                                               {MDM_GP_USER, SUB_GP_UPLOAD_FACE_RESULT},
                                               {MDM_GP_USER, SUB_GP_DELETE_FACE_RESULT},
                                               {MDM_GP_USER, SUB_GP_MODIFY_INDIVIDUAL_RESULT},
                                               {MDM_GP_USER, SUB_GP_RANKING_LIST},
                                               {MDM_GP_USER, SUB_GP_DAILY_LOGIN_RESULT},
                                               {MDM_GP_USER, SUB_GP_SET_FACE_RESULT}}};

CUserManager* users()
{
    return CUserManager::instance();
}

/// The record, if the payload is just that; otherwise a log line with the size test that failed.
template <class Record>
std::optional<Record> exactRecord(Payload payload, const char* check)
{
    // A longer payload is refused as well as a shorter one, unlike leading(), which some of the
    // replies below use.
    const auto record = payload.exactly<Record>();
    if (!record)
        stage::log("CSettingManager %s failed", check);
    return record;
}

}

void CSettingManager::init()
{
    CMessageSubject::instance()->RegObserver(Commands, this);
}

void CSettingManager::destroy()
{
    CMessageSubject::instance()->DelObserver(Commands, this);
}

bool CSettingManager::onUpdate(CMD_Command command, Payload payload)
{
    // The handler's verdict is dropped: the bus is told true even for a reply that failed its size
    // test.
    if (command.wMainCmdID == MDM_GP_USER)
        OnMDM_GP_USER(command.wSubCmdID, payload);
    return true;
}

std::optional<std::int32_t> CSettingManager::pagesFor(std::int32_t total)
{
    // Empty means that the total is unusable, which lets the caller keep an earlier page count. A
    // total of 0 still has one page to show.
    if (total < 0)
        return std::nullopt;
    if (total == 0)
        return 1;
    // Rounds up: with pages of ten, 30 players give 3 pages and 25 give 2 + 1 = 3.
    return total / RANKING_PAGE_SIZE + (total % RANKING_PAGE_SIZE != 0 ? 1 : 0);
}

bool CSettingManager::onRequestRanking(std::int32_t kind, std::int32_t page)
{
    // Cleared before sending, so that rows of the previous kind or page are not shown while the
    // answer is awaited, or if the send fails.
    clearRankingData();
    // Kind and page travel as 16-bit numbers, so larger values would be cut.
    const RankingRequest request{users()->getGlobalUserID(), static_cast<std::uint16_t>(kind),
                                 static_cast<std::uint16_t>(page)};
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_RANKING_REQUEST, Payload::of(request));
}

bool CSettingManager::onRequestReceiveDailylog()
{
    return CSocketManager::instance()->sendData(MDM_GP_USER, SUB_GP_DAILY_LOGIN_RECEIVE,
                                                Payload::of(users()->getGlobalUserID()));
}

bool CSettingManager::OnMDM_GP_USER(std::uint16_t sub, Payload payload)
{
    switch (sub)
    {
    case SUB_GP_FACE_DATA: {
        // The head is read even from a short payload, so the size test below must pass before its
        // length means anything.
        const auto head = payload.padded<FaceDataHead>();
        // Both sizes are compared as 16-bit numbers: a payload of 70,000 bytes counts as 4,464.
        // The notice is only checked, and none of its data is stored.
        const auto expected = static_cast<std::uint16_t>(sizeof head + head.dwLength);
        if (payload.size() < sizeof head || static_cast<std::uint16_t>(payload.size()) != expected)
        {
            stage::log("nDataSize == wSendSize");
            return false;
        }
        return true;
    }
    case SUB_GP_UPLOAD_FACE_RESULT:
        return exactRecord<CMD_GP_UploadFaceResult>(payload, "sizeof(CMD_GP_UploadFaceResult) == nDataSize")
            .has_value();
    case SUB_GP_DELETE_FACE_RESULT:
        return exactRecord<CMD_GP_DeleteFaceResult>(payload, "sizeof(CMD_GP_DeleteFaceResult) == nDataSize")
            .has_value();
    case SUB_GP_MOOR_MACHINE_SET:
    case SUB_GP_MOOR_MACHINE_CLEAR: {
        // Only the first byte counts. 0 means done, and the record then becomes 1 for a set and 0
        // for a clear; any other value leaves it alone. An empty payload gives false.
        const auto result = payload.leading<std::uint8_t>();
        if (result && *result == 0)
            users()->updateUserMoorMachine(sub == SUB_GP_MOOR_MACHINE_SET ? 1 : 0);
        return result.has_value();
    }
    case SUB_GP_MODIFY_INDIVIDUAL_RESULT: {
        const auto result =
            exactRecord<CMD_GP_ModifyIndividualResult>(payload, "sizeof(CMD_GP_ModifyIndividualResult) == nDataSize");
        // A refusal is still a well-formed reply, so it returns true with the record untouched;
        // only a wrong size gives false.
        if (!result || result->cbSuccess == 0)
            return result.has_value();
        const std::int32_t face = result->wFaceID;
        users()->updateUserGender(result->wGender);
        stage::log("%d", face);
        users()->updateUserFaceId(face);
        users()->updateUserName(fieldText(result->szNickName).c_str());
        return true;
    }
    case SUB_GP_SET_FACE_RESULT: {
        // Bytes after the record are tolerated here. The dialog appears for success and failure
        // alike, but the face changes only on success.
        const auto result = payload.leading<SetFaceResult>();
        if (!result)
            return false;
        if (result->cbSuccess != 0)
            users()->updateUserFaceId(result->wFaceID);
        UIDialog::show("",
                       CLanguageTemplate::instance()->getValue(result->cbSuccess != 0 ? "head_success" : "head_Fail"));
        return true;
    }
    case SUB_GP_RANKING_LIST: return OnSubRankingList(payload);
    case SUB_GP_DAILY_LOGIN_RESULT: return OnSubDailyLogin(payload);
    default: return false;
    }
}

bool CSettingManager::OnSubRankingList(Payload payload)
{
    // Rows that do not fill whole records are refused before the old list is touched.
    const auto records = payload.array<tagUserRankInfo>();
    if (!records)
    {
        stage::log("nDataSize%sizeof(tagUserRankInfo)==0");
        return false;
    }
    // Each answer replaces the list, so that a page asked for earlier never shows its rows in a later page.
    m_mpUserRank.clear();
    std::int32_t pages = 0;
    // Rows are keyed by their place in this answer, starting at 0 on every page, so a key is not
    // the player's overall rank.
    for (std::size_t i = 0; i < records->size(); ++i)
    {
        const tagUserRankInfo& record = (*records)[i];
        m_mpUserRank.emplace(static_cast<std::int32_t>(i), record);
        // Every row carries the total and the last usable one decides: totals of 25 and then -1
        // leave 3 pages.
        pages = pagesFor(record.nTotal).value_or(pages);
    }
    // Also called for an empty answer, which reports 0 pages, so the dialog hears of every list
    // that was accepted.
    CDialogModule::instance()->actRankingLoadFinish(pages);
    return true;
}

bool CSettingManager::OnSubDailyLogin(Payload payload)
{
    const auto result = exactRecord<CMD_GP_DailyLoginRet>(payload, "sizeof(CMD_GP_DailyLoginRet) == nDataSize");
    // A reward that was not granted returns true and leaves both the balance and the dialog as
    // they are.
    if (!result || result->cbSuccess == 0)
        return result.has_value();
    // The whole balance: 3,000,000,000 chips and a reward must not turn negative.
    std::int64_t chips = users()->getGlobalUserData().lScore;
    // A sum beyond 64 bits ends here, with the stored balance unchanged, the dialog still open and
    // no gold rain.
    if (__builtin_add_overflow(chips, std::int64_t{result->lReward}, &chips))
        return false;
    users()->updateUserLscore(chips);
    CDialogModule::instance()->closeDailylogReward();
    UIGoldRain::show();
    return true;
}
