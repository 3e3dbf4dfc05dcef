// The practice servers together: the web services, the login server and a room server for each room, sharing one
// set of in-memory accounts. They run on the caller's clock and seed, and move only when pumped, so that a test can
// step them with its own time; the program runs them on the real clock.
#pragma once

#include "core/AccountBook.h"
#include "login/LoginService.h"
#include "net/GameServer.h"
#include "room/RoomService.h"
#include "web/WebService.h"

#include <functional>
#include <memory>

namespace practice
{

struct ServerOptions
{
    /// Where all of them listen.
    std::string host = "127.0.0.1";
    /// 0 takes free ports. The rooms take the ports after the login server's when it is given.
    std::uint16_t webPort = 0;
    std::uint16_t loginPort = 0;
    std::uint32_t seed = 1;
    /// The time source; the steady clock when empty.
    std::function<Millis()> clock;
    /// The built assets, for the pictures of the store's goods.
    std::string assets;
};

class PracticeServers
{
public:
    explicit PracticeServers(ServerOptions options);
    ~PracticeServers();

    /// The base address of the web services, for the client's --web.
    std::string webAddress() const;
    std::uint16_t loginPort() const { return m_login->port(); }
    std::uint16_t roomPort(std::uint16_t roomId) const;
    /// The logic of that room, none for a room that is not served.
    const RoomService* room(std::uint16_t roomId) const;

    /// Runs what is ready now, socket events and what is due by the clock, without waiting.
    void pump();
    /// Pumps on the real clock until told to stop.
    void run(const std::stop_token& stop);

    AccountBook& accounts() { return m_accounts; }

    /// The login server and the room servers, to be cut, stopped and started as a failing network would.
    std::vector<GameServer*> gameServers() const;
    SocialBook& social() { return m_social; }

private:
    Millis now() const;

    ServerOptions m_options;
    AccountBook m_accounts;
    SocialBook m_social{m_accounts};
    boost::asio::io_context m_io;
    std::unique_ptr<GameServer> m_login;
    std::unique_ptr<LoginService> m_loginService;
    std::vector<std::unique_ptr<GameServer>> m_roomServers;
    std::vector<std::unique_ptr<RoomService>> m_rooms;
    std::unique_ptr<WebService> m_web;
};

}
