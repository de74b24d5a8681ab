#pragma once
// What the client list hands out of its rows: the export of the listed
// clients with their contacts (CSV, XML, Excel), the e-mail distribution list
// of the ticked clients and the script lines that put their addresses on a
// map, and the one checked way to hand a file or address to the shell.
//
// The export takes the tree's current statement (its text and bound values)
// as the subquery of its own, so it holds exactly the clients the list read,
// never those its filters, visibility or rights kept back. Ticked keys pass
// the GUID test and reach SQL bound, in blocks of one IN list each.

#include "klincludes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QUrl;

namespace kl {

class TKLExportOptions;

using TKLClientBoundValues = QList<QPair<QString, QVariant>>;

// ---- the export

// The client keys (column client_nr) of the statement's rows in their order,
// each once; only keys that pass the GUID test. Empty for an empty statement
// or one that fails.
QStringList KLClientKeysOfStatement(const QString &sql, const TKLClientBoundValues &params);

// The export statement over the clients the list statement reads (its text
// and bound values as a subquery, so a long list binds no key of its own):
// one row per live client and live contact, one row with empty contact
// columns for a client without any contact, no row for a client whose
// contacts are all deleted.
struct TKLClientExportStatement {
    QString sql;
    TKLClientBoundValues params;
};
TKLClientExportStatement KLClientExportStatement(const QString &listSql, const TKLClientBoundValues &listParams);

// The Excel options of the export: title "Kunden", object kleoClients, type
// kletExcel, header on, key columns on (CLIENT_NR), the tree's settings key,
// file name "Kunden", the statement and the columns with their captions,
// types and widths.
void KLClientExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql);

// The options dialog of the Excel export; false cancels.
using TKLClientExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// Exports the clients of the list statement with their contacts: CSV (";",
// header, default name "clients", key columns only with exportKeys), XML
// (table "clients") or Excel (after the options dialog). Right "Daten
// exportieren". False without the right, without a statement, without rows,
// when a dialog was cancelled or nothing was written; fileName receives the
// file written.
bool KLClientExportToFile(void *owner, TKLExportmode mode, const QString &listSql,
                          const TKLClientBoundValues &listParams, QString &fileName, bool exportKeys,
                          const QString &treeGuid, const TKLClientExportOptionsOpener &optionsOpener);

// ---- the e-mail distribution list

// The first e-mail addresses (email1 holding "@") of the live contacts of the
// clients, ordered by client name, joined by " , ". Right "Kunden anzeigen".
QString KLClientEmailDistributionText(const QStringList &clientKeys);

// ---- map lines

// The text as a script string literal: a JSON string in double quotes with
// backslash, quote and control characters escaped and "<", U+2028 and U+2029
// as \u escapes, so no text ends the string or the script around it.
QString KLClientMapScriptString(const QString &text);
// The map lines: " latlngbounds = new google.maps.LatLngBounds();" and for
// every live contact with an address of the clients, in client-name order,
// CR LF and "showAddress(<address>,false);". An empty list gives no marker:
// the caller hands in the listed clients (KLClientKeysOfStatement), so no
// client the list keeps back reaches the map. Right "Kunden anzeigen".
QString KLClientMapMarkerText(const QStringList &clientKeys);
// The map lines of the list: those of the ticked clients, or with none ticked
// those of the clients the list's statement reads.
QString KLClientMapMarkerTextOfList(const QStringList &checkedKeys, const QString &listSql,
                                    const TKLClientBoundValues &listParams);

// ---- the shell

// Whether the shell may open the target: a local file only when it is the
// file just written (writtenFile, same path), else only http, https, mailto
// and tel addresses.
bool KLShellTargetAllowed(const QUrl &target, const QString &writtenFile);

} // namespace kl
