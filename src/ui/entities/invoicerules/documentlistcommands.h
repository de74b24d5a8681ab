#pragma once
// What the invoice list's and the quote list's commands share in writing:
// the statements of a delete, run in one transaction.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// Runs the statements, each binding the key once, in one transaction on the
// connection (none: the main one). Any failure rolls all of them back; the
// error is logged after the text and shown once the transaction has ended.
// True when it was committed. The caller checks the key and the right.
bool KLDocumentRunKeyStatements(const QString &key, const QStringList &statements, const QString &failureLogText,
                                TKLADConnection *adc = nullptr);

} // namespace kl
