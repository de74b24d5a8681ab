#pragma once
// Whether a database server's machine answers: an ICMP echo over the
// unprivileged datagram socket, else a TCP connect to the server's port; and
// the timings of the reconnect dialog, read from its own INI file.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace kl {

// The four address bytes (network order) of a host name or dotted address;
// 0.0.0.0 when it does not resolve (*ok false then).
std::array<uint8_t, 4> ResolveHostIPv4(const QByteArray &host, bool *ok = nullptr);

// Sends up to `count` echo requests (32 bytes each), one after the other, each
// waiting `timeoutMs`; true at the first answer. Where this machine allows no
// echo socket, a TCP connect to `tcpPort` stands in for each request (a
// refusal is an answer too: the machine is there); without a port nothing is
// sent. A host that does not resolve, or a count of 0 or less: false.
bool PingHost(const QByteArray &host, int count, int timeoutMs, int tcpPort = 0);

// Whether this machine lets the process send echo requests (else PingHost
// falls back to the TCP connect).
bool KLPingEchoAvailable();

// The reconnect dialog's timings, section "DBConnectionCheck" of its INI file.
struct TKLReconnectTimings {
    int initialDelay = 100;         // "InitialDelay", ms: first wait of a dialog opened on a lost connection
    int reconnectDelay = 5000;      // "ReconnectDelay", ms: first wait otherwise and after each attempt
    int pingTimeout = 10;           // "PingTimeout", ms per echo request
    int reconnectPingCount = 2;     // "ReconnectPingCount": requests before the server counts as unreachable
    int reconnectPingDelay = 500;   // "ReconnectPingDelay", ms after a successful reopen
};

// The INI file of the timings; empty (the default): the defaults apply.
QString ReconnectIniFilename();
void KLSetReconnectIniFilename(const QString &fileName);
// The timings of ReconnectIniFilename, the defaults for keys (or a file) missing.
TKLReconnectTimings KLReadReconnectTimings();

} // namespace kl

namespace kl {

class TKLADConnection;

// The port PingHost falls back to for a connection: its "Port", else the
// default port of its server type (0 for file databases).
int KLDBServerPort(const TKLADConnection &adc);

} // namespace kl
