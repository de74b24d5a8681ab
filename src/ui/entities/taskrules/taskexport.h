#pragma once
// The task list's rows for printing and export: the dataset of the listed
// (or selected) tasks in the order of the grouping and the sort column, and
// its export as CSV, XML or an Excel workbook. Without a tree control: the
// tree hands in its node records in tree order and its selection.
//
// The CSV and XML files select the dataset's tasks by key (bound, in IN lists
// of at most KLMaxKeysPerInList keys), so they hold the rows the list read,
// never tasks the list's filters, visibility or rights kept back; every join
// hangs off the task, so a task without worker, creator, category or project
// is written as well.

#include "tasktreetypes.h"

#include "dbparams.h"
#include "kl_exportdataset.h"
#include "klincludes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLExportOptions;

// What the dataset is built from.
struct TKLTodoDatasetSource {
    std::vector<const TTodoRec *> treeOrder;   // every node's record, in tree order
    std::vector<const TTodoRec *> selected;    // the selected nodes' records, in selection order
    TqvKLTreeTodoGroupBy groupBy = klgbtdNone;
    bool groupByCategory = false;
    int sortColumn = -1;                       // the header's sort column (header position; -1: none)
    bool sortDescending = false;
};

// The dataset's field names, in order.
QStringList KLTodoDatasetFields();
// The name of the dataset's order ("idxProjectname", ...) and its fields;
// a descending field carries a trailing " DESC".
QString KLTodoDatasetIndexName(const TKLTodoDatasetSource &source);
QStringList KLTodoDatasetIndexFields(const TKLTodoDatasetSource &source);
// One row per task node: every one in tree order when fewer than two are
// selected, else the selected ones; in the order of the index.
std::unique_ptr<TKLExportRows> KLCreateTodoDataset(const TKLTodoDatasetSource &source);
// The task keys of the dataset's rows, in its order.
QStringList KLTodoDatasetKeys(const TKLExportRows &rows);

// What decides the export's columns.
struct TKLTodoExportEnv {
    bool clientsModule = false;
    bool singleUser = false;
    bool estimatesVisible = false;   // "Projektzeitschätzungen sehen"
    int databaseType = kldbtUnknown; // kldbtUnknown: the main connection's
};
TKLTodoExportEnv KLCurrentTodoExportEnv();

// The CSV and XML statement over the keys (those that pass the GUID test):
// the live tasks among them, by number.
struct TKLTodoExportStatement {
    QString sql;
    QList<QPair<QString, QVariant>> params;
};
TKLTodoExportStatement KLTodoExportStatement(const QStringList &keys, const TKLTodoExportEnv &env);

// The Excel options of the list: title and file name "Aufgaben", the tree's
// settings key and the columns the modules and rights allow.
void KLTodoExcelOptions(TKLExportOptions &options, const QString &treeGuid, const TKLTodoExportEnv &env);

// The options dialog of the Excel export; false cancels.
using TKLTodoExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;

// Writes the dataset's tasks: CSV (";", name "todos"), XML (name "todos") or
// Excel (the dataset itself, after the options dialog). False when the list
// was not read, the dataset has no rows, the dialog was cancelled or nothing
// was written; fileName receives the file written.
bool KLTodoExportToFile(void *owner, TKLExportmode mode, bool listRead, TKLExportRows &rows, QString &fileName,
                        bool exportKeys, const QString &treeGuid, const TKLTodoExportEnv &env,
                        const TKLTodoExportOptionsOpener &optionsOpener);

} // namespace kl
