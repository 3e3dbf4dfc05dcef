/*
 * Builds the login server, the room servers and the web service around one account book and one
 * social book, then moves them by running the handlers queued on `m_io`. The game servers' logic
 * runs on the thread that calls `pump` or `run`, so only one thread may do so at a time. The web
 * service works from its own threads and posts to `m_io` to reach the login service.
 */
#include "PracticeServers.h"

#include <fmt/format.h>

namespace practice
{
namespace
{

constexpr Millis kRunSlice{20};

}

PracticeServers::PracticeServers(ServerOptions options) : m_options(std::move(options)), m_accounts(m_options.seed)
{
    const std::string& host = m_options.host;
    m_login = std::make_unique<GameServer>(m_io, host, m_options.loginPort);
    const std::vector<RoomConfig> rooms = practiceRooms();
    std::vector<tagGameServer> list;
    for (std::size_t i = 0; i < rooms.size(); ++i)
    {
        // A login port of 7000 gives the rooms 7001, 7002 and on in catalogue order; 0 stays 0,
        // and the list below then carries the port that the server reports.
        const auto port = static_cast<std::uint16_t>(m_options.loginPort == 0 ? 0 : m_options.loginPort + 1 + i);
        auto& server = m_roomServers.emplace_back(std::make_unique<GameServer>(m_io, host, port));
        auto& room = m_rooms.emplace_back(std::make_unique<RoomService>(
            rooms[i], m_accounts, *server, m_options.seed + 1 + static_cast<std::uint32_t>(i)));
        room->setSocial(&m_social);
        server->attach(room.get());
        // The list shows made-up crowds, as a live room would have.
        list.push_back(roomRecord(rooms[i], server->port(), 40 + static_cast<std::uint32_t>(i * 37 % 200)));
    }
    m_loginService = std::make_unique<LoginService>(m_accounts, *m_login, std::move(list), m_options.seed);
    m_loginService->setSocial(&m_social);
    m_login->attach(m_loginService.get());
    // The web's threads hand a purchase's new balances to the login server's own thread.
    const auto balanceChanged = [this](std::uint32_t user) {
        boost::asio::post(m_io, [this, user] { m_loginService->pushUserInfo(user); });
    };
    // Made last, as it needs the login server's actual port and a callback into the finished login
    // service.
    m_web = std::make_unique<WebService>(m_accounts,
                                         WebService::Addresses{host, m_login->port(), balanceChanged, m_options.assets},
                                         host, m_options.webPort);
}

PracticeServers::~PracticeServers()
{
    // The web goes first, so that its threads post no more work for the login service. The servers
    // then let go of their services, because member destruction ends each service before the
    // server that points to it.
    m_web.reset();
    m_login->attach(nullptr);
    for (auto& server : m_roomServers)
        server->attach(nullptr);
}

std::string PracticeServers::webAddress() const
{
    return fmt::format("http://{}:{}/", m_options.host, m_web->port());
}

std::uint16_t PracticeServers::roomPort(std::uint16_t roomId) const
{
    // Rooms and their servers are added in pairs, so one index fits both lists.
    for (std::size_t i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i]->config().roomId == roomId)
            return m_roomServers[i]->port();
    return 0;
}

const RoomService* PracticeServers::room(std::uint16_t roomId) const
{
    for (const auto& room : m_rooms)
        if (room->config().roomId == roomId)
            return room.get();
    return nullptr;
}

std::vector<GameServer*> PracticeServers::gameServers() const
{
    std::vector<GameServer*> all{m_login.get()};
    for (const auto& room : m_roomServers)
        all.push_back(room.get());
    return all;
}

Millis PracticeServers::now() const
{
    if (m_options.clock)
        return m_options.clock();
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

void PracticeServers::pump()
{
    // Once out of work, an `io_context` stays stopped and `poll` returns at once until `restart`.
    // The second poll runs what the rooms' `onTime` made ready, without waiting for the next pump.
    m_io.restart();
    m_io.poll();
    const Millis time = now();
    for (auto& room : m_rooms)
        room->onTime(time);
    m_io.restart();
    m_io.poll();
}

void PracticeServers::run(const std::stop_token& stop)
{
    while (!stop.stop_requested())
    {
        m_io.restart();
        m_io.run_for(kRunSlice);
        pump();
    }
}

}
