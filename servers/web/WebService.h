// The web services that the client asks before and around the game servers: the server parameters that name the
// login server and issue the player's role name, the store and the lobby's activities, and the mail counts. HTTP GET,
// answered in JSON with "errorNo", "errorMsg" and "data"; the activities' pages are HTML.
#pragma once

#include "core/AccountBook.h"
#include "web/SponsorDesk.h"
#include "web/StoreCounter.h"

#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace practice
{

class WebService
{
public:
    struct Addresses
    {
        std::string host;
        std::uint16_t loginPort = 0;
        /// Hears, on the web's threads, of a player whose balances a purchase changed.
        std::function<void(std::uint32_t user)> balanceChanged;
        /// The built assets, whose store pictures the goods show; none are served without it.
        std::string assets;
    };

    /// The envelope's error for a request that no service answers.
    static constexpr int kUnknownRequest = 404;

    /// Listens at once on its own thread; port 0 takes a free one.
    WebService(AccountBook& accounts, Addresses addresses, const std::string& host, std::uint16_t port);
    ~WebService();

    std::uint16_t port() const { return m_port; }

    /// The JSON text that answers a request's parameters; the HTTP side only carries it.
    std::string answer(const WebParameters& parameters) const;
    /// The mail or gift-bag page of a signed address, or nothing when the address is not one or its key is wrong.
    std::optional<std::string> mailPage(const WebParameters& parameters) const;

private:
    AccountBook& m_accounts;
    Addresses m_addresses;
    httplib::Server m_server;
    std::uint16_t m_port = 0;
    /// Its orders change under its own lock, whatever thread asks.
    mutable std::optional<StoreCounter> m_store;
    mutable std::optional<SponsorDesk> m_sponsors;
    std::jthread m_thread;
};

}
