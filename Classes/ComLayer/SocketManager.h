// The one way into the game-server connection: managers send their commands here, open or switch the connection,
// and, as socket listeners, hear when a connection is made or lost. The game loop pumps it every tick.
#pragma once

#include "ComLayer/Socket_v1/ClientSocket.h"
#include "Core/ManagerBase.h"
#include "Core/Singleton.h"
#include "Data/Payload.h"

#include <stage/Object.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// What socket listeners are told; every event carries two integers.
class ISocketEvent
{
public:
    /// Never raised: nothing asks for closed connections to be told.
    virtual void onCloseSocket(int tag, int code) = 0;
    /// reconnect is 1 after a loss or failed attempts, else 0.
    virtual void onHandlerConnected(int tag, int reconnect) = 0;
    /// A connect attempt failed or a connection was lost; code is 0.
    virtual void onHandlerFailed(int tag, int code) = 0;
    /// Never raised.
    virtual void onConnectionAbort(int tag, int code) = 0;

protected:
    ~ISocketEvent() = default;
};

class CSocketManager : public Singleton<CSocketManager>, public stage::Object, public CManagerBase<ISocketEvent>
{
public:
    /// The language key of the connection-error notice.
    static constexpr std::string_view NetErrorTextKey = "msgbox_9";
    using NetErrorNotice = std::function<void(std::string_view textKey)>;

    CSocketManager() = default;
    using Singleton<CSocketManager>::release;

    void onRecvData() { m_clientSocket.onRecvData(); }
    bool sendData(std::uint16_t main, std::uint16_t sub) { return m_clientSocket.SendData(main, sub); }
    bool sendData(std::uint16_t main, std::uint16_t sub, Payload payload)
    {
        return m_clientSocket.SendData(main, sub, payload);
    }
    bool connectServerNew(std::string_view ip, int port) { return m_clientSocket.ConnectSock(ip, port); }
    /// Makes (ip, port) current and lets every other connection go, silently, in the next pass.
    bool reConnectNew(std::string_view ip, int port);
    /// Closes nothing; the connection stays open.
    void closeSocket(bool notify);
    int getTag(std::string_view ip, int port) const { return m_clientSocket.getTag(ip, port); }
    int getCurrentTag() const { return m_clientSocket.getCurrentTag(); }

    void connectSuccess(int tag, int reconnect) { notify(&ISocketEvent::onHandlerConnected, tag, reconnect); }
    void connectFailed(int tag, int code) { notify(&ISocketEvent::onHandlerFailed, tag, code); }
    void connectClosed(int tag, int code) { notify(&ISocketEvent::onCloseSocket, tag, code); }
    /// The connection-error notice; the text is not used, the notice showing the language text of NetErrorTextKey.
    void showNetError(std::string_view text);
    /// Who shows the notice: the dialog, the login view and the loading mask live above this layer.
    void setNetErrorNotice(NetErrorNotice notice) { m_netErrorNotice = std::move(notice); }

    void setSocketTag(int tag) { m_clientSocket.setCurrentTag(tag); }
    bool setCurrConnection(std::string_view ip, int port) { return m_clientSocket.setCurrConnection(ip, port); }
    void tcCallBack(float) {}
    const std::string& getCurrentIp() const { return m_currentIp; }
    int getCurrentPort() const { return m_currentPort; }

private:
    CClientSocket m_clientSocket;
    std::string m_currentIp;
    int m_currentPort = 0;
    NetErrorNotice m_netErrorNotice;
};
