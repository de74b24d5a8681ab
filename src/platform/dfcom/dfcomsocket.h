#pragma once
// Small POSIX socket helpers shared by the TCP library and the terminal
// simulator: name resolution, listening sockets, connects with a time-out,
// and the monotonic clock that time-outs are measured with (never the
// injectable wall clock: a pinned test clock must not stall a socket).

#include <QString>

#include <sys/socket.h>

#include <cstdint>

namespace kl::dfcom::net {

// Milliseconds of a monotonic clock.
std::int64_t MonotonicMs();

// An IPv4 or IPv6 address for host (a numeric address or a name) and port.
bool Resolve(const QString &host, int port, sockaddr_storage &address, socklen_t &length);

// A non-blocking listening socket on host:port (0 = a free port), with
// SO_REUSEADDR so a port can be taken again right after it was closed.
// Returns the socket or -1 with errno in *error.
int Listen(const QString &host, int port, int backlog, int *error);
// The local port of a bound socket, 0 when unknown.
int LocalPort(int fd);
// The peer's numeric address, empty when unknown.
QString PeerAddress(int fd);

int NonBlockingSocket(int family);
// Connects in blocking fashion but gives up after timeoutMs; the returned
// socket is non-blocking. -1 with errno in *error on failure (ETIMEDOUT when
// the time ran out).
int ConnectWithTimeout(const QString &host, int port, int timeoutMs, int *error);

// Writes all bytes within the deadline (MonotonicMs). False on a time-out or
// a broken connection; *error gets ETIMEDOUT or errno.
bool SendAll(int fd, const char *data, std::int64_t size, std::int64_t deadlineMs, int *error);

void CloseFd(int &fd);

} // namespace kl::dfcom::net
