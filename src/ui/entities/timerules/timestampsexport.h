#pragma once
// The time-entry list's entries as text for the clipboard and as export rows:
// the data set of the listed (or selected) entries in the order of the
// grouping and sort column, written as CSV, XML or an Excel workbook with the
// list's column set. Without a tree control: the tree hands in its nodes, its
// selection and which columns it shows.

#include "timestampsfilter.h"
#include "timestampsnodes.h"

#include "kl_exportdataset.h"
#include "klincludes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLExportOptions;

// Whether the list shows a column (by the cell columns of timestampscells.h).
using TKLTimestampsColumnShown = std::function<bool(int column)>;

// The clipboard text of the rows (time-entry rows in tree order): "Zeiten",
// then a line per entry with date, start and end and the shown columns of
// minutes, pause, prices, user, project and task, and the comment; last the
// sum line "Summe: <minutes as time text>h". count receives the rows written.
QString KLTimestampsClipboardText(const TKLTimestampNodes &nodes, const std::vector<int> &rows,
                                  const TKLTimestampsColumnShown &shown, int *count = nullptr);

// What the export data set is built from.
struct TKLTimestampsExportSource {
    const TKLTimestampNodes *nodes = nullptr;
    std::vector<int> selected;          // selected nodes in selection order
    TqvKLTreeTimestampsGroupBy groupBy = klgbtsNone;   // the grouping in force
    bool groupByUser = false;           // the user level is shown
    bool groupByTicketnumber = false;   // the ticket level is shown
    QString filterUser_Nr;              // the list's user filter (";" list)
    int sortColumn = -1;                // the header's sort column (cell column; -1: none)
    bool sortDescending = false;
};

// The data set's field names in order.
QStringList KLTimestampsDatasetFields();
// The export data set: every row of the list in tree order when fewer than
// two rows are selected, else the selected rows; ordered by the grouping's
// fields and the sort column.
std::unique_ptr<TKLExportRows> KLCreateTimestampsDataset(const TKLTimestampsExportSource &source);
// The name of the order the data set is in ("idxProjectname", ...) and its
// fields as ";" list, descending fields marked with a trailing " DESC".
QString KLTimestampsDatasetIndexName(const TKLTimestampsExportSource &source);
QString KLTimestampsDatasetIndexFields(const TKLTimestampsExportSource &source);

// What decides the Excel columns of the user.
struct TKLTimestampsExportRights {
    bool singleUser = false;
    bool clientsModule = false;
    bool tasksVisible = false;       // tasks module on and "Aufgaben ansehen"
    bool pricesVisible = false;      // "Preise sichtbar"
    bool pricetablesVisible = false; // price-tables module on and the right to see price tables
};
// The rights and modules of the signed-in user.
TKLTimestampsExportRights KLCurrentTimestampsExportRights();

// Fills the Excel options of the list: title and file name "Zeiten", the
// settings key of the tree and the column set the rights allow.
void KLTimestampsExcelOptions(TKLExportOptions &options, const QString &treeGuid,
                              const TKLTimestampsExportRights &rights);

// The options dialog of the Excel export; false cancels.
using TKLTimestampsExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// Writes the rows as CSV (";"), XML (the entries' rows of table times) or an
// Excel workbook after the options dialog. False when there are no rows, the
// dialog was cancelled or the exporter wrote nothing; fileName receives the
// file written.
bool KLTimestampsExportToFile(void *owner, TKLExportmode mode, TKLExportRows &rows, QString &fileName,
                              bool ExportGUIDS, bool Silent, const QString &treeGuid,
                              const TKLTimestampsExportRights &rights,
                              const TKLTimestampsExportOptionsOpener &optionsOpener);

} // namespace kl
