/*
 * Keeps the ties between users in memory: friendships, follows, requests, presents, the room each
 * is in and a way to reach them. The login service and the rooms share one book, so what one
 * records the other sees. Friendships are stored once per pair, while follows, requests and gifts
 * have a direction, with the acting user first. Chips stay in the `AccountBook`, whose lock is
 * taken while this book's is held; a function given to `AccountBook::update` must therefore not
 * call in here, which would take the two in the opposite order.
 */
#include "core/SocialBook.h"

#include "Data/Payload.h"

#include <algorithm>
#include <array>

namespace practice
{
namespace
{

struct ComputerFriend
{
    const char* name;
    std::uint8_t gender;
};
// `kWelcomeFriends` sets the length: raising it without adding names here would leave entries with
// a null name.
constexpr std::array<ComputerFriend, SocialBook::kWelcomeFriends> kComputerFriends = {
    {{"Lucia", 0}, {"Marco", 1}, {"Yuki", 0}}};
constexpr std::int64_t kComputerFriendChips = 5'000'000;

// Puts the smaller id first, so that a friendship has one key whoever asks: 10007 with 10002 and
// 10002 with 10007 both give {10002, 10007}.
std::pair<std::uint32_t, std::uint32_t> pairOf(std::uint32_t a, std::uint32_t b)
{
    return {std::min(a, b), std::max(a, b)};
}

}

SocialBook::SocialBook(AccountBook& accounts) : m_accounts(accounts) {}

void SocialBook::welcome(std::uint32_t user)
{
    const std::lock_guard lock(m_lock);
    // The insertion fails for a user already welcomed, so a repeated logon brings no second
    // present.
    if (!m_welcomed.insert(user).second)
        return;
    // Made at the first welcome and then shared by all users, rather than three new accounts for
    // each.
    if (m_computerFriends.empty())
        for (const ComputerFriend& computer : kComputerFriends)
            m_computerFriends.push_back(
                m_accounts.addComputer(computer.name, kComputerFriendChips, computer.gender).userId);
    for (const std::uint32_t computer : m_computerFriends)
        befriend(user, computer);
    // Goes straight into the waiting list without a mark in `m_given`, so it does not use up this
    // friend's gift to the user.
    m_presents[user].push_back({m_computerFriends.front(), kPresentChips});
}

// Takes no lock itself, like `befriend`; the callers here hold it already.
bool SocialBook::isFriend(std::uint32_t a, std::uint32_t b) const
{
    return m_friends.contains(pairOf(a, b));
}

void SocialBook::befriend(std::uint32_t a, std::uint32_t b)
{
    m_friends.insert(pairOf(a, b));
}

std::vector<std::uint32_t> SocialBook::friendsOf(std::uint32_t user) const
{
    const std::lock_guard lock(m_lock);
    std::vector<std::uint32_t> friends;
    // The user may stand on either side of the ordered pair, so the whole set is searched and the
    // other side returned.
    for (const auto& [a, b] : m_friends)
        if (a == user || b == user)
            friends.push_back(a == user ? b : a);
    return friends;
}

std::vector<std::uint32_t> SocialBook::followedBy(std::uint32_t user) const
{
    const std::lock_guard lock(m_lock);
    std::vector<std::uint32_t> followed;
    for (const auto& [follower, target] : m_follows)
        if (follower == user)
            followed.push_back(target);
    return followed;
}

std::vector<std::uint32_t> SocialBook::followersOf(std::uint32_t user) const
{
    const std::lock_guard lock(m_lock);
    std::vector<std::uint32_t> followers;
    for (const auto& [follower, target] : m_follows)
        if (target == user)
            followers.push_back(follower);
    return followers;
}

bool SocialBook::areFriends(std::uint32_t a, std::uint32_t b) const
{
    const std::lock_guard lock(m_lock);
    return isFriend(a, b);
}

bool SocialBook::follows(std::uint32_t follower, std::uint32_t followed) const
{
    const std::lock_guard lock(m_lock);
    return m_follows.contains({follower, followed});
}

bool SocialBook::unfriend(std::uint32_t a, std::uint32_t b)
{
    const std::lock_guard lock(m_lock);
    // Removes only the friendship; follows and the marks of presents given stay.
    return m_friends.erase(pairOf(a, b)) != 0;
}

bool SocialBook::follow(std::uint32_t follower, std::uint32_t followed)
{
    const std::lock_guard lock(m_lock);
    // The insertion comes last, so following oneself or an unknown user leaves no trace. The
    // result is also false when the follow already exists.
    return follower != followed && m_accounts.byUser(followed) && m_follows.insert({follower, followed}).second;
}

bool SocialBook::unfollow(std::uint32_t follower, std::uint32_t followed)
{
    const std::lock_guard lock(m_lock);
    return m_follows.erase({follower, followed}) != 0;
}

bool SocialBook::requestFriend(std::uint32_t from, std::uint32_t to)
{
    const std::lock_guard lock(m_lock);
    if (from == to || isFriend(from, to) || !m_accounts.byUser(to))
        return false;
    // Asking again while a request waits still returns true, but the set keeps a single entry.
    m_requests.insert({from, to});
    return true;
}

bool SocialBook::answerRequest(std::uint32_t requester, std::uint32_t target, bool accept)
{
    const std::lock_guard lock(m_lock);
    // Only a waiting request can be answered, and erasing it first makes a second answer return
    // false.
    if (m_requests.erase({requester, target}) == 0)
        return false;
    if (accept)
        befriend(requester, target);
    return true;
}

bool SocialBook::canGive(std::uint32_t from, std::uint32_t to) const
{
    const std::lock_guard lock(m_lock);
    // The mark has a direction: a present from one friend does not stop the other from giving one
    // back.
    return isFriend(from, to) && !m_given.contains({from, to});
}

bool SocialBook::give(std::uint32_t from, std::uint32_t to)
{
    const std::lock_guard lock(m_lock);
    if (!canGive(from, to))
        return false;
    m_given.insert({from, to});
    // The present only waits here; the chips reach the account in `receive`, and the sender's own
    // are not touched.
    m_presents[to].push_back({from, kPresentChips});
    return true;
}

std::vector<Present> SocialBook::presentsFor(std::uint32_t user) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_presents.find(user);
    return found == m_presents.end() ? std::vector<Present>{} : found->second;
}

