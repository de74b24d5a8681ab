#include "kl_splitter.h"

#include "kl_colors.h"

#include <QPainter>

namespace kl {

TSplitterDots SplitterDots(int clientWidth, int clientHeight, bool verticalBar)
{
    const int n = clientWidth > 400 ? clientWidth / 35 : 12;
    TSplitterDots dots;
    dots.count = n + 1;
    QPoint start;
    if (verticalBar) {
        dots.step = QPoint(0, 3);
        start = QPoint(clientWidth / 2, (clientHeight - 3 * n) / 2);
    } else {
        dots.step = QPoint(3, 0);
        start = QPoint((clientWidth - 3 * n) / 2, clientHeight / 2);
    }
    dots.first = start - 2 * dots.step;
    return dots;
}

TSplitter::TSplitter(Qt::Orientation orientation, QWidget *parent) : QSplitter(orientation, parent)
{
    setHandleWidth(5);
}

QSplitterHandle *TSplitter::createHandle() { return new TSplitterHandle(orientation(), this); }

TSplitterHandle::TSplitterHandle(Qt::Orientation orientation, QSplitter *parent) : QSplitterHandle(orientation, parent) {}

void TSplitterHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The splitter takes the colour of its form.
    painter.fillRect(rect(), window()->palette().color(QPalette::Window));
    QPixmap dot(2, 2);
    dot.fill(KLColorFromStored(clBtnHighlight));
    {
        QPainter dotPainter(&dot);
        dotPainter.setPen(KLColorFromStored(clBtnShadow));
        dotPainter.drawPoint(0, 0);
    }
    // Panels side by side (horizontal orientation) are split by a vertical bar.
    const TSplitterDots dots = SplitterDots(width(), height(), orientation() == Qt::Horizontal);
    QPoint at = dots.first;
    for (int i = 0; i < dots.count; ++i, at += dots.step)
        painter.drawPixmap(at, dot);
}

} // namespace kl
