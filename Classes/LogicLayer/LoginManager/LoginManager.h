// Logs the player on at the login server whenever its connection comes up, fills the player's own record from the
// answer, tells its listeners how the logon went and moves the login screen on to the lobby. It also keeps the
// newcomer-guide bits and the theme root under which every layout and picture lies.
#pragma once

#include "ComLayer/SocketManager.h"
#include "Core/ListenerList.h"
#include "Core/MessageSubject.h"
#include "Core/Singleton.h"
#include "Data/LogonRecords.h"

#include <cstdint>
#include <string>

struct PlatformUserInfo;

class ILoginEvent
{
public:
    virtual void onLoginSuccess() = 0;
    virtual void onLoginFail(const std::string& text) = 0;
    virtual void actNewerGuideState() = 0;

protected:
    ~ILoginEvent() = default;
};
using LogingManagerDelegate = ILoginEvent;

/// Newcomer-guide bits, as the login server keeps them.
namespace GuideBit
{
inline constexpr std::uint32_t Head = 0x01;
inline constexpr std::uint32_t Gender = 0x02;
inline constexpr std::uint32_t Name = 0x04;
inline constexpr std::uint32_t Help = 0x08;
inline constexpr std::uint32_t StoreChips = 0x10;
inline constexpr std::uint32_t StoreCoins = 0x20;
inline constexpr std::uint32_t Sponsor = 0x40;
}

class CLoginManager final : public Singleton<CLoginManager>, public IMessageObserverBase, public ISocketEvent
{
public:
    /// The logon request: its fixed part, the device item's descriptor and the item.
    static constexpr std::size_t LogonRequestSize = sizeof(RegisterAccounts) + 4 + 16;

    bool onUpdate(CMD_Command command, Payload payload) override;
    void init();
    void destroy();

    void onHandlerConnected(int tag, int reconnect) override;
    void onHandlerFailed(int tag, int code) override;
    void onConnectionAbort(int tag, int code) override;
    void onCloseSocket(int tag, int code) override;

    void actDailylogRewardFinish(const CMD_GP_LogonOption& option);
    /// Keeps the player's whole set of guide bits and tells the listeners.
    void actNewerGuideState(std::uint32_t bits);

    void setIdentifierInfo(const std::string& account, const std::string& deviceName);
    /// Connects to the login server; the logon goes out when the connection is reported.
    void requestLogin(const char*, const char*);
    void requestLogin(PlatformUserInfo* record);
    bool sendLoginPackage();
    /// Reports one finished guide step.
    bool onRequestGuideRet(std::uint32_t bit);
    /// A control's first use: reports its step and keeps the bit, unless it was done before. True when it was new.
    bool finishGuideStep(std::uint32_t bit);

    std::uint32_t getGuideValue() const { return m_nGuideValue; }
    const char* getThemeUri() const { return "ui/"; }

    void addEventListener(LogingManagerDelegate* listener) { m_listeners.add(listener); }
    void removeEventListener(LogingManagerDelegate* listener) { m_listeners.remove(listener); }
    ILoginEvent* getEvent(std::size_t index) const { return m_listeners.at(index); }

    /// Whether a connection's tag is the login server's.
    static bool isLoginServer(int tag);

private:
    void onLogonSuccess(Payload payload);
    void onLogonError(Payload payload);
    void onLogonFinish();
    void onLogonOption(Payload payload);

    std::string m_strAccount;
    std::string m_strDeviceName;
    PlatformUserInfo* m_pPlatformUserInfo = nullptr;
    std::uint32_t m_nGuideValue = 0;
    ListenerList<ILoginEvent> m_listeners;
};
