// The socket calls that every game-server client shares: opening a non-blocking IPv4 stream socket, finding the
// address, connecting within a time, and sending from the front of a buffer.
#pragma once

#include <netinet/in.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace net
{

/// Errors that only mean "not yet".
bool wouldBlock(int error);

/// A non-blocking TCP socket that sends what is written without waiting, or -1. A buffer size of 0 leaves the kernel's.
int openStreamSocket(bool keepAlive, int bufferSize);

/// A dotted address, or with lookUp the first IPv4 address of a host name.
bool resolve(const std::string& host, int port, bool lookUp, sockaddr_in& address);

enum class ConnectResult
{
    Connected,
    Refused, // failed at once
    Failed,  // failed or timed out while in progress
};

/// Connects a non-blocking socket, waiting at most the time given for a connect in progress.
ConnectResult connectWithin(int socket, const sockaddr_in& address, int timeoutMilliseconds);

/// Sends what the socket takes of the buffer's first `length` bytes and moves the rest to its front, shortening
/// `length`; what send() returned, with its errno.
ssize_t sendFront(int socket, std::span<std::uint8_t> buffer, std::size_t& length);

}
