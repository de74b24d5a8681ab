#pragma once
// The export of the listed notes to an Excel workbook, without widgets: the
// rows are those the printed list takes (all notes, or the selected ones when
// two or more are selected), with their texts whole; the columns follow the
// installation (clients and tasks modules, named creators).

#include "notereport.h"

#include "kl_exportdataset.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLExportOptions;

// What decides the export's columns.
struct TKLNoteExportEnv {
    bool clientsModule = true;
    bool taskModule = true;
    bool withCreator = true;   // not in a single-user installation, not while names are anonymised
};

// The rows of the export, in the order given.
std::unique_ptr<TKLExportRows> KLNotesExportRows(const std::vector<TKLNotePrintRow> &rows);
// The export's title and file name "Notizen", its kind and its columns.
void KLNotesExportOptions(TKLExportOptions &options, const QString &treeGuid, const TKLNoteExportEnv &env);

} // namespace kl
