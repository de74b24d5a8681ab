#pragma once
// The network scan's free helpers: the TCP probe, the address range a scan
// covers, and the pause that keeps the completion text on show.

#include <QString>

namespace kl {

// True when a TCP connection to host:port opens within 500 ms.
bool IsTCPPortOpen(const QString &host, int port);

// The first three parts of an IPv4 address or range ("192.168.10.25" ->
// "192.168.10"); a text of three parts at most and 15 characters at most is
// taken as it is. Empty text: this host's first IPv4 address.
QString KLNetworkscanRange(const QString &iprange);
// True when the range is three whole numbers 0..255 separated by ".".
bool KLNetworkscanRangeValid(const QString &range);

// How long the completion text stays before the progress is cleared
// (default 2000 ms); the abort flag ends the pause early.
void KLNetworkscanSetCompletionPause(int milliseconds);
int KLNetworkscanCompletionPause();

} // namespace kl
