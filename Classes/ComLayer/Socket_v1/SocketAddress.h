// One configured game-server endpoint: where to connect, the connection's tag, and the times that pace its connect
// attempts, keep-alive pings and connection-error notices.
#pragma once

#include "ComLayer/Socket_v1/WorldPacket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace endpoint
{
inline constexpr int Wanted = 0; // not connected, and a connection is wanted
inline constexpr int Connected = 1;
inline constexpr int Removing = 2;
}

struct SocketAddress
{
    using SendQueue =
        std::priority_queue<std::shared_ptr<WorldPacket>, std::vector<std::shared_ptr<WorldPacket>>, WorldPacketCmp>;

    std::string host;
    int port = 0;
    int tag = 0;
    int state = endpoint::Wanted;
    /// 0 for a new or reset endpoint, 1 after a connect, raised by every failed attempt.
    int attempts = 0;
    std::function<void(int tag)> closeHandler;
    SendQueue sendQueue;
    /// When the connection last closed early in a run of attempts, or the connection-error notice was last shown.
    std::int64_t reconnectNoticeTime = secondsNow();
    std::int64_t lastAttemptTime = secondsNow();
    std::int64_t lastPingTime = secondsNow();
};
