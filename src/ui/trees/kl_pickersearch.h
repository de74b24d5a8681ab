#pragma once
// The headless half of the entity pickers' typed search: recognising a number
// search ("#12"), removing square brackets, and running a kind's search (SQL
// text plus the values bound to its parameters) to the list of found rows.
// Every typed value reaches the SQL bound; only FilterSQL, which code supplies,
// stays SQL text.

#include "kladquery.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// A kind's search: the SELECT (its first column the key) and the values bound
// to its ":name" parameters. An invalid search (a key that failed the GUID
// test) runs no query and finds nothing.
struct TKLPickerSearch {
    QString sql;
    TKLBoundValues values;
    bool valid = true;

    // Adds a condition that code supplies (FilterSQL and the like) with
    // KLDBAddWhereCondition; an empty condition changes nothing.
    void addCondition(const QString &condition);
    // Adds "<column> = :<param>" with the key bound, after the GUID test; a key
    // that fails it makes the search invalid.
    void addKeyCondition(const QString &column, const QString &param, const QString &key);
};

// True when the text is a number search: its first character is "#" and the
// trimmed text without any "#" is an integer of at least 0.
bool KLPickerIsNumberSearch(const QString &text);
// The number of a number search; -1 when the text is none.
int KLPickerSearchNumber(const QString &text);
// The trimmed text as an integer; -1 when it is none (the value the kinds
// compare their number columns with in a text search).
int KLPickerTextAsNumber(const QString &text);
// The text without "[" and "]".
QString KLPickerRemoveSquareBrackets(const QString &text);

// Whether the main connection's server can hold the text in its text columns:
// MySQL and MariaDB keep them in three-byte UTF-8, without the characters
// beyond the BMP, and refuse to compare them with such a text.
bool KLPickerServerCanHoldText(const QString &text);

// One found row: the texts of its columns in SELECT order.
using TKLPickerRow = QStringList;
// Runs the search on the main connection; at most maxRows rows (0: all).
// Errors surface as KLDBOpenSQLParams raises them. An invalid search, and one
// with a bound text the server cannot hold, finds nothing without a query.
QList<TKLPickerRow> KLPickerRunSearch(const TKLPickerSearch &search, int maxRows = 0);
// The keys (first column) of every found row.
QStringList KLPickerSearchKeys(const TKLPickerSearch &search);

} // namespace kl
