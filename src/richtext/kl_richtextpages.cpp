/*
 * Clones a document, lays the clone out on paper at a fixed resolution and paints single pages of
 * it. The constructor does the whole set-up; the other methods only read from it. Preview and
 * printing both end in drawPage and differ in the painter's scale alone, so their line and page
 * breaks agree. The paper size in layout dots is the unit shared by page breaks, clipping and the
 * band of a page.
 */
#include "kl_richtextpages.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// An inch is 0.0254 m: 288 dpi give 11338.58 dots per metre, which the callers round to 11339.
double dotsPerMeter(int dpi)
{
    return dpi / 0.0254;
}

// The resolution the text layout takes its fixed lengths (margins, picture
// sizes) in; it scales them by the paint device's resolution over this one.
double layoutLengthDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96.0;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

TKLRichTextPages::TKLRichTextPages(const QTextDocument &document, const QPageLayout &layout, int dpi)
    : m_document(document.clone()), m_layoutDevice(1, 1, QImage::Format_RGB32), m_layout(layout), m_dpi(dpi),
      m_empty(document.isEmpty())
{
    m_layoutDevice.setDotsPerMeterX(int(std::lround(dotsPerMeter(dpi))));
    m_layoutDevice.setDotsPerMeterY(int(std::lround(dotsPerMeter(dpi))));
    m_document->documentLayout()->setPaintDevice(&m_layoutDevice);
    // Must come before the frame's margins: it sets the root frame's margin itself and would
    // overwrite them.
    m_document->setDocumentMargin(0);
    // The margins of the root frame repeat on every page once the document has a page size.
    const QMarginsF margins = m_layout.marginsPoints();
    // Margins are given in the layout's length unit, not in layout dots: at 96 a margin of 72
    // points becomes 96, which the layout scales by 288/96 to 288 dots, one inch. The page size
    // below is in layout dots already.
    const double dotsPerPoint = layoutLengthDpi() / 72.0;
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setLeftMargin(margins.left() * dotsPerPoint);
    frame.setRightMargin(margins.right() * dotsPerPoint);
    frame.setTopMargin(margins.top() * dotsPerPoint);
    frame.setBottomMargin(margins.bottom() * dotsPerPoint);
    frame.setPadding(0);
    m_document->rootFrame()->setFrameFormat(frame);
    m_document->setPageSize(paperSize());
}

TKLRichTextPages::~TKLRichTextPages() = default;

int TKLRichTextPages::pageCount() const
{
    // QTextDocument counts one page even for an empty text, hence the flag.
    return m_empty ? 0 : m_document->pageCount();
}

QSizeF TKLRichTextPages::paperSize() const
{
    // A4 has 595 x 842 points; at 288 dpi the factor is 4, which gives 2380 x 3368 dots.
    const QSizeF points = m_layout.fullRectPoints().size();
    return points * (m_dpi / 72.0);
}

QRectF TKLRichTextPages::paintRect() const
{
    const double dotsPerPoint = m_dpi / 72.0;
    const QRectF points = m_layout.paintRectPoints();
    return {points.topLeft() * dotsPerPoint, points.size() * dotsPerPoint};
}

void TKLRichTextPages::drawPage(QPainter &painter, int page) const
{
    if (page < 0 || page >= pageCount())
        return;
    const QSizeF paper = paperSize();
    painter.save();
    // Only this page's band of the endless layout, without the neighbours' lines.
    const QRectF band(0, page * paper.height(), paper.width(), paper.height());
    // The clip is set in paper coordinates, so it has to come before the shift. Page 2 of a paper
    // 3368 dots high starts at 6736 and is moved up by that much.
    painter.setClipRect(QRectF(QPointF(0, 0), paper), Qt::IntersectClip);
    painter.translate(0, -band.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = band;
    // Text without a colour of its own would otherwise take the desktop's, which is light in a
    // dark scheme.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

QImage TKLRichTextPages::pageImage(int page, double pixelsPerInch, bool marginLines) const
{
    // For 96 pixels per inch and 288 dpi the scale is 1/3: a width of 2380 dots becomes 793
    // pixels.
    const double scale = pixelsPerInch / m_dpi;
    const QSizeF paper = paperSize() * scale;
    QImage image(std::max(1, int(std::lround(paper.width()))), std::max(1, int(std::lround(paper.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dotsPerMeter(int(std::lround(pixelsPerInch))))));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn before the painter is scaled, so these coordinates are pixels; the pen width 0 means
    // one pixel at any scale.
    if (marginLines) {
        QPen pen(QColor(160, 160, 160));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(0);
        painter.setPen(pen);
        const QRectF area = paintRect();
        const QRectF scaled(area.topLeft() * scale, area.size() * scale);
        painter.drawLine(QPointF(scaled.left(), 0), QPointF(scaled.left(), paper.height()));
        painter.drawLine(QPointF(scaled.right(), 0), QPointF(scaled.right(), paper.height()));
        painter.drawLine(QPointF(0, scaled.top()), QPointF(paper.width(), scaled.top()));
        painter.drawLine(QPointF(0, scaled.bottom()), QPointF(paper.width(), scaled.bottom()));
    }
    painter.scale(scale, scale);
    drawPage(painter, page);
    painter.end();
    return image;
}

bool TKLRichTextPages::print(QPagedPaintDevice &device, int first, int last) const
{
    const int count = pageCount();
    // With the default -1 the last page is taken. An empty document gives count 0 and last -1, so
    // the test below ends the call before the device is touched.
    if (last < 0 || last >= count)
        last = count - 1;
    first = std::max(first, 0);
    if (first > last)
        return false;
    // The device prints on the paper laid out on; its origin is the paper's corner.
    QPageLayout full = m_layout;
    full.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(full);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = double(device.logicalDpiX()) / m_dpi;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int page = first; page <= last; ++page) {
        // Beginning the painter has already opened the first page; a new one is needed only
        // between pages.
        if (page > first && !device.newPage())
            return false;
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        drawPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace kl
