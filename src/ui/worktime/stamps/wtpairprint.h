#pragma once
// What the stamp-pair list prints and exports, without the window: the rows
// of the print data set, the list report laid out on them and the columns of
// the Excel export.

#include "kl_exportoptions.h"
#include "wtpairrecords.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLExportRows;

// ---- print data set

// The field names of the print data set, in their order.
QStringList WTPairsPrintFieldNames();
// One row per pair record in the given order; by come time when `byfromtime`
// (no grouping, or grouping by workplace). `masterusername` stands in for an
// empty employee name.
std::unique_ptr<TKLExportRows> WTPairsPrintRows(const std::vector<const TWorktimestampPairRec *> &pairs,
                                                bool byfromtime, const QString &masterusername);

// ---- Excel export

// Whether the Excel exports of the work-time lists have the employee column:
// in a multi-user installation, unless employees are shown anonymised.
bool WTExportWithUsername();
// What every work-time list's export options begin with: no SQL (the rows
// come with the export), the tree's saved settings, the Excel type, the
// title, the exported object and the file name.
void WTExportOptionsHead(TKLExportOptions &options, const QString &treeGUID, const QString &title,
                         TKLEXExportObject object, const QString &filename);
// The export options of the pair list: title and file name
// "Arbeitszeitstempel", the saved settings of the tree, and the columns
// "Datum" to "Arbeitsplatz" (plus "Mitarbeiter" when `withUsername`); the
// footer sum of "Dauer" leaves out the pause pairs (their "Art" is "Pause").
void WTPairsExportOptions(TKLExportOptions &options, const QString &treeGUID, bool withUsername);

} // namespace kl
