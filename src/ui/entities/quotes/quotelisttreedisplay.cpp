// The quote list's face: the row delegate over the headless cells, the
// sibling order, hints and the double click.
#include "quotelisttree.h"

namespace kl {

TKLQuoteCellContext TqvKLTreeQuotes::CellContext() const { return {}; }
void TqvKLTreeQuotes::InstallDisplay() {}
void TqvKLTreeQuotes::mouseDoubleClickEvent(QMouseEvent *event) { TqvKLCustomTree::mouseDoubleClickEvent(event); }

} // namespace kl
