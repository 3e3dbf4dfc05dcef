// The user-service replies of the login server: profile, gender, name and preset head, the rankings, the daily
// reward and the face and moor-machine notices. Each reply goes straight into the player's record or to its dialog.
#pragma once

#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/UserServiceRecords.h"

#include <cstdint>
#include <map>

class CSettingManager final : public Singleton<CSettingManager>, public IMessageObserverBase
{
public:
    using RankList = std::map<std::int32_t, tagUserRankInfo>;

    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;

    /// Empties the list and asks for one page of a ranking kind (1 to 6).
    bool onRequestRanking(std::int32_t kind, std::int32_t page);
    bool onRequestReceiveDailylog();
    void clearRankingData() { m_mpUserRank.clear(); }
    const RankList& getUserRank() const { return m_mpUserRank; }

    /// Pages of ten players for a ranking of that many; a negative total counts nothing.
    static std::optional<std::int32_t> pagesFor(std::int32_t total);

private:
    bool OnMDM_GP_USER(std::uint16_t sub, Payload payload);
    bool OnSubRankingList(Payload payload);
    bool OnSubDailyLogin(Payload payload);

    RankList m_mpUserRank;
};
