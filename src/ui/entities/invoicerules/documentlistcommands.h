#pragma once
// What the invoice list's and the quote list's commands share: the
// statements of a delete, run in one transaction, and the date filter menu.

#include "dateranges.h"
#include "kltreemenuitems.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;

// Runs the statements, each binding the key once, in one transaction on the
// connection (none: the main one). Any failure rolls all of them back; the
// error is logged after the text and shown once the transaction has ended.
// True when it was committed. The caller checks the key and the right.
bool KLDocumentRunKeyStatements(const QString &key, const QStringList &statements, const QString &failureLogText,
                                TKLADConnection *adc = nullptr);

// The date filter menu of a list whose twelve date commands follow each
// other from `firstCommand` ("Alle anzeigen", "Heute", "Gestern", this and
// last week, month, quarter and year, "Freie Eingabe"): radio group 3,
// checked at `current`, "Freie Eingabe" only with `userdefined`, each entry
// enabled as `enabled` says for its command.
TKLTreeMenu KLDocumentDateFilterMenu(int firstCommand, TqvKLTreeFilterDate current, bool userdefined,
                                     const std::function<bool(int command)> &enabled);

} // namespace kl
