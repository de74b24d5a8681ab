#pragma once
// A prepared report: its pages as lists of things to draw, in report pixels
// on the whole sheet (margins included). One painter routine draws them to
// the preview, the printer, PDF and pictures; the RTF output reads them too.

#include "kl_reportmodel.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QTextDocument;

namespace kl::report {

enum class TKLPreparedKind { Text, Line, Rect, RoundRect, Ellipse, Image, RichText };

// A text laid out in one line, as measuring left it for drawing (the text
// module's own).
struct TKLTextLine;

struct TKLPreparedItem {
    TKLPreparedKind kind = TKLPreparedKind::Text;
    QRectF rect;                 // a line runs from rect.topLeft() to rect.bottomRight()
    QString objectName;          // the report object it came from
    QString bandName;
    // Text: the shown text (with <b>, <i>, <u>, <font color> when html).
    QString text;
    bool html = false;
    TKLReportFont font;
    TKLHAlign hAlign = TKLHAlign::Left;
    TKLVAlign vAlign = TKLVAlign::Top;
    bool wordWrap = true;
    double gapX = 0, gapY = 0;
    // The text and font laid out in one line when it was measured (none: the
    // drawing lays it out).
    std::shared_ptr<const TKLTextLine> line;
    // Look of every kind.
    QColor fill;                 // invalid: none
    TKLReportFrame frame;        // for lines: colour, width and style of the line
    double curve = 0;            // round rectangles
    // Image: the picture (a QR code 1 pixel per module, drawn without smoothing).
    QImage image;
    bool smooth = true;
    bool keepAspectRatio = true;
    // A QR code: every dark pixel of the image is one module, drawn as a filled
    // square on white (vectors in a PDF, sharp at any resolution).
    bool modules = false;
    // Rich text: the laid-out document and the part of it shown here.
    std::shared_ptr<const QTextDocument> document;
    double documentTop = 0;      // document pixels
    double documentHeight = 0;
};

struct TKLPreparedPage {
    QSizeF size;                 // the sheet in report pixels
    TKLOrientation orientation = TKLOrientation::Portrait;
    QList<TKLPreparedItem> items;
};

// An entry of the report's outline: the text a band's outline expression
// gave where it printed; level 0 is the outermost.
struct TKLOutlineEntry {
    QString text;
    int level = 0;
    int page = 0;                // counted from 0
    double top = 0;              // report pixels on the sheet
    bool operator==(const TKLOutlineEntry &) const = default;
};

struct TKLPreparedReport {
    QString title;               // the report's title for PDF and print jobs
    QList<TKLPreparedPage> pages;
    QList<TKLOutlineEntry> outline;   // in the order the bands printed
    bool showOutline = false;         // the preview opens with it shown
};

} // namespace kl::report
