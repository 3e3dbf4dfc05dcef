#include "login/LoginService.h"

#include "Data/PacketHead.h"
#include "Data/PacketHelper.h"

#include <cstring>

namespace practice
{
namespace
{

constexpr std::size_t kLargestPayload = packet::MaxSendPayload;

}

LoginService::LoginService(AccountBook& accounts, Outbox& outbox, std::vector<tagGameServer> rooms, std::uint32_t seed)
    : m_accounts(accounts), m_outbox(outbox), m_rooms(std::move(rooms)), m_rewards(accounts, outbox, seed)
{
}

void LoginService::onOpen(LinkId) {}

void LoginService::onClose(LinkId link)
{
    m_users.erase(link);
}

void LoginService::onMessage(LinkId link, CMD_Command command, Payload payload)
{
    bool understood = false;
    if (command == CMD_Command{MDM_GP_LOGON, SUB_GP_LOGON_REQUEST})
        understood = onLogon(link, payload);
    else if (command == CMD_Command{MDM_GP_USER, SUB_GP_GUIDE_STEP})
        understood = onGuideStep(link, payload);
    else if (RewardService::handles(command))
    {
        const auto user = m_users.find(link);
        understood = user != m_users.end() && m_rewards.onMessage(link, user->second, command, payload);
    }
    else if (command == kKeepAlive)
        understood = true;
    else
        // Commands of other services come here too; a practice peer lets them pass unanswered.
        understood = command.wMainCmdID != MDM_GP_LOGON;
    if (!understood)
        m_outbox.close(link);
}

bool LoginService::onLogon(LinkId link, Payload payload)
{
    const auto request = payload.leading<RegisterAccounts>();
    if (!request)
        return false;
    const auto account = m_accounts.byRoleName(fieldText(request->szAccounts));
    if (!account || account->computer)
    {
        m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_ERROR, CMD_GP_LogonError{kUnknownAccount});
        return true;
    }
    const std::string nickName = fieldText(request->szNickName);
    m_accounts.update(account->userId, [&](Account& stored) {
        if (!nickName.empty() && stored.name.starts_with("Player "))
            stored.name = nickName;
        if (request->wLoginType == LOGIN_TYPE_FACEBOOK)
            stored.faceId = request->wFaceID;
    });
    m_accounts.issueRoomPassword(account->userId);
    m_users[link] = account->userId;

    const Account current = *m_accounts.byUser(account->userId);
    sendLogonSuccess(link, current);
    sendLogonOption(link, current);
    std::vector<std::uint8_t> list;
    for (const tagGameServer& room : m_rooms)
        appendRecord(list, room);
    m_outbox.send(link, {MDM_GP_SERVER_LIST, SUB_GP_SERVER_LIST}, list);
    m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
    return true;
}

void LoginService::sendLogonSuccess(LinkId link, const Account& account)
{
    LogonSuccessMessage success{};
    success.wFaceID = account.faceId;
    success.cbGender = account.gender;
    success.dwUserID = account.userId;
    success.dwGameID = account.gameId;
    success.dwWinCount = account.wins;
    success.dwLostCount = account.losses;
    success.lScore = account.chips;
    success.fTavoCoin = static_cast<float>(account.tavo);
    success.lBiggestPot = account.biggestPot;
    success.lHighestScore = account.highestChips;

    std::array<std::uint8_t, kLargestPayload> packet{};
    std::memcpy(packet.data(), &success, sizeof success);
    CSendPacketHelper blocks(std::span(packet).subspan(sizeof success));
    const auto text = [&](std::uint16_t kind, const std::string& value) {
        blocks.AddPacket(std::span(reinterpret_cast<const std::uint8_t*>(value.c_str()), value.size() + 1), kind);
    };
    text(DTP_USER_ACCOUNTS, account.roleName);
    text(DTP_USER_PASS, account.roomPassword);
    text(DTP_USER_NAME, account.name.substr(0, 31));
    m_outbox.send(link, {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS},
                  std::span(packet).first(sizeof success + blocks.GetDataSize()));
}

void LoginService::sendLogonOption(LinkId link, const Account& account)
{
    // The client logs on twice on its way back to the lobby: only the first logon of a run offers anything.
    CMD_GP_LogonOption option{};
    option.dwGuideFlag = 1;
    option.dwNoviceStep = account.guideSteps;
    if (!account.offered)
    {
        option.wLoginDays = 1;
        // The field is packed: no typed pointer into it.
        std::memcpy(option.lDayReward, kDailyRewards, sizeof kDailyRewards);
        option.dwGuideFlag = account.guideSteps == 0 ? 0 : 1;
        m_accounts.update(account.userId, [](Account& stored) { stored.offered = true; });
    }
    m_outbox.send(link, MDM_GP_LOGON, SUB_GP_LOGON_OPTION, option);
}

void LoginService::pushUserInfo(std::uint32_t userId)
{
    const auto account = m_accounts.byUser(userId);
    if (!account)
        return;
    const UserInfoPush push{0, 0, static_cast<float>(account->tavo), account->chips};
    for (const auto& [link, user] : m_users)
        if (user == userId)
            m_outbox.send(link, MDM_GP_USER_PUSH, SUB_GP_USER_INFO, push);
}

bool LoginService::onGuideStep(LinkId link, Payload payload)
{
    const auto step = payload.exactly<GuideStepReport>();
    const auto user = m_users.find(link);
    // Only the player logged on over this link reports its own steps.
    if (!step || user == m_users.end() || step->dwUserID != user->second)
        return false;
    const std::uint32_t bit = step->dwStep;
    m_accounts.update(user->second, [bit](Account& stored) { stored.guideSteps |= bit; });
    return true;
}

}
