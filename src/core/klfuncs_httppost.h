#pragma once
// Posting a list of named values as a web form and reading the answer; the
// suite's online functions (the ticket system, for one) use it. The answer is
// empty on any failure; nothing is raised.

#include <QString>
#include <QStringList>

namespace kl {

// KLSendPostDataId between the trace lines "KLSendPostData - START" and
// "KLSendPostData - END".
void KLSendPostData(const QString &address, const QStringList &params, bool silent, QString &answer);
// Posts the lines "name=value" of `params` as an "application/x-www-form-urlencoded"
// form (UTF-8, percent-encoded; a line is split at its first '=', so a value
// may hold '=') and returns the answer body read as UTF-8. Connect and read
// time-out 5 s each; redirects are followed unless a debugger is attached;
// the proxy is the system's for "http". On any failure (no connection,
// time-out, an HTTP error status) the answer is empty, the failure goes to
// DebugOut and, with a debugger attached and `silent` off, to an error box.
void KLSendPostDataId(const QString &address, const QStringList &params, bool silent, QString &answer);

} // namespace kl
