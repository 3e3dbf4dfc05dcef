// The login server's logic: logs a role name on, issues its room password, sends the logon option and the room list,
// and takes the newcomer guide's steps.
#pragma once

#include "core/AccountBook.h"
#include "core/Outbox.h"
#include "core/SocialBook.h"
#include "login/RewardService.h"

#include "Data/LogonRecords.h"

#include <map>

namespace practice
{

class LoginService final : public Service
{
public:
    /// Why a logon is refused, as 13/131 carries it.
    static constexpr std::uint32_t kUnknownAccount = 1;

    LoginService(AccountBook& accounts, Outbox& outbox, std::vector<tagGameServer> rooms, std::uint32_t seed = 1);

    void onOpen(LinkId link) override;
    void onMessage(LinkId link, CMD_Command command, Payload payload) override;
    void onClose(LinkId link) override;
    void onTime(Millis) override {}

    /// Friends, follows and presents; without it the friend commands go unanswered.
    void setSocial(SocialBook* social) { m_social = social; }
    /// How many friends a page of the friend list holds.
    static constexpr std::size_t kFriendsPerPage = 20;
    /// The preset heads that a player may choose.
    static constexpr std::uint16_t kPresetHeads = 10;
    /// The world rankings' kinds; the friends rankings' follow them.
    static constexpr std::uint16_t kWorldKinds = 3;
    /// Tells the player, wherever logged on, the chips and premium balance that the book now holds.
    void pushUserInfo(std::uint32_t userId);

private:
    bool onLogon(LinkId link, Payload payload);
    bool onGuideStep(LinkId link, Payload payload);
    void sendLogonSuccess(LinkId link, const Account& account);
    void sendLogonOption(LinkId link, const Account& account);
    bool onUserService(LinkId link, std::uint32_t user, std::uint16_t sub, Payload payload);
    bool onFriendCommand(LinkId link, std::uint32_t user, std::uint16_t sub, Payload payload);
    void sendRanking(LinkId link, std::uint32_t user, std::uint16_t kind, std::uint16_t page);
    void sendFriendList(LinkId link, std::uint32_t user, std::uint16_t type, std::uint16_t page);
    void sendPresentList(LinkId link, std::uint32_t user);

    AccountBook& m_accounts;
    Outbox& m_outbox;
    std::vector<tagGameServer> m_rooms;
    RewardService m_rewards;
    /// The user logged on over each link.
    std::map<LinkId, std::uint32_t> m_users;
    SocialBook* m_social = nullptr;
};

}
