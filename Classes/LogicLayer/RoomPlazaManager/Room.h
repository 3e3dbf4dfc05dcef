// One room of the room list. While it is current it is the client's end of the room server's protocol, apart from
// the hand itself: the room logon's answers, the tables, the room users and their seats, which it turns into the
// table's events.
#pragma once

#include "Core/MessageSubject.h"
#include "Data/LogonRecords.h"
#include "Data/RoomRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CRoom final : public IMessageObserverBase
{
public:
    /// The most of the room information block (5/503) that is kept.
    static constexpr std::size_t InfoBlockSize = 642;

    explicit CRoom(const tagGameServer& server) : m_GameServer(server) {}

    std::uint16_t getRoomID() const { return m_GameServer.wRoomID; }
    std::uint16_t getRoomPort() const { return m_GameServer.wServerPort; }
    const tagGameServer& getGameServer() const { return m_GameServer; }
    UserStatus getNowStatus() const { return m_cbNowStatus; }

    void onEnterRoom();
    void onExitRoom();
    /// Takes the room's commands off the bus, as another room or the lobby takes over.
    void leaveMessageBus();
    /// Sends 8/1; the room server chooses the seat for table 0, chair 0.
    bool onRequestSitDown(std::uint16_t table, std::uint16_t chair, const std::string& password);
    bool onRequestLookOn(std::uint16_t table, std::uint16_t chair, const std::string& password);

    bool onUpdate(CMD_Command command, Payload payload) override;

    // The older way into the room's user list, which no room server takes any more: nothing dispatches these.
    void OnSUB_GR_USER_COME(Payload payload);
    void OnSUB_GR_ENTER_GAME_FINISH(Payload) {}
    void OnSUB_GR_USER_ENTER_GAME(Payload) {}

private:
    void onRoomInfo(std::uint16_t sub, Payload payload);
    void onLogon(std::uint16_t sub, Payload payload);
    void onUser(std::uint16_t sub, Payload payload);
    void onEnterGame(Payload payload);
    void onUserStatus(Payload payload);
    void onUserScore(Payload payload);
    void onSitFailed(Payload payload);
    /// A quick entry that the room refused goes back to the lobby.
    void backToPlaza(std::string_view why);

    tagGameServer m_GameServer;
    std::vector<std::uint8_t> m_InfoBlock;
    std::uint32_t m_dwVideoAddr = 0;
    std::uint16_t m_wGameGenre = 0;
    std::uint8_t m_cbHideUserInfo = 0;
    UserStatus m_cbNowStatus = UserStatus::Left;
};
