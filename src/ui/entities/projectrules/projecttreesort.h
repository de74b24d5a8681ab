#pragma once
// The order of the project list's rows when the user sorts by a column: the
// footer stays last in both directions, clients compare by name, users by
// name, project rows by the column's value; every other pair keeps its order.

#include "projecttreetypes.h"
#include "treerecords_projects.h"

#include "kl_notifier.h"

#include <optional>

namespace kl {

// Below 0 when a comes before b in ascending order (the view turns the result
// round for descending; `descending` only keeps the footer last). Texts
// compare without regard to case in the list's order; numbers, dates and
// amounts by their difference cut to a whole number (amounts in whole
// currency units, dates in whole days).
int KLProjectsCompareNodes(const TProjectRec &a, const TProjectRec &b, int column, bool descending);

// The notice after the user sorted by a column other than the name while the
// rows are grouped (the groups step aside until the name is the sort column
// again); none otherwise. The user may switch it off.
std::optional<TNotification> KLProjectsSortNotice(TqvKLTreeProjectsGroupBy groupBy, int sortColumn);

} // namespace kl
