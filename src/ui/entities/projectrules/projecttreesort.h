#pragma once
// The order of the project list's rows when the user sorts by a column: the
// footer stays last in both directions, clients compare by name, users by
// name, project rows by the column's value; every other pair keeps its order.

#include "treerecords_projects.h"

namespace kl {

// Below 0 when a comes before b in ascending order (the view turns the result
// round for descending; `descending` only keeps the footer last). Texts
// compare without regard to case in the list's order; numbers, dates and
// amounts by their difference cut to a whole number (amounts in whole
// currency units, dates in whole days).
int KLProjectsCompareNodes(const TProjectRec &a, const TProjectRec &b, int column, bool descending);

} // namespace kl
