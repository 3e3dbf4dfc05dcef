// The room list that the login server sends after logon, and the road from a chosen room to a seat: it makes a room
// current, logs on at its room server when the connection comes up and seats the player as the table state was
// entered.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "LogicLayer/GameManager/GameRoom.h"
#include "LogicLayer/RoomPlazaManager/Room.h"

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

/// Posted when the room server cannot be reached or refuses a quick entry, for the lobby that waits under the mask.
inline constexpr std::string_view GameViewEnterFailed = "GameViewEnterFailed";
/// Posted by the table when the player's own seat is first shown.
inline constexpr std::string_view GameViewHasEnter = "GameViewHasEnter";

class IRoomPlazaEvent
{
public:
    virtual void onConnectRoomFail(const std::string& code) = 0;
    virtual void onConnectRoomClosed(const std::string& text) = 0;
    virtual void onEnterRoomPlaza() = 0;
    /// Never raised.
    virtual void onExitRoomPlaza() = 0;
    /// Never raised.
    virtual void onUpdateRoom(std::int32_t value) = 0;

protected:
    ~IRoomPlazaEvent() = default;
};

/// Room ids carry the room's kind.
namespace RoomKind
{
inline constexpr std::int32_t PlayNowFirst = 1000;
inline constexpr std::int32_t PlayNowLast = 1999;
inline constexpr std::int32_t HoldemHall = 10;
inline constexpr std::int32_t AllInHall = 20;
inline constexpr std::int32_t KnockoutFirst = 3100;
inline constexpr std::int32_t KnockoutLast = 3199;
}

class CRoomPlazaManager final : public Singleton<CRoomPlazaManager>,
                                public IMessageObserverBase,
                                public ISocketEvent,
                                public CManagerBase<IRoomPlazaEvent>,
                                public IGameRoom
{
public:
    /// The text that listeners are given for a room server that cannot be reached.
    static constexpr std::string_view ConnectFailCode = "10001";

    CRoomPlazaManager();

    bool onUpdate(CMD_Command command, Payload payload) override;
    void init();
    void destroy();
    void onHandlerConnected(int tag, int reconnect) override;
    void onHandlerFailed(int tag, int code) override;
    void onConnectionAbort(int, int) override {}
    void onCloseSocket(int tag, int code) override;

    void onEnterState();
    void onExitState();
    void onRequestEnterRoom(std::int32_t roomId);
    void onRequestExitRoomPlaza();
    /// Called by the room when its logon has finished.
    void onRoomLoginFinish(std::int32_t roomId);
    bool sendRoomPackage();
    /// A quick entry that failed: the flag goes, the lobby comes back with its one lobby view and top bar, and the
    /// mask goes.
    void backToPlaza(std::string_view why);

    CRoom* getRoom(std::int32_t roomId);
    const std::map<std::int32_t, std::unique_ptr<CRoom>>& getRooms() const { return m_rooms; }
    std::size_t getRoomCount() const { return m_rooms.size(); }
    CRoom* getCurRoom() const { return m_pCurRoom; }
    std::int32_t getCurRoomID() const { return m_pCurRoom ? m_pCurRoom->getRoomID() : 0; }
    std::int32_t getAdaptRoomID() const { return m_rooms.empty() ? 0 : m_rooms.begin()->first; }
    void setRandomRoomId(std::int32_t roomId) { m_nRandomRoom = roomId; }
    void set_m_bEliminateFlag(bool flag) { m_bEliminateFlag = flag; }
    bool get_m_bEliminateFlag() const { return m_bEliminateFlag; }

    // What the table reads of the room around it.
    const CMD_GR_UserData* getMeUserData() const override;
    const CMD_GR_UserData* getUserData(std::uint32_t user) const override;
    const CMD_GR_UserData* getUserDataByChairID(std::uint16_t chair) const override;
    bool checkIsSelf(std::uint32_t user) const override;
    bool isChairTaken(std::uint16_t chair) const override;
    const tagGameServer* getCurGameServer() const override;
    bool getAllInEnterFlag() const override;
    bool onRequestSitDown(std::uint16_t table, std::uint16_t chair, std::string_view password) const override;

    /// The next number of the generator that the room items draw their shown player counts from.
    std::uint32_t drawRandom() { return static_cast<std::uint32_t>(m_random() >> 17); }

private:
    void onServerList(std::uint16_t sub, Payload payload);
    void onUpdateRoom();
    bool isSeated();

    std::int32_t m_nRoomCount = 0;
    std::int32_t m_nCurRoomID = 0;
    CRoom* m_pCurRoom = nullptr;
    std::int32_t m_nRandomRoom = 0;
    std::map<std::int32_t, std::unique_ptr<CRoom>> m_rooms;
    bool m_bEliminateFlag = false;
    /// 48 bits, as the shown counts have always been drawn.
    std::linear_congruential_engine<std::uint64_t, 0x5DEECE66DULL, 11, 1ULL << 48> m_random;
};
