#pragma once
// How the columns of a tree take their first widths, which columns give way
// when the list is narrower than its columns, how a caption runs over the
// empty cells to its right and which colour a text keeps on the selection
// colour, decided on plain numbers and colours: the tree measures its headers
// and cells in the fonts it draws them with and asks here.

#include <QColor>

#include <vector>

namespace kl {

// One visible cell of a row, in header order.
struct TKLRowCell {
    int width = 0;       // the column's width
    bool empty = true;   // shows nothing: no text, no picture, no check box
    bool spans = false;  // a caption that may run over the empty cells to its right
    bool spansLeft = false;  // a right-aligned caption that may run over the empty cells to its left
};

// The width each cell of the row is drawn in: a caption that may span takes
// its own width and that of the empty cells right of it, up to the first cell
// that shows something; a right-aligned caption that spans to the left takes
// the empty cells left of it that no caption took; the cells a caption runs
// over get 0 (they draw nothing); every other cell keeps its own width.
std::vector<int> KLRowCellWidths(const std::vector<TKLRowCell> &cells);

// What a cell asks of its column's width: the width its content needs, or,
// for a caption that runs over `room` pixels of empty cells to its right,
// what that room leaves.
int KLColumnNeedOfCell(int need, int room, bool spans);

// The first width of a column: its width grown to its header and its widest
// cell, within its limits; a column is never made narrower than it is.
int KLFittedColumnWidth(int width, int minWidth, int maxWidth, int headerNeed, int widestCell);

// A visible column, in header order, as the room of the list is shared out.
struct TKLRoomColumn {
    int width = 0;          // the width it takes when there is room (its fitted one)
    int minWidth = 0;       // the least it gives way to
    bool givesWay = false;  // it narrows, its texts cut short, before the others lose room
    int need = 0;           // what its header and shown cells need; 0: not known, it keeps its width
};

// The widths the columns take in `room` pixels. Where their widths add up to
// more than the room and one of them gives way, first every column narrows
// towards what its texts need, each in proportion to what it has beyond
// that; if that is not enough, the columns that give way narrow further in
// the same proportion, down to their least width. With room enough, or no
// column that gives way, every column keeps its width; nothing is made wider
// than its width.
std::vector<int> KLColumnWidthsInRoom(const std::vector<TKLRoomColumn> &columns, int room);

// The colour a text of colour `text` is drawn in on the selection colour: its
// own when it stands out from it (a contrast ratio of at least 4.5,
// KLContrastRatio of the colour helpers), else the selected-text colour,
// unless that stands out even less. An invalid colour stands for the
// selected-text colour.
QColor KLReadableOnSelection(const QColor &text, const QColor &selection, const QColor &selectedText);

} // namespace kl
