#include "dbping.h"

#include "kl_hook.h"
#include "kl_inifile.h"

#include <QMutexLocker>
#include <QMutex>
#include <QFileInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kl {

namespace {

QMutex g_iniFileMutex;
QString g_iniFile;

struct TSocket {
    int fd = -1;
    explicit TSocket(int f) : fd(f) {}
    ~TSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

uint16_t checksum(const uint8_t *data, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2)
        sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += uint32_t(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

sockaddr_in addressOf(const std::array<uint8_t, 4> &ip, int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    std::memcpy(&a.sin_addr.s_addr, ip.data(), 4);
    a.sin_port = htons(uint16_t(port));
    return a;
}

// One echo request on the datagram socket; true when its reply came in time.
bool echoOnce(int fd, const sockaddr_in &to, uint16_t sequence, int timeoutMs)
{
    uint8_t packet[8 + 32] = {};
    packet[0] = 8;   // echo request
    packet[6] = uint8_t(sequence >> 8);
    packet[7] = uint8_t(sequence);
    for (int i = 0; i < 32; ++i)
        packet[8 + i] = uint8_t('a' + i % 23);
    const uint16_t sum = checksum(packet, sizeof packet);
    packet[2] = uint8_t(sum >> 8);
    packet[3] = uint8_t(sum);
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, qMax(0, timeoutMs)) > 0) {
        uint8_t reply[60];
        const ssize_t n = ::recv(fd, reply, sizeof reply, MSG_DONTWAIT);
        // The kernel hands the datagram socket only the replies to its own id.
        if (n >= 8 && reply[0] == 0 && reply[6] == packet[6] && reply[7] == packet[7])
            return true;
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
    }
    return false;
}

// A TCP connect to the port within the time-out; a refusal also counts as an answer.
bool connectOnce(const sockaddr_in &to, int timeoutMs)
{
    TSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd < 0)
        return false;
    if (::connect(s.fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0)
        return true;
    if (errno == ECONNREFUSED)
        return true;
    if (errno != EINPROGRESS)
        return false;
    pollfd p{s.fd, POLLOUT, 0};
    if (::poll(&p, 1, qMax(0, timeoutMs)) <= 0)
        return false;
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &len);
    return error == 0 || error == ECONNREFUSED;
}

int openEchoSocket() { return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP); }

} // namespace

std::array<uint8_t, 4> ResolveHostIPv4(const QByteArray &host, bool *ok)
{
    std::array<uint8_t, 4> ip{0, 0, 0, 0};
    if (ok)
        *ok = false;
    if (host.trimmed().isEmpty())
        return ip;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *list = nullptr;
    if (::getaddrinfo(host.trimmed().constData(), nullptr, &hints, &list) != 0 || !list)
        return ip;
    for (addrinfo *a = list; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && a->ai_addr) {
            const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
            std::memcpy(ip.data(), &in->sin_addr.s_addr, 4);
            if (ok)
                *ok = true;
            break;
        }
    }
    ::freeaddrinfo(list);
    return ip;
}

bool KLPingEchoAvailable()
{
    TSocket s(openEchoSocket());
    return s.fd >= 0;
}

bool PingHost(const QByteArray &host, int count, int timeoutMs, int tcpPort)
{
    if (count <= 0)
        return false;
    bool resolved = false;
    const std::array<uint8_t, 4> ip = ResolveHostIPv4(host, &resolved);
    // 0.0.0.0 would reach this machine: a name that does not resolve is unreachable.
    if (!resolved)
        return false;
    TSocket echo(openEchoSocket());
    if (echo.fd >= 0) {
        const sockaddr_in to = addressOf(ip, 0);
        for (int i = 0; i < count; ++i)
            if (echoOnce(echo.fd, to, uint16_t(i + 1), timeoutMs))
                return true;
        return false;
    }
    if (tcpPort <= 0 || tcpPort > 65535)
        return false;
    const sockaddr_in to = addressOf(ip, tcpPort);
    for (int i = 0; i < count; ++i)
        if (connectOnce(to, timeoutMs))
            return true;
    return false;
}

QString ReconnectIniFilename()
{
    QMutexLocker lock(&g_iniFileMutex);
    return g_iniFile;
}

void KLSetReconnectIniFilename(const QString &fileName)
{
    QMutexLocker lock(&g_iniFileMutex);
    g_iniFile = fileName;
}

TKLReconnectTimings KLReadReconnectTimings()
{
    TKLReconnectTimings t;
    const QString file = ReconnectIniFilename();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return t;
    const TIniFile ini(file);
    const QString section = QStringLiteral("DBConnectionCheck");
    t.initialDelay = ini.ReadInteger(section, QStringLiteral("InitialDelay"), t.initialDelay);
    t.reconnectDelay = ini.ReadInteger(section, QStringLiteral("ReconnectDelay"), t.reconnectDelay);
    t.pingTimeout = ini.ReadInteger(section, QStringLiteral("PingTimeout"), t.pingTimeout);
    t.reconnectPingCount = ini.ReadInteger(section, QStringLiteral("ReconnectPingCount"), t.reconnectPingCount);
    t.reconnectPingDelay = ini.ReadInteger(section, QStringLiteral("ReconnectPingDelay"), t.reconnectPingDelay);
    return t;
}

} // namespace kl

#include "kladconnection.h"

namespace kl {

int KLDBServerPort(const TKLADConnection &adc)
{
    bool ok = false;
    const int port = adc.ParamValue(QStringLiteral("Port")).trimmed().toInt(&ok);
    if (ok && port > 0)
        return port;
    switch (adc.GetDatabasetype()) {
    case kldbtMySQL:
        return 3306;
    case kldbtPostgreSQL:
        return 5432;
    case kldbtFirebird:
        return 3050;
    case kldbtMSSQL:
        return 1433;
    default:
        return 0;
    }
}

} // namespace kl
