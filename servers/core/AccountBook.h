// The players that the practice servers know, kept in memory for as long as they run: the web service issues a role
// name for a device or a social-network id, the login server logs that role name on and issues a room password, and
// the rooms check it and keep the chips.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace practice
{

struct Account
{
    std::uint32_t userId = 0;
    std::uint32_t gameId = 0;
    std::string roleName;
    std::string name;
    std::uint8_t gender = 1;
    std::uint16_t faceId = 1;
    std::int64_t chips = 0;
    /// The premium currency, fraction and all.
    double tavo = 0;
    /// Issued at each logon, asked for by the rooms.
    std::string roomPassword;
    std::uint32_t guideSteps = 0;
    /// The guide and the daily reward are offered at the first logon only.
    bool offered = false;
    bool computer = false;
    std::uint32_t wins = 0;
    std::uint32_t losses = 0;
    std::int64_t biggestPot = 0;
    std::int64_t highestChips = 0;
    /// The sponsor this player bound to, by user id; 0 for none.
    std::uint32_t sponsor = 0;
    /// Premium currency earned as a sponsor: in all, this month, and not yet retrieved.
    double earnedTotal = 0;
    double earnedMonth = 0;
    double earnedLeft = 0;
};

class AccountBook
{
public:
    /// Chips that a new player starts with.
    static constexpr std::int64_t kStartingChips = 100'000;
    /// Premium currency that a new player starts with, so that the store can be tried.
    static constexpr double kStartingTavo = 50;
    /// The preset heads that computer players choose from.
    static constexpr std::uint16_t kComputerHeads = 10;

    explicit AccountBook(std::uint32_t seed);

    /// The role name for a player kind and id, making the account on first sight.
    std::string roleNameFor(int playerType, const std::string& playerId);
    /// Makes a computer player with chips enough for any table.
    Account addComputer(const std::string& name, std::int64_t chips, std::uint8_t gender);

    std::optional<Account> byRoleName(const std::string& roleName) const;
    std::optional<Account> byUser(std::uint32_t userId) const;
    /// A new room password for the account, so that an old one stops working.
    std::string issueRoomPassword(std::uint32_t userId);
    /// Whether the user id and room password belong together.
    bool checkRoomPassword(std::uint32_t userId, const std::string& password) const;

    /// Every account, people and computers, in user-id order.
    std::vector<Account> all() const;

    /// Changes an account under the book's lock; false when there is none.
    bool update(std::uint32_t userId, const std::function<void(Account&)>& change);

private:
    Account& add(Account account);

    mutable std::mutex m_lock;
    std::mt19937 m_random;
    std::map<std::uint32_t, Account> m_accounts;
    std::map<std::string, std::uint32_t> m_byRoleName;
    std::map<std::string, std::uint32_t> m_byPlayer;
    std::uint32_t m_nextUserId = 10001;
};

}
