#pragma once
// The export of lists: a view's rows as one xlsx worksheet (typed and
// formatted cells, sums, alternating colours, auto filter, page header and
// footer) or a query as a CSV file, and the list of installed Excel versions.
// Headless: the file prompt and the messages go through the notifier, the
// progress window comes from the installed progress factory.

#include "kl_exportcells.h"
#include "kl_exportdataset.h"
#include "kl_exportoptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace kl {

class TKLADQuery;
class TKLProgressWindow;

// The progress window of an export that has an owner form; none installed
// (the default) or none returned: the export runs without one and cannot be
// cancelled.
using TKLExportProgressFactory = std::function<std::unique_ptr<TKLProgressWindow>(void *owner)>;
void SetExportProgressFactory(TKLExportProgressFactory factory);
// The factory in force (user-interface thread).
TKLExportProgressFactory &KLExportProgressFactoryHook();
// The installed factory's window for the owner; none without owner or factory.
std::unique_ptr<TKLProgressWindow> CreateExportProgress(void *owner);

// The Excel version the workbooks are written for: always 6, the writer
// always writes the xlsx format (so no limits of the old format apply).
int GetExcelVersionCode();

// The sheet's limits, header, data and footer rows together.
inline constexpr int KLExportMaxColumns = 16384;
inline constexpr int KLExportMaxRows = 1048576;
// Whether the records fit into one sheet with the header and footer rows.
bool ExportRowsFit(bool showheader, bool showfooter, qint64 records);

// Writes the rows (the view's query, or Options.sqlselect opened on the main
// connection when none is given) into a new workbook. FileName receives the
// written file's name. False when the user cancelled the file prompt or the
// progress window, when the target is locked or when the sheet would exceed
// the limits (messages unless Silent); nothing is written then and an older
// file keeps its bytes. Other errors raise.
bool ExportDatasetWithOptions(void *Owner, const QString &Name, TKLExportOptions &Options, QString &FileName,
                              bool Silent, TKLADQuery *Dataset);
// The same for rows of any kind.
bool ExportRowsWithOptions(void *Owner, const QString &Name, TKLExportOptions &Options, QString &FileName,
                           bool Silent, TKLExportDataset &Rows);

// Opens the query on the main connection, with the values bound to its
// ":name" parameters, and writes it as CSV (see ExportDatasetToCSV); false
// when the query cannot be opened.
bool ExportSQLWithOptions(void *Owner, const QString &DefaultName, const QString &SQL, QString &FileName,
                          const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent,
                          const QList<QPair<QString, QVariant>> &Params = {});
// Writes every column of the query (without the "_NR" key columns unless
// ExportGUIDs) from its current record on as UTF-8 with a byte order mark,
// lines ending in CR LF. Texts and non-whole numbers are quoted. True when
// the file was written, also when the user stopped it part-way; false when
// the file prompt was cancelled or the separator is not one character.
bool ExportDatasetToCSV(void *Owner, TKLADQuery &Query, const QString &DefaultName, QString &FileName,
                        const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent);
// The same for rows of any kind.
bool ExportRowsToCSV(void *Owner, TKLExportDataset &Rows, const QString &DefaultName, QString &FileName,
                     const QString &Separator, bool WithHeader, bool ExportGUIDs, bool Silent);
// One CSV value: texts and non-whole numbers (by the column's Qt type) in
// double quotes with quotes doubled, LF dropped, CR and TAB written as \r and \t.
QString ExportCSVValue(const QString &text, int metaType);

// The installed Excel versions, one "Excel <year> (<bitness>)" line each,
// for the versions 9 to 20 whose COM class is registered. No COM class is
// ever registered here, so the list is empty (the export needs no Excel).
void GetInstalledExcelVersions(QString &versions);
// The same with the test of a version's ProgID ("Excel.Application.16") given.
void GetInstalledExcelVersionsWith(const std::function<bool(const QString &progId)> &isRegistered,
                                   QString &versions);

} // namespace kl
