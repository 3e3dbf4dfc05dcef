/*
 * Answers the three sponsor requests from the account book: binding a sponsor, reporting earnings
 * and moving earnings to the premium balance. answer() picks the request, and signedPlayer()
 * stands before each of them, giving either the player or the refusal to send. The desk keeps no
 * sponsor data of its own, as sponsor ids, earnings and balances are fields of the accounts.
 * signedPlayer() returns a copy, so changes go through the book's update(), which works on the
 * stored account.
 */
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

// Rounds down, so 12.9 is shown as "12"; the fraction stays in the account.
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

std::optional<WebReply> SponsorDesk::answer(const std::string& name, const WebParameters& parameters)
{
    if (name != "bind" && name != "getproxyinfo" && name != "gettavoreview")
        return std::nullopt;
    if (name == "bind")
        return bind(parameters);
    WebReply refusal;
    const auto player = signedPlayer(parameters, valueOf(parameters, "rolename"), refusal);
    if (!player)
        return refusal;
    return name == "getproxyinfo" ? info(*player) : retrieve(*player);
}

std::optional<Account> SponsorDesk::signedPlayer(const WebParameters& parameters, const std::string& signedText,
                                                 WebReply& refusal) const
{
    const std::string role = valueOf(parameters, "rolename");
    const auto player = m_accounts.byRoleName(role);
    if (!player)
    {
        refusal = {WebReply::kMissingParameter, "no such player"};
        return std::nullopt;
    }
    // The digest covers the key and then the signed text, whose parts each request joins in its
    // own fixed order.
    if (valueOf(parameters, "md5") != CMD5Encrypt::EncryptData(std::string(settings::signing::profileKey) + signedText))
    {
        refusal = {WebReply::kBadSignature, "the signature is wrong"};
        return std::nullopt;
    }
    return player;
}

WebReply SponsorDesk::bind(const WebParameters& parameters)
{
    const std::string code = valueOf(parameters, "mcode");
    WebReply refusal;
    const auto player =
        signedPlayer(parameters, valueOf(parameters, "client_id") + valueOf(parameters, "rolename") + code, refusal);
    if (!player)
        return refusal;
    std::optional<Account> sponsor;
    // Compares whole codes instead of parsing a number: "TP7" finds user 7, "TP07" finds nobody.
    for (const Account& account : m_accounts.all())
        if (!account.computer && codeOf(account.userId) == code)
            sponsor = account;
    if (!sponsor)
        return {kIrregularCode, "no player has this code"};
    if (sponsor->userId == player->userId)
        return {kOwnCode, "this is the player's own code"};
    bool bound = false;
    // The sponsor is tested and set within one update, on the stored account and not on the copy
    // read earlier; 0 means no sponsor yet.
    m_accounts.update(player->userId, [&](Account& account) {
        if (account.sponsor != 0)
            return;
        account.sponsor = sponsor->userId;
        bound = true;
    });
    if (!bound)
        return {kBoundAlready, "the player has a sponsor already"};
    // Reached only after a new binding, so a repeated request earns nothing. All three figures
    // rise together, but retrieve() lowers only earnedLeft.
    m_accounts.update(sponsor->userId, [](Account& account) {
        account.earnedTotal += kBindReward;
        account.earnedMonth += kBindReward;
        account.earnedLeft += kBindReward;
    });
    return {};
}

WebReply SponsorDesk::info(const Account& account) const
{
    bool sponsors = false;
    for (const Account& other : m_accounts.all())
        sponsors = sponsors || other.sponsor == account.userId;
    WebReply reply;
    reply.data["is_proxy"] = sponsors;
    reply.data["tavo_total"] = amount(account.earnedTotal);
    reply.data["tavo_month"] = amount(account.earnedMonth);
    reply.data["tavo_current"] = amount(account.earnedLeft);
    reply.data["bind_code"] = account.sponsor != 0 ? codeOf(account.sponsor) : std::string();
    reply.data["code"] = codeOf(account.userId);
    reply.data["tavo_limit"] = amount(kRetrieveLot);
    return reply;
}

WebReply SponsorDesk::retrieve(const Account& account)
{
    double taken = 0;
    m_accounts.update(account.userId, [&](Account& stored) {
        // Only whole lots move: of 25 earned, floor(25 / 10) * 10 = 20 are taken and 5 stay. Below
        // 10 nothing is taken.
        taken = std::floor(stored.earnedLeft / kRetrieveLot) * kRetrieveLot;
        stored.earnedLeft -= taken;
        stored.tavo += taken;
    });
    // Told after the update, so that the listener finds the new balance. Calling an empty
    // std::function would throw.
    if (taken > 0 && m_changed)
        m_changed(account.userId);
    WebReply reply;
    reply.data["tavo"] = taken;
    return reply;
}

}
