#pragma once
// The project items list written to a file: the item data set of the list
// (every item, or the selected ones when two or more are selected) as CSV
// or as an Excel workbook with the list's column set; the XML and clipboard
// modes write nothing. Without a tree control: the tree hands in the data set.

#include "klincludes.h"
#include "projectitemtypes.h"

#include <QString>

#include <functional>

namespace kl {

class TKLExportDataset;
class TKLExportOptions;

// What decides the columns of the export.
struct TKLProjectItemsExportEnv {
    bool pricesVisible = false;   // "Preise sichtbar"
    bool singleUser = false;
    bool anonymousNames = false;  // employee names are hidden
    bool clientsModule = false;
};
// The export's share of what the list depends on.
TKLProjectItemsExportEnv KLProjectItemsExportEnvOf(const TKLProjectItemsEnv &env);

// Fills the Excel options of the list: title and file name "Leistungen", the
// settings key of the tree and the columns the rights and settings allow:
// prices and totals only with "Preise sichtbar", the employee neither in a
// single-user installation nor with hidden names, the client only with the
// clients module.
void KLProjectItemsExcelOptions(TKLExportOptions &options, const QString &treeGuid,
                                const TKLProjectItemsExportEnv &env);

// The options dialog of the Excel export; false cancels.
using TKLProjectItemsExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// Writes the data set: CSV (";", under the name "projectitems"), or Excel
// after the options dialog. False when the list was never read (listRead),
// the data set is missing or empty, for XML and the clipboard, when the
// dialog was cancelled or the exporter wrote nothing; fileName receives the
// file written.
bool KLProjectItemsExportToFile(void *owner, TKLExportmode mode, bool listRead, TKLExportDataset *rows,
                                QString &fileName, bool ExportGUIDS, const QString &treeGuid,
                                const TKLProjectItemsExportEnv &env,
                                const TKLProjectItemsExportOptionsOpener &optionsOpener);

} // namespace kl
