#pragma once
// The report data sets of the two reporting trees and their Excel export,
// without a tree control: the report rows of the tree (groups and footer
// are not copied) with a fixed field list, ordered by the grouping or the
// sorted column, and the workbook "Reportsummen" with the columns the
// rights and modules allow. The printed evaluation reads the same data set.

#include "reportingoptions.h"

#include "kl_exportdataset.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

struct TVirtualNode;
class TKLExportOptions;

// What the data set reads of the tree beside its nodes.
struct TKLReportingDatasetSource {
    TVirtualNode *root = nullptr;          // nodes carrying TReportItemRec
    TqvKLTreeReportingGroupBy groupBy = klgbrpNone;
    TqvKLTreeReportingSumUpMode sumUpMode = klsurpProject;
    int sortColumn = -1;                   // the header's sort column (-1: none)
    bool descending = false;
    int treeTotalMinutes = 0;              // the footer's minutes
    QString filterUser_Nr;                 // ";" list of the user filter
    // The display name of a user key (unset: KLGetUsername).
    std::function<QString(const QString &user_nr)> usernameOf;
};

// The field names of the data set in their order.
QStringList KLReportingDatasetFields();
// The order of the data set: the fields of its active index, " DESC" after a
// descending one.
QStringList KLReportingDatasetOrder(TqvKLTreeReportingGroupBy groupBy, TqvKLTreeReportingSumUpMode sumUpMode,
                                    int sortColumn, bool descending);
// One record per report row in tree order (collapsed rows too), ordered as
// above. Each row's share of the minutes is written back into its record.
std::unique_ptr<TKLExportRows> KLCreateReportingDataset(const TKLReportingDatasetSource &source);

// What decides the columns of the export.
struct TKLReportingExportEnv {
    bool pricesVisible = false;            // "Preise sichtbar"
    bool singleUser = false;
    bool anonymousNames = false;           // employee names are hidden
    bool clientsModule = false;
    bool todoModule = false;
    bool todosVisible = false;             // "Aufgaben ansehen"
};
// Title and file "Reportsummen", the settings key of the tree and the columns.
void KLReportingExcelOptions(TKLExportOptions &options, const QString &treeGuid, const TKLReportingExportEnv &env);

// ---- the project analysis "Gewinn/Verlust"

// What its data set reads of the tree beside its nodes.
struct TKLReportingAnalyticsDatasetSource {
    TVirtualNode *root = nullptr;          // nodes carrying TReportItemAnalyticsRec
    TqvKLTreeReportingAnalysisGroupBy groupBy = klgbrpaNone;
    int sortColumn = -1;
    bool descending = false;
    bool useEstimateOfTasks = false;
    int defaultCurrency = 0;               // the installation's currency
};
QStringList KLReportingAnalyticsDatasetFields();
QStringList KLReportingAnalyticsDatasetOrder(TqvKLTreeReportingAnalysisGroupBy groupBy, int sortColumn,
                                             bool descending, bool useEstimateOfTasks);
std::unique_ptr<TKLExportRows> KLCreateReportingAnalyticsDataset(const TKLReportingAnalyticsDatasetSource &source);

struct TKLReportingAnalyticsExportEnv {
    bool pricesVisible = false;            // "Preise sichtbar"
    bool projectItemsVisible = false;      // "Projektleistungen anzeigen"
    bool estimatesVisible = false;         // "Projektzeitschätzungen sehen"
    bool clientsModule = false;
    bool useEstimateOfTasks = false;
};
// Title "Gewinn/Verlust", file "Gewinn-Verlust", the settings key of the tree and the columns.
void KLReportingAnalyticsExcelOptions(TKLExportOptions &options, const QString &treeGuid,
                                      const TKLReportingAnalyticsExportEnv &env);

// The options dialog of the export; false cancels.
using TKLReportingExportOptionsOpener = std::function<bool(TKLExportOptions &options)>;
// Writes the data set to Excel after the options dialog. False without rows
// (no dialog), for any mode but Excel, when the dialog was cancelled or the
// file could not be written (with the export's message). The data set is
// freed on every path; fileName receives the file written.
bool KLReportingExportToFile(void *owner, TKLExportmode mode, std::unique_ptr<TKLExportRows> rows,
                             QString &fileName, const QString &treeGuid, const TKLReportingExportEnv &env,
                             const TKLReportingExportOptionsOpener &optionsOpener);
// The same for the project analysis.
bool KLReportingAnalyticsExportToFile(void *owner, TKLExportmode mode, std::unique_ptr<TKLExportRows> rows,
                                      QString &fileName, const QString &treeGuid,
                                      const TKLReportingAnalyticsExportEnv &env,
                                      const TKLReportingExportOptionsOpener &optionsOpener);

} // namespace kl
