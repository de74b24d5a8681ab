#pragma once
// A unix datagram socket a test owns, in place of systemd's notify socket.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace kl::test {

// A unix datagram socket the test owns, bound to a path (or an abstract name
// starting with '@'), in place of systemd's notify socket.
class NotifySocket {
public:
    explicit NotifySocket(const QString &name) : m_name(name)
    {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(name);
        if (m_fd < 0 || size_t(bytes.size()) >= sizeof(address.sun_path))
            return;
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(bytes.size()));
        if (bytes.startsWith('@'))
            address.sun_path[0] = '\0';
        else
            length += 1;
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
    }
    ~NotifySocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NotifySocket(const NotifySocket &) = delete;
    NotifySocket &operator=(const NotifySocket &) = delete;

    QString name() const { return m_name; }
    bool bound() const { return m_bound; }
    // The next datagram, waiting up to timeoutMs for it; empty when none came.
    QByteArray next(int timeoutMs = 10000)
    {
        timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buffer[256];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }
    // A datagram that is already there; empty when there is none.
    QByteArray pending()
    {
        char buffer[256];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }

private:
    QString m_name;
    int m_fd = -1;
    bool m_bound = false;
};

} // namespace kl::test
