#pragma once
// The list report of what a tree shows: its visible columns in header order
// (widths at 40 pixels a centimetre, at least 1 cm, aligned as on the screen)
// and the cell texts of the rows it takes, in list order, grouped under their
// group's caption when the list asks for it.

#include "kl_listreport.h"

#include <functional>
#include <set>

namespace kl {

class TqvKLCustomTree;
struct TVirtualNode;

// What a print of the shown columns takes besides its title.
struct TKLShownColumnsPrint {
    // The column that takes the room the others leave.
    int mainColumn = -1;
    // The rows printed; unset: every row.
    std::function<bool(const TVirtualNode *node)> rowTaken{};
    // Visible columns that are not printed.
    std::set<int> leftOut{};
    // Set: the list prints grouped, each row under the caption it gives (rows
    // with the same caption one after the other form one group).
    std::function<QString(const TVirtualNode *node)> groupCaption{};
    // Columns of numbers, printed right-aligned; unset: none.
    std::function<bool(int column)> rightAligned{};
    // Columns of short codes, printed centred under their caption; unset: none.
    std::function<bool(int column)> centred{};
    // A column's width in cm; unset or 0 and below: its width on the screen.
    std::function<double(int column)> widthCm{};
    // With two or more of the printed rows selected only those print.
    bool selectedOnlyWhenSeveral = false;
    // Columns of hours or amounts that print the number `value` gives for a
    // row with two decimals, right-aligned, summed per group and in total.
    std::set<int> summedColumns{};
    std::function<double(const TVirtualNode *node, int column)> value{};
};

TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title,
                                               const TKLShownColumnsPrint &print);
// mainColumn: the column that takes the room the others leave; leftOut: a
// visible column that is not printed (-1: none).
TKLTreeListReport KLTreeShownColumnsListReport(const TqvKLCustomTree &tree, const QString &title, int mainColumn,
                                               const std::function<bool(const TVirtualNode *node)> &rowTaken,
                                               int leftOut = -1);

} // namespace kl
