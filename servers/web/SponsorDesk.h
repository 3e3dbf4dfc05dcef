// The sponsor programme of the web services: every player has a sponsor code to hand out, can bind once to another
// player's code, and earns premium currency for each player bound to him, which he retrieves in whole lots.
#pragma once

#include "core/AccountBook.h"
#include "web/WebReply.h"

#include <functional>
#include <optional>
#include <string>

namespace practice
{

class SponsorDesk
{
public:
    /// The errors that the client names: a code that no player has, and the player's own code.
    static constexpr int kIrregularCode = 607;
    static constexpr int kBoundAlready = 608;
    static constexpr int kOwnCode = 609;
    /// What a sponsor earns for each player who binds to him, and the lot that earnings are retrieved in.
    static constexpr double kBindReward = 25;
    static constexpr double kRetrieveLot = 10;

    /// `changed` hears of a player whose premium balance a retrieval changed.
    SponsorDesk(AccountBook& accounts, std::function<void(std::uint32_t user)> changed);

    /// The answer to a sponsor request ("bind", "getproxyinfo", "gettavoreview"); nothing for another request.
    std::optional<WebReply> answer(const std::string& name, const WebParameters& parameters);

    /// The code that a player hands out.
    static std::string codeOf(std::uint32_t userId);

private:
    WebReply bind(const WebParameters& parameters);
    WebReply info(const Account& account) const;
    WebReply retrieve(const Account& account);
    /// The signed player of a request, or the reply that refuses it.
    std::optional<Account> signedPlayer(const WebParameters& parameters, const std::string& signedText,
                                        WebReply& refusal) const;

    AccountBook& m_accounts;
    std::function<void(std::uint32_t)> m_changed;
};

}