std::optional<std::int64_t> SocialBook::receive(std::uint32_t user, std::uint32_t sender)
{
    const std::lock_guard lock(m_lock);
    auto& waiting = m_presents[user];
    const auto present = std::ranges::find(waiting, sender, &Present::sender);
    if (present == waiting.end())
        return std::nullopt;
    // Copied out before the erase, which invalidates `present`.
    const std::int64_t amount = present->amount;
    waiting.erase(present);
    std::int64_t total = 0;
    // Yields the new balance, not the present's size: 100'000 chips and a present of 500 return
    // 100'500. Without an account the total stays 0.
    m_accounts.update(user, [&](Account& account) { total = account.chips += amount; });
    return total;
}

void SocialBook::setRoom(std::uint32_t user, std::uint16_t room)
{
    const std::lock_guard lock(m_lock);
    m_rooms[user] = room;
}

std::uint16_t SocialBook::roomOf(std::uint32_t user) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_rooms.find(user);
    return found == m_rooms.end() ? 0 : found->second;
}

void SocialBook::setReach(std::uint32_t user, const void* server, Reach reach)
{
    const std::lock_guard lock(m_lock);
    m_reach[user] = {server, std::move(reach)};
}

void SocialBook::dropReach(std::uint32_t user, const void* server)
{
    const std::lock_guard lock(m_lock);
    // A user who has moved on may already have been given a new route by another server; comparing
    // the server keeps the old one's late farewell from removing it.
    if (const auto found = m_reach.find(user); found != m_reach.end() && found->second.server == server)
        m_reach.erase(found);
}

bool SocialBook::deliver(std::uint32_t user, std::uint16_t type, const std::string& text) const
{
    Reach reach;
    {
        const std::lock_guard lock(m_lock);
        const auto found = m_reach.find(user);
        if (found == m_reach.end())
            return false;
        // Copied so that the call below runs without the lock, and `reach` may use this book or
        // take its time.
        reach = found->second.reach;
    }
    CMD_GF_Message message{};
    message.wType = type;
    setFieldText(message.szContent, text);
    // Measured from the field after it is filled, plus one for the closing zero: "hello" gives 6.
    message.wLength = static_cast<std::uint16_t>(fieldText(message.szContent).size() + 1);
    reach(message);
    return true;
}

}
