#pragma once
// What the work-time lists' delegates, sorts and settings share: the painter as the
// canvas of the cell marks (corner mark, side arrow), a list's font as a cell
// look, the look of group rows, and the sort of every level of a tree by a
// node comparison.

#include "wtpairmodel.h"

#include "kl_markcanvas.h"
#include "klcustomtree.h"

#include "dateranges.h"

#include "kl_colors.h"
#include "klfuncs_misc.h"

#include <QPainter>
#include <QStyleOptionViewItem>

#include <functional>
#include <set>
#include <vector>

namespace kl {

class TqvKLCustomTree;
struct TKLVisibilityRights;
struct TVirtualNode;

using TWTPainterMarkCanvas = TKLPainterMarkCanvas;

// The cell look of a list's font (marks and colour).
TKLCellLook WTCellLook(const TWTPairFont &f);

// The look of a group row's cells: bold navy.
TWTPairFont WTGroupRowFont();

// A group row's cell look: bold navy, its number of children "(n)" after the
// text of the first visible column (nothing for a row without children), the
// caption running over the empty cells beside it.
TKLCellLook WTGroupRowLook(const TqvKLCustomTree &tree, const QModelIndex &index, const TVirtualNode *node);

// The cell's suffix when it stands in the tree's first visible column.
QString WTFirstColumnSuffix(const TqvKLCustomTree &tree, const QModelIndex &index, const QString &suffix);

// The date filter among a list's user settings: "FilterDate", and the two
// dates of a user-defined filter ("FilterDateFrom", "FilterDateTill"; 0 for
// every other filter). Reading sets a stored filter through `set` (which sets
// the filter's dates) and then, for a user-defined one, reads its dates (the
// current ones as defaults).
void WTWriteDateFilterSettings(const QString &section, TqvKLTreeFilterDate filter, TDateTime from, TDateTime till);
void WTReadDateFilterSettings(const QString &section, const std::function<void(TqvKLTreeFilterDate)> &set,
                              const std::function<TqvKLTreeFilterDate()> &current, TDateTime &from, TDateTime &till);

// Sorts every level of the tree by the comparison (below 0, 0, above 0 in
// ascending terms; nodes without record compare equal), stably, keeping the
// focused and the selected nodes.
void WTSortTreeLevels(TqvKLCustomTree &tree, bool ascending,
                      const std::function<int(const TVirtualNode *a, const TVirtualNode *b)> &compare);

// A checked row's cell on its lavender gradient (light lavender fading to
// 90 % of its brightness); nothing for a row that is not checked.
void WTPaintCheckedRow(QPainter &painter, const QRect &rect, const TVirtualNode *node);

// The node focused and selected (its parents expanded) unless it has the
// focus already; then, for any node or none, the selection event and the
// status.
void WTFocusNode(TqvKLCustomTree &tree, TVirtualNode *node);

// What a print or an export covers: the nodes that pass the test, in tree
// order; only the selected ones when two or more of them are selected.
std::vector<PVirtualNode> WTPrintedRows(const TqvKLCustomTree &tree,
                                        const std::function<bool(const TVirtualNode *)> &isRow);
// The columns the tree shows.
std::set<int> WTShownColumns(const TqvKLCustomTree &tree);

// The six rights the tree's record-visibility modes are offered under, set
// at once; a right left empty offers no mode.
void WTSetVisibilityRights(TqvKLCustomTree &tree, const TKLVisibilityRights &rights);

} // namespace kl
