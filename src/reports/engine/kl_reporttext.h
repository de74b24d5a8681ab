#pragma once
// Text of report objects: the same layout for measuring (while a report is
// prepared) and drawing (preview, printer, PDF), with QTextLayout at 96 dpi.
// "Arial" is drawn with Liberation Sans, which has its metrics. Measured
// heights are cached per (font, text, width).

#include "kl_reportprepared.h"

#include <QFont>
#include <QSizeF>

#include <memory>

class QPainter;

namespace kl::report {

// The Qt font of a report font at 96 dpi (pixel size from the point size).
QFont KLReportQFont(const TKLReportFont &font);

// The size the text needs: with word wrap, broken into the width (gaps
// included); without, its widest line. Html reads <b>, <i>, <u> and
// <font color="...">; other tags are shown as text.
QSizeF KLReportTextSize(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                        double gapX, double gapY);
// The same; a text that stands in one line also leaves that line in *line
// for KLReportDrawText (else *line is reset).
QSizeF KLReportTextSize(const QString &text, const TKLReportFont &font, double width, bool wordWrap, bool html,
                        double gapX, double gapY, std::shared_ptr<const TKLTextLine> *line);
// Draws a text item into its rectangle (fill and frame are drawn by the caller).
void KLReportDrawText(QPainter &painter, const TKLPreparedItem &item);

} // namespace kl::report
