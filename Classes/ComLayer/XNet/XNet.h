// A thread-based game-server client beside the live transport: a net thread connects and receives, and a second
// thread hands its events to a callback in the order they came. Nothing in the game uses it.
#pragma once

#include "ComLayer/XNet/ODSocket.h"
#include "ComLayer/XNet/XLock.h"
#include "ComLayer/XNet/XThread.h"

#include <stage/Object.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#pragma pack(push, 1)

struct tagErrorResult
{
    std::int8_t cbCode;
    char szMessage[255];
};
static_assert(sizeof(tagErrorResult) == 256);

#pragma pack(pop)

/// Told of the client's events, on the client's delivering thread.
class INetCallback
{
public:
    virtual void onNetConnected() = 0;
    virtual void onNetConnectFailed() = 0;
    virtual void onNetMessage(std::span<const std::uint8_t> data) = 0;
    virtual void onNetConnectionAbort() = 0;

protected:
    ~INetCallback() = default;
};

namespace xnet
{
inline constexpr int Connected = 0;
inline constexpr int ConnectFailed = 1;
inline constexpr int Received = 2;
inline constexpr int Aborted = 4;
inline constexpr int Error = -1;
}

struct tagAsyncData
{
    int kind;
    std::vector<std::uint8_t> data;
};

class CXNet : public stage::Object
{
public:
    static constexpr std::size_t MaxEvents = 1024;
    static constexpr std::size_t ReceivePiece = 1024;
    static constexpr std::size_t MaxHost = 64;

    CXNet();
    ~CXNet() override;

    bool connect(std::string_view host, int port);
    /// The net thread's work: connect, then receive until closed.
    void mainLoop();
    /// The delivering thread's work: hand over events as they come, until closed.
    void main2Loop();
    void insertEvent(int kind, std::span<const std::uint8_t> data);
    /// Delivers the oldest event, if there is one and a callback.
    void asyncCallBack(float seconds);

    void connectionSucceed();
    void connectionFailed();
    void reciveMessage(std::span<const std::uint8_t> data);
    void requestFailed(const tagErrorResult& error);
    void onConnectionAbort();

    bool sendMessage(std::span<const std::uint8_t> data, int flag);
    /// Ends both threads and the connection; any thread may call it, the client's own included.
    void close();
    bool isWork() const;
    void setCallBack(INetCallback* callback);

private:
    class Core;
    // The threads share the core, so that the client may be destroyed from one of them.
    std::shared_ptr<Core> m_core;
};
