/*
 * Paints over a list cell with the caller's painter: a line in one of several styles, a filled
 * category square or a corner triangle. The functions share no state and may be called in any
 * order. Those that set a pen or brush do so between save and restore, so what is painted next
 * finds the caller's settings again.
 */
#include "kl_itemcellmarks.h"

#include "kl_colors.h"

#include <QPainter>
#include <QPolygon>

namespace kl {

void KLPaintItemCellLine(QPainter *painter, const QRect &r, TKLItemCellLine line, int left)
{
    const QColor silver(192, 192, 192);
    painter->save();
    switch (line) {
    case TKLItemCellLine::Separator:
        painter->setPen(QPen(silver, 1));
        painter->drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        break;
    case TKLItemCellLine::PageBreak:
        painter->setPen(QPen(Qt::red, 2));
        painter->drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        break;
    case TKLItemCellLine::SubtotalTop:
        painter->setPen(silver);
        painter->drawLine(left, r.top(), r.right(), r.top());
        break;
    case TKLItemCellLine::FooterDouble:
        painter->setPen(silver);
        painter->drawLine(left, r.top(), r.right(), r.top());
        // Two pixels below the first line, so a one-pixel line leaves a gap between them.
        painter->drawLine(left, r.top() + 2, r.right(), r.top() + 2);
        break;
    case TKLItemCellLine::None:
        break;
    }
    painter->restore();
}

void KLPaintCategorySquare(QPainter *painter, const QRect &r, quint32 storedColour)
{
    // At most 10 pixels, less in low cells: a height of 14 gives 8. With right() at 99 and side 10
    // the square covers x 86 to 95, which stays inside KLCategorySquareRoom.
    const int side = qMin(10, r.height() - 6);
    painter->fillRect(QRect(r.right() - side - 3, r.center().y() - side / 2, side, side),
                      KLColorFromStored(storedColour));
}

void KLPaintHintCorner(QPainter *painter, const QRect &r)
{
    const QPoint tr = r.topRight();
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(221, 172, 172));
    painter->drawPolygon(QPolygon({tr, tr + QPoint(-6, 0), tr + QPoint(0, 6)}));
    painter->restore();
}

} // namespace kl
