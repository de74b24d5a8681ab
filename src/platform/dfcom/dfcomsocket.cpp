/*
 * Wraps POSIX sockets so that callers work with non-blocking descriptors and explicit time limits.
 * Resolve supplies the address and NonBlockingSocket the descriptor that Listen and
 * ConnectWithTimeout build on. The waiting functions retry around poll() and measure against
 * MonotonicMs, so interrupted calls and partial progress do not extend the limit. Failures come
 * back as -1 or false with an errno value stored through the optional error pointer, and a
 * descriptor that was opened along the way is closed first.
 */
#include "dfcomsocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cstring>

namespace kl::dfcom::net {

std::int64_t MonotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool Resolve(const QString &host, int port, sockaddr_storage &address, socklen_t &length)
{
    if (port < 0 || port > 65535)
        return false;
    // A blank host stands for all local IPv4 addresses, which is what a listener without a given
    // host needs.
    const QByteArray name = host.trimmed().isEmpty() ? QByteArray("0.0.0.0") : host.trimmed().toUtf8();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo *list = nullptr;
    const QByteArray service = QByteArray::number(port);
    // The lookup is synchronous and can wait on a name server; no time limit of this code
    // interrupts it.
    if (getaddrinfo(name.constData(), service.constData(), &hints, &list) != 0 || !list)
        return false;
    // Prefer IPv4: terminals are addressed by IPv4 numbers.
    const addrinfo *chosen = list;
    for (const addrinfo *p = list; p; p = p->ai_next) {
        if (p->ai_family == AF_INET) {
            chosen = p;
            break;
        }
    }
    std::memset(&address, 0, sizeof address);
    std::memcpy(&address, chosen->ai_addr, chosen->ai_addrlen);
    length = chosen->ai_addrlen;
    freeaddrinfo(list);
    return true;
}

int NonBlockingSocket(int family)
{
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        // Requests are small and each waits for its answer, so they should leave at once instead
        // of being held back to be merged. Failing to set this only costs speed, so the result is
        // not checked.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

int Listen(const QString &host, int port, int backlog, int *error)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!Resolve(host, port, address, length)) {
        if (error)
            *error = EADDRNOTAVAIL;
        return -1;
    }
    int fd = NonBlockingSocket(address.ss_family);
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, backlog) != 0) {
        if (error)
            *error = errno;
        CloseFd(fd);
        return -1;
    }
    return fd;
}

int LocalPort(int fd)
{
    // Useful after listening on port 0, when the system has picked the port. Ports are stored in
    // network byte order, hence ntohs.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    return 0;
}

QString PeerAddress(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(&address)->sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

int ConnectWithTimeout(const QString &host, int port, int timeoutMs, int *error)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    if (!Resolve(host, port, address, length)) {
        if (error)
            *error = EHOSTUNREACH;
        return -1;
    }
    int fd = NonBlockingSocket(address.ss_family);
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
        return fd;
    if (errno != EINPROGRESS) {
        if (error)
            *error = errno;
        CloseFd(fd);
        return -1;
    }
    // The clock starts after the name lookup. A limit of 0 or less succeeds only if connect()
    // finished immediately above.
    const std::int64_t deadline = MonotonicMs() + std::max(0, timeoutMs);
    for (;;) {
        const std::int64_t left = deadline - MonotonicMs();
        if (left <= 0) {
            if (error)
                *error = ETIMEDOUT;
            CloseFd(fd);
            return -1;
        }
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            continue;
        // A writable socket only means that the attempt has ended; SO_ERROR tells whether it ended
        // in a connection or, for example, in ECONNREFUSED.
        int soError = 0;
        socklen_t soLength = sizeof soError;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &soLength);
        if (soError != 0) {
            if (error)
                *error = soError;
            CloseFd(fd);
            return -1;
        }
        return fd;
    }
}

bool SendAll(int fd, const char *data, std::int64_t size, std::int64_t deadlineMs, int *error)
{
    // The deadline is looked at only when the socket would block. On false some bytes may already
    // be out, so the peer can hold half a frame and the connection must not be used for another
    // one.
    std::int64_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
        // would end the process by default.
        const ssize_t n = ::send(fd, data + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const std::int64_t left = deadlineMs - MonotonicMs();
            if (left <= 0) {
                if (error)
                    *error = ETIMEDOUT;
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, static_cast<int>(left));
            continue;
        }
        if (error)
            *error = n < 0 ? errno : EPIPE;
        return false;
    }
    return true;
}

void CloseFd(int &fd)
{
    if (fd >= 0) {
        ::close(fd);
        // Resetting the caller's variable makes a second close harmless, even if the system has
        // given the same number to another socket by then.
        fd = -1;
    }
}

} // namespace kl::dfcom::net
