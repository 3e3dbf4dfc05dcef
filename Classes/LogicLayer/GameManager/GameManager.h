// The table as the room server drives it. From the room it hears who enters, sits, gets ready, plays, goes offline,
// looks on or leaves at the player's table, starts the table when the player's own seat arrives and tells its
// listeners; the hand itself arrives on main 160 and 161.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ManagerBase.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"

#include <cstdint>

class IGameEvent
{
public:
    virtual void actEnterGame(std::uint32_t user, std::uint16_t table, std::uint16_t chair) = 0;
    virtual void actUserQuitGame(std::uint32_t user, std::uint16_t chair) = 0;
    virtual void actUserSitDown(std::uint32_t user, std::uint16_t chair) = 0;
    virtual void actUserReady(std::uint32_t user, std::uint16_t chair) = 0;
    virtual void actUserPlayGame(std::uint32_t user, std::uint16_t chair) = 0;
    virtual void actUserOffLine(std::uint32_t user, std::uint16_t chair) = 0;
    virtual void actUserLookOn(std::uint16_t table, std::uint16_t chair) = 0;
    /// The room connection came back after a loss.
    virtual void actGameOutLine() = 0;

protected:
    ~IGameEvent() = default;
};

class CGameManager final : public Singleton<CGameManager>,
                           public IMessageObserverBase,
                           public ISocketEvent,
                           public CManagerBase<IGameEvent>
{
public:
    void init();
    void destroy();
    bool onUpdate(CMD_Command command, Payload payload) override;

    void actUserEnterGame(std::uint32_t user, std::uint16_t table, std::uint16_t chair);
    void actUserQuitGame(std::uint32_t user, std::uint16_t chair);
    void actUserSitDown(std::uint32_t user, std::uint16_t chair);
    void actUserReady(std::uint32_t user, std::uint16_t chair);
    void actUserPlayGame(std::uint32_t user, std::uint16_t chair);
    void actUserOffLine(std::uint32_t user, std::uint16_t chair);
    void actUserLookOn(std::uint16_t table, std::uint16_t chair);

    bool onRequestOption();
    bool onRequestReady();

    std::uint16_t getMeChairID() const { return m_wMeChairID; }

    void onCloseSocket(int, int) override {}
    void onHandlerConnected(int tag, int reconnect) override;
    void onHandlerFailed(int, int) override {}
    void onConnectionAbort(int, int) override {}

private:
    std::uint16_t m_wMeChairID = 0xFFFF;
};
