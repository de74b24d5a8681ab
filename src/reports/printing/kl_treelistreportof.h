#pragma once
// The list report of what a tree shows: its visible columns in header order
// (widths at 40 pixels a centimetre, at least 1 cm, aligned as on the screen)
// and the cell texts of the rows it takes, in list order.

#include "kl_listreport.h"

#include <functional>

namespace kl {

class TqvKLCustomTree;
struct TVirtualNode;

// mainColumn: the column that takes the room the others leave; leftOut: a
// visible column that is not printed (-1: none).
TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title, int mainColumn,
                                               const std::function<bool(const TVirtualNode *node)> &rowTaken,
                                               int leftOut = -1);

} // namespace kl
