// What the practice servers know of players among themselves: friends, follows, chip presents, friend requests that
// wait for an answer, where each player plays, and how to reach a player with a system message on whichever server
// he is connected to. A new player finds a few computer friends and a present waiting.
#pragma once

#include "core/AccountBook.h"

#include "Data/MessageRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace practice
{

struct Present
{
    std::uint32_t sender = 0;
    std::int64_t amount = 0;
};

class SocialBook
{
public:
    /// What one present is worth.
    static constexpr std::int64_t kPresentChips = 2'000;
    static constexpr std::size_t kWelcomeFriends = 3;

    explicit SocialBook(AccountBook& accounts);

    /// Gives a player who has none the computer friends and a present from the first of them.
    void welcome(std::uint32_t user);

    std::vector<std::uint32_t> friendsOf(std::uint32_t user) const;
    std::vector<std::uint32_t> followedBy(std::uint32_t user) const;
    std::vector<std::uint32_t> followersOf(std::uint32_t user) const;
    bool areFriends(std::uint32_t a, std::uint32_t b) const;
    bool follows(std::uint32_t follower, std::uint32_t followed) const;
    bool unfriend(std::uint32_t a, std::uint32_t b);
    bool follow(std::uint32_t follower, std::uint32_t followed);
    bool unfollow(std::uint32_t follower, std::uint32_t followed);

    /// A friend request waits until the target answers it; false when they are friends already.
    bool requestFriend(std::uint32_t from, std::uint32_t to);
    /// The target's answer; true when a request from the requester was waiting.
    bool answerRequest(std::uint32_t requester, std::uint32_t target, bool accept);

    /// Once a day a player may give each friend a present; the practice servers' day is their run.
    bool canGive(std::uint32_t from, std::uint32_t to) const;
    bool give(std::uint32_t from, std::uint32_t to);
    std::vector<Present> presentsFor(std::uint32_t user) const;
    /// Moves the present's chips to the receiver; his new total, or nothing when no such present waits.
    std::optional<std::int64_t> receive(std::uint32_t user, std::uint32_t sender);

    /// The room a player is in, 0 for the lobby.
    void setRoom(std::uint32_t user, std::uint16_t room);
    std::uint16_t roomOf(std::uint32_t user) const;

    /// How to hand a player a system message on the server he is on now; the last server he logged on to wins.
    using Reach = std::function<void(const CMD_GF_Message&)>;
    void setReach(std::uint32_t user, const void* server, Reach reach);
    /// Forgets the way to the player if it still goes through that server.
    void dropReach(std::uint32_t user, const void* server);
    /// False when the player is not connected anywhere.
    bool deliver(std::uint32_t user, std::uint16_t type, const std::string& text) const;

private:
    bool isFriend(std::uint32_t a, std::uint32_t b) const;
    void befriend(std::uint32_t a, std::uint32_t b);

    AccountBook& m_accounts;
    mutable std::recursive_mutex m_lock;
    std::vector<std::uint32_t> m_computerFriends;
    std::set<std::uint32_t> m_welcomed;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_friends;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_follows;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_requests;
    std::set<std::pair<std::uint32_t, std::uint32_t>> m_given;
    std::map<std::uint32_t, std::vector<Present>> m_presents;
    std::map<std::uint32_t, std::uint16_t> m_rooms;
    struct Way
    {
        const void* server;
        Reach reach;
    };
    std::map<std::uint32_t, Way> m_reach;
};

}
