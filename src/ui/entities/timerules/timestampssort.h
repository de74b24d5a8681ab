#pragma once
// The order of the time-entry list's nodes when the user sorts by a column:
// the footer stays last, the project and client groups keep the order of
// their captions, then the values of the column, ties by start.

#include "timestampsfilter.h"
#include "treerecords_projects.h"

namespace kl {

// Below 0 when a comes before b in ascending order (the view turns the
// result round for descending; descending only keeps the footer last).
int KLTimestampCompareNodes(const TTimestampRec &a, const TTimestampRec &b, int column, bool descending,
                            TqvKLTreeTimestampsGroupBy groupBy);

} // namespace kl
