#pragma once
// The painter of a tree cell as the canvas the cell marks (corner mark, side
// arrow) are drawn on; shared by the work-time lists' delegates.

#include "kl_colors.h"
#include "klfuncs_misc.h"

#include <QPainter>

namespace kl {

class TWTPainterMarkCanvas : public TKLMarkCanvas {
public:
    explicit TWTPainterMarkCanvas(QPainter &painter) : m_painter(painter) {}
    void Polygon(const QList<QPoint> &points, TColor pen, TColor brush) override
    {
        m_painter.save();
        m_painter.setPen(KLColorFromStored(pen));
        m_painter.setBrush(KLColorFromStored(brush));
        m_painter.drawPolygon(points.constData(), int(points.size()));
        m_painter.restore();
    }

private:
    QPainter &m_painter;
};

} // namespace kl
