#pragma once
// The project list written to a file: the projects the list read, each once,
// with their client, main project, type, person in charge and contacts, as
// CSV, XML or an Excel workbook with the list's column set. Without a tree
// control: the tree hands in the statement it read with.
//
// The keys reach the export's statement bound, in IN lists of at most
// KLMaxKeysPerInList keys each, so a long list stays within every server's
// limits; a project without person in charge, main contact, client or type
// is exported as well, since all of these are joined from the project.

#include "projectsquery.h"

#include "klincludes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLExportOptions;

// What decides the columns of the export.
struct TKLProjectsExportEnv {
    bool clientsModule = false;
    bool singleUser = false;
    // The contact-name column is shown and the user holds "Kontakte anzeigen".
    bool contacts = false;
    bool pricesVisible = false;      // "Preise sichtbar"
    bool estimatesVisible = false;   // "Projektzeitschätzungen sehen"
    int databaseType = kldbtUnknown; // kldbtUnknown: the main connection's
};
// The modules and rights of the signed-in user; contactColumnShown: the list shows the contact name.
TKLProjectsExportEnv KLCurrentProjectsExportEnv(bool contactColumnShown);

// The keys of the projects the statement reads, each once, in the order read;
// false when the statement could not be opened (the error was shown).
bool KLProjectsExportKeys(const TKLProjectsStatement &read, QStringList &keys);

// The export's statement over the keys (those that pass the GUID test):
// the live projects among them, ordered by client, main project and name.
TKLProjectsStatement KLProjectsExportStatement(const QStringList &keys, const TKLProjectsExportEnv &env);

// Fills the Excel options of the list: title and file name "Projekte", the
// settings key of the tree and the column set the modules and rights allow.
void KLProjectsExcelOptions(TKLExportOptions &options, const QString &treeGuid, const TKLProjectsExportEnv &env);

// The options dialog of the Excel export; false cancels.
using TKLProjectsExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// Writes the projects the statement read (mode: CSV with ";", XML of table
// projects, Excel after the options dialog). False before a read (an empty
// statement), when it read no project, when the dialog was cancelled or the
// export wrote nothing; fileName receives the file written.
bool KLProjectsExportToFile(void *owner, TKLExportmode mode, const TKLProjectsStatement &read, QString &fileName,
                            bool exportKeys, const QString &treeGuid, const TKLProjectsExportEnv &env,
                            const TKLProjectsExportOptionsOpener &optionsOpener);

} // namespace kl
