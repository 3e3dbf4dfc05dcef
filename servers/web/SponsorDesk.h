// The sponsor programme of the web services: every player has a sponsor code to hand out, can bind once to another
// player's code, and earns premium currency for each player bound to him, which he retrieves in whole lots.
#pragma once

#include "core/AccountBook.h"

#include <json/json.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace practice
{

class SponsorDesk
{
public:
    using Parameters = std::multimap<std::string, std::string>;

    struct Reply
    {
        int error = 0;
        std::string message;
        Json::Value data = Json::objectValue;
    };

    /// The errors that the client names: a code that no player has, and the player's own code.
    static constexpr int kIrregularCode = 607;
    static constexpr int kBoundAlready = 608;
    static constexpr int kOwnCode = 609;
    static constexpr int kBadSignature = 403;
    static constexpr int kMissingParameter = 400;
    /// What a sponsor earns for each player who binds to him, and the lot that earnings are retrieved in.
    static constexpr double kBindReward = 25;
    static constexpr double kRetrieveLot = 10;

    /// `changed` hears of a player whose premium balance a retrieval changed.
    SponsorDesk(AccountBook& accounts, std::function<void(std::uint32_t user)> changed);

    /// The answer to a sponsor request ("bind", "getproxyinfo", "gettavoreview"); nothing for another request.
    std::optional<Reply> answer(const std::string& name, const Parameters& parameters);

    /// The code that a player hands out.
    static std::string codeOf(std::uint32_t userId);

private:
    Reply bind(const Parameters& parameters);
    Reply info(const Account& account) const;
    Reply retrieve(const Account& account);
    /// The signed player of a request, or the reply that refuses it.
    std::optional<Account> signedPlayer(const Parameters& parameters, const std::string& signedText,
                                        Reply& refusal) const;

    AccountBook& m_accounts;
    std::function<void(std::uint32_t)> m_changed;
};

}
