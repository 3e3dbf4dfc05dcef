/*
 * Forwards connection requests to the client socket and network errors to the notice callback, if
 * one is set.
 */
#include "ComLayer/SocketManager.h"

#include <stage/Log.h>

bool CSocketManager::reConnectNew(std::string_view ip, int port)
{
    // Comes first because it sets the current tag, which closeOthers then spares.
    const bool configured = m_clientSocket.ConnectSock(ip, port);
    m_clientSocket.closeOthers(m_clientSocket.getCurrentTag());
    return configured;
}

void CSocketManager::closeSocket(bool notify)
{
    m_clientSocket.CloseSocket(notify);
    stage::log("CSocketManager : closeSocket");
}

void CSocketManager::showNetError(std::string_view)
{
    if (m_netErrorNotice)
        m_netErrorNotice(NetErrorTextKey);
}
