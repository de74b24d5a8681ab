#pragma once
// The work-time procedures whose statements belong together (a month's
// closing with its booking, request and day links; its undo; a confirmation
// or approval with its links) run them through one transaction on the main
// connection, so that a failure leaves nothing half done.

#include <QString>
#include <QVariantList>

#include <functional>

namespace kl {

// Runs `work` in one transaction on the main connection, joining one that is
// open already: its statements are committed when it returns true and rolled
// back when it returns false or raises. A transaction that cannot begin or
// commit shows the database error box; any failure gives false. Ask the user
// before calling this, never inside `work`.
bool WTRunInTransaction(const std::function<bool()> &work);

// Runs the statement with the values bound in order on the main connection;
// the number of rows it changed, or -1 after a database error (shown in the
// database error box).
int WTExecRows(const QString &sql, const QVariantList &values);

} // namespace kl
