#pragma once
// What the stamp-pair list prints and exports, without the window: the rows
// of the print data set, the list report laid out on them and the columns of
// the Excel export.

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

} // namespace kl
