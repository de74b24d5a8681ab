#pragma once
// The order of the project items list's rows when the user sorts by a
// column: the footer stays last and the grand total of the open times first
// in both directions; texts compare in the list's order without regard to
// case, numbers, dates and amounts by the sign of their difference, so 5,20
// comes before 5,50 and two times of one day keep their order.

#include "treerecords_clients.h"

namespace kl {

// Below 0 when a comes before b in ascending order (the view turns the result
// round for descending; `descending` only keeps the footer last and the
// grand total first).
int KLProjectItemsCompareNodes(const TProjectItemRec &a, const TProjectItemRec &b, int column, bool descending);

} // namespace kl
