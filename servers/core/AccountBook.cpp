/*
 * Keeps the accounts in a map by user id, with two indexes that lead from role names and from
 * player keys to that id. The public methods take `m_lock` and hand out copies, so no caller holds
 * a reference into the map. Changes from outside go through `update`, which runs the caller's
 * function under the same lock.
 */
#include "core/AccountBook.h"

#include "Data/UserServiceRecords.h"

#include <fmt/format.h>

namespace practice
{

// The same seed and the same order of calls give the same genders, faces and passwords again.
AccountBook::AccountBook(std::uint32_t seed) : m_random(seed) {}

std::string AccountBook::roleNameFor(int playerType, const std::string& playerId)
{
    const std::lock_guard lock(m_lock);
    // The kind is part of the key: id 42 of kind 1 and id 42 of kind 2 are two accounts.
    const std::string key = fmt::format("{}:{}", playerType, playerId);
    if (const auto found = m_byPlayer.find(key); found != m_byPlayer.end())
        return m_accounts.at(found->second).roleName;
    Account account;
    // `add` gives out this same number, as the lock is held throughout: the first account is
    // tp10001 with user id 10001.
    account.roleName = fmt::format("tp{}", m_nextUserId);
    account.name = fmt::format("Player {}", m_nextUserId);
    account.gender = static_cast<std::uint8_t>(m_random() % 2);
    account.chips = account.highestChips = kStartingChips;
    account.tavo = kStartingTavo;
    const Account& added = add(std::move(account));
    m_byPlayer[key] = added.userId;
    return added.roleName;
}

Account AccountBook::addComputer(const std::string& name, std::int64_t chips, std::uint8_t gender)
{
    const std::lock_guard lock(m_lock);
    Account account;
    account.roleName = fmt::format("cp{}", m_nextUserId);
    account.name = name;
    account.gender = gender;
    // One of the preset heads, so that a table of computer players shows faces of all kinds.
    account.faceId = static_cast<std::uint16_t>(PRESET_FACE_BASE + 1 + m_random() % kComputerHeads);
    account.chips = account.highestChips = chips;
    account.computer = true;
    return add(std::move(account));
}

// Expects the caller to hold `m_lock`, which cannot be taken twice. The reference stays valid as
// later accounts are added, since a map does not move its elements.
Account& AccountBook::add(Account account)
{
    account.userId = m_nextUserId++;
    account.gameId = 100000 + account.userId;
    m_byRoleName[account.roleName] = account.userId;
    return m_accounts[account.userId] = std::move(account);
}

std::optional<Account> AccountBook::byRoleName(const std::string& roleName) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_byRoleName.find(roleName);
    return found == m_byRoleName.end() ? std::nullopt : std::optional(m_accounts.at(found->second));
}

std::optional<Account> AccountBook::byUser(std::uint32_t userId) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_accounts.find(userId);
    return found == m_accounts.end() ? std::nullopt : std::optional(found->second);
}

std::string AccountBook::issueRoomPassword(std::uint32_t userId)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_accounts.find(userId);
    if (found == m_accounts.end())
        return {};
    // 32 hexadecimal digits: the widest that the room logon's field holds with its zero.
    std::string password;
    // Each draw has 32 bits and is padded to eight digits, so the length is the same even for
    // small values.
    for (int word = 0; word < 4; ++word)
        password += fmt::format("{:08x}", m_random());
    return found->second.roomPassword = password;
}

bool AccountBook::checkRoomPassword(std::uint32_t userId, const std::string& password) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_accounts.find(userId);
    // Without the test for an empty password, an account that was never issued one would accept an
    // empty text.
    return found != m_accounts.end() && !found->second.roomPassword.empty() && !found->second.computer &&
           found->second.roomPassword == password;
}

bool AccountBook::update(std::uint32_t userId, const std::function<void(Account&)>& change)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_accounts.find(userId);
    if (found == m_accounts.end())
        return false;
    // Runs under the lock, so `change` must not call any of the book's locking methods.
    change(found->second);
    return true;
}

std::vector<Account> AccountBook::all() const
{
    const std::lock_guard lock(m_lock);
    std::vector<Account> accounts;
    for (const auto& [userId, account] : m_accounts)
        accounts.push_back(account);
    return accounts;
}

}
