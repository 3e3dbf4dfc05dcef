#include "web/SponsorDesk.h"

#include "Core/MD5.h"

#include <config/Settings.h>
#include <fmt/format.h>

#include <cmath>

namespace practice
{
namespace
{

constexpr const char* kCodePrefix = "TP";

std::string value(const SponsorDesk::Parameters& parameters, const std::string& name)
{
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

std::string amount(double figure)
{
    return fmt::format("{}", static_cast<long long>(std::floor(figure)));
}

}

SponsorDesk::SponsorDesk(AccountBook& accounts, std::function<void(std::uint32_t user)> changed)
    : m_accounts(accounts), m_changed(std::move(changed))
{
}

std::string SponsorDesk::codeOf(std::uint32_t userId)
{
    return fmt::format("{}{}", kCodePrefix, userId);
}

std::optional<SponsorDesk::Reply> SponsorDesk::answer(const std::string& name, const Parameters& parameters)
{
    if (name != "bind" && name != "getproxyinfo" && name != "gettavoreview")
        return std::nullopt;
    if (name == "bind")
        return bind(parameters);
    Reply refusal;
    const auto player = signedPlayer(parameters, value(parameters, "rolename"), refusal);
    if (!player)
        return refusal;
    return name == "getproxyinfo" ? info(*player) : retrieve(*player);
}

std::optional<Account> SponsorDesk::signedPlayer(const Parameters& parameters, const std::string& signedText,
                                                 Reply& refusal) const
{
    const std::string role = value(parameters, "rolename");
    const auto player = m_accounts.byRoleName(role);
    if (!player)
    {
        refusal = {kMissingParameter, "no such player"};
        return std::nullopt;
    }
    if (value(parameters, "md5") != CMD5Encrypt::EncryptData(std::string(settings::signing::profileKey) + signedText))
    {
        refusal = {kBadSignature, "the signature is wrong"};
        return std::nullopt;
    }
    return player;
}

SponsorDesk::Reply SponsorDesk::bind(const Parameters& parameters)
{
    const std::string code = value(parameters, "mcode");
    Reply refusal;
    const auto player =
        signedPlayer(parameters, value(parameters, "client_id") + value(parameters, "rolename") + code, refusal);
    if (!player)
        return refusal;
    std::optional<Account> sponsor;
    for (const Account& account : m_accounts.all())
        if (!account.computer && codeOf(account.userId) == code)
            sponsor = account;
    if (!sponsor)
        return {kIrregularCode, "no player has this code"};
    if (sponsor->userId == player->userId)
        return {kOwnCode, "this is the player's own code"};
    bool bound = false;
    m_accounts.update(player->userId, [&](Account& account) {
        if (account.sponsor != 0)
            return;
        account.sponsor = sponsor->userId;
        bound = true;
    });
    if (!bound)
        return {kBoundAlready, "the player has a sponsor already"};
    m_accounts.update(sponsor->userId, [](Account& account) {
        account.earnedTotal += kBindReward;
        account.earnedMonth += kBindReward;
        account.earnedLeft += kBindReward;
    });
    return {};
}

SponsorDesk::Reply SponsorDesk::info(const Account& account) const
{
    bool sponsors = false;
    for (const Account& other : m_accounts.all())
        sponsors = sponsors || other.sponsor == account.userId;
    Reply reply;
    reply.data["is_proxy"] = sponsors;
    reply.data["tavo_total"] = amount(account.earnedTotal);
    reply.data["tavo_month"] = amount(account.earnedMonth);
    reply.data["tavo_current"] = amount(account.earnedLeft);
    reply.data["bind_code"] = account.sponsor != 0 ? codeOf(account.sponsor) : std::string();
    reply.data["code"] = codeOf(account.userId);
    reply.data["tavo_limit"] = amount(kRetrieveLot);
    return reply;
}

SponsorDesk::Reply SponsorDesk::retrieve(const Account& account)
{
    double taken = 0;
    m_accounts.update(account.userId, [&](Account& stored) {
        taken = std::floor(stored.earnedLeft / kRetrieveLot) * kRetrieveLot;
        stored.earnedLeft -= taken;
        stored.tavo += taken;
    });
    if (taken > 0 && m_changed)
        m_changed(account.userId);
    Reply reply;
    reply.data["tavo"] = taken;
    return reply;
}

}
