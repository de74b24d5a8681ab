#pragma once
// What the item lists of quotes and invoices draw over a cell besides its
// text: the line of a separator, the red line of a page break, the top line
// of a subtotal, the two lines of "Summe:", the square of a category colour
// and the corner mark of a cell with a hint.

#include <QtGlobal>

class QPainter;
class QRect;

namespace kl {

enum class TKLItemCellLine : quint8 { None, Separator, PageBreak, SubtotalTop, FooterDouble };

// The line over the cell from `left` to its right edge (separators and page
// breaks at half height across the whole cell).
void KLPaintItemCellLine(QPainter *painter, const QRect &cell, TKLItemCellLine line, int left);
// A small square in the stored colour (blue-green-red) at the cell's right edge.
void KLPaintCategorySquare(QPainter *painter, const QRect &cell, quint32 storedColour);
// The room the square takes at the right edge, which the cell's text leaves free.
inline constexpr int KLCategorySquareRoom = 16;
// The small triangle in the top-right corner.
void KLPaintHintCorner(QPainter *painter, const QRect &cell);

} // namespace kl
