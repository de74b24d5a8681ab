#pragma once
// What the contact list hands out and writes: the printed list's columns
// (their report expressions and widths) and group header, the export of the
// listed contacts (the Excel columns and the statement over their keys, bound
// in IN lists of at most KLMaxKeysPerInList keys, so a long list stays within
// every server's limits), the cancellation and the move of a contact, and the
// addresses the shell is handed (web site, e-mail, map, telephone).

#include "contactlisttypes.h"
#include "dbparams.h"
#include "kladquery.h"
#include "klincludes.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

class TKLExportOptions;

// ---- the printed list

struct TKLContactListPrintColumn {
    int column = -1;          // the header column
    QString caption;
    QString expression;       // on the data set "sqlquery"
    double widthCm = 3;
    bool shortDate = false;   // displayed as a short date
};
// The printed columns of the header columns shown, in their header order
// (`columns` the visible columns by position, `captions` every column's caption).
QList<TKLContactListPrintColumn> KLContactListPrintColumns(const QList<int> &columns, const QStringList &captions);
// The group header's condition and caption expression of the grouping
// (klgbctNone: "1=1" and no caption); with client numbers the client group's
// caption carries the number.
struct TKLContactListPrintGroup {
    QString condition;
    QString caption;
};
TKLContactListPrintGroup KLContactListPrintGroupOf(TqvKLTreeContactListGroupBy groupBy, bool showClientNumbers);
// The data columns the print expressions read.
QStringList KLContactListPrintFields();
// The output file's name: the header's client text without trailing "_".
QString KLContactListPrintFileName(const QString &headerClient);

// ---- the export

// The contact keys (column contact_nr) of the statement's rows in their order,
// each once; only keys that pass the GUID test.
QStringList KLContactListKeysOfStatement(const QString &sql, const TKLBoundValues &params);
// The export statement over the keys: every column of the contacts with the
// client's number ("clientnumber") and name.
struct TKLContactListExportStatement {
    QString sql;
    TKLBoundValues params;
};
TKLContactListExportStatement KLContactListExportStatement(const QStringList &keys);
// The Excel options: title "Kontakte", object kleoContacts, type kletExcel,
// the tree's settings key, file name "Kontakte", the statement, the 28 columns
// shown and the ten user fields hidden.
void KLContactListExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql);

// ---- writes (main connection; a failure shows the box of the SQL layer)

// Cancels the contact (storniert, LastChange, storniertvon_nr = the signed-in
// user); false for a key that is no GUID (no statement runs) or a failure.
bool KLContactListCancelContact(const QString &contact_nr);
// Moves the contact to the client; false for a key that is no GUID.
bool KLContactListMoveContact(const QString &contact_nr, const QString &client_nr);


} // namespace kl
