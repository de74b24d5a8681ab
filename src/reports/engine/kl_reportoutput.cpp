// One painter routine for every device, pictures of pages and the PDF file.
#include "kl_reportoutput.h"

#include "kl_reporttext.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kl::report {

namespace {

constexpr double kReportDpi = 96.0;
// The PDF is laid out this fine; one report pixel is 12.5 of its units.
constexpr int kPdfResolution = 1200;

Qt::PenStyle penStyle(TKLLineStyle style)
{
    switch (style) {
    case TKLLineStyle::Dash:
        return Qt::DashLine;
    case TKLLineStyle::Dot:
        return Qt::DotLine;
    case TKLLineStyle::DashDot:
        return Qt::DashDotLine;
    case TKLLineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case TKLLineStyle::Solid:
    case TKLLineStyle::Double:
        break;
    }
    return Qt::SolidLine;
}

QPen framePen(const TKLReportFrame &frame, double width)
{
    QPen pen(frame.color, width, penStyle(frame.style), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// A line in the frame's look; a double line is two thin lines a line width apart.
void drawFrameLine(QPainter &painter, const TKLReportFrame &frame, QPointF from, QPointF to)
{
    if (frame.style != TKLLineStyle::Double) {
        painter.setPen(framePen(frame, frame.width));
        painter.drawLine(from, to);
        return;
    }
    const double thin = std::max(0.5, frame.width / 3);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length <= 0)
        return;
    const QPointF normal(-along.y() / length * frame.width / 2, along.x() / length * frame.width / 2);
    painter.setPen(framePen(frame, thin));
    painter.drawLine(from + normal, to + normal);
    painter.drawLine(from - normal, to - normal);
}

// Frame, fill and text set the pen and render hints they need themselves and
// leave them so, without saving and restoring the painter: a PDF writes the
// whole graphics state again on every restore, for every cell of a page.
// The frame's lines among `sides` (all by default).
void drawFrame(QPainter &painter, const TKLReportFrame &frame, const QRectF &r, int sides = kflAll)
{
    const int lines = frame.lines & sides;
    if (lines == kflNone || frame.width <= 0)
        return;
    if (lines & kflLeft)
        drawFrameLine(painter, frame, r.topLeft(), r.bottomLeft());
    if (lines & kflTop)
        drawFrameLine(painter, frame, r.topLeft(), r.topRight());
    if (lines & kflRight)
        drawFrameLine(painter, frame, r.topRight(), r.bottomRight());
    if (lines & kflBottom)
        drawFrameLine(painter, frame, r.bottomLeft(), r.bottomRight());
}

bool hasFill(const TKLPreparedItem &item)
{
    return item.fill.isValid() && item.fill.alpha() != 0;
}

void fillRect(QPainter &painter, const QRectF &rect, const QColor &color)
{
    // Without antialiasing: fills of neighbours meet without a light seam.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, color);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void drawFill(QPainter &painter, const TKLPreparedItem &item)
{
    if (hasFill(item))
        fillRect(painter, item.rect, item.fill);
}

// The texts of a row stand side by side in the same fill (the shading of
// alternate rows) and the same lines above and below them: from the text at
// `first` on, the last of those that continue it without a gap, in the same
// height and with what `same` compares alike.
template <class Same>
qsizetype textRun(const QList<TKLPreparedItem> &items, qsizetype first, Same same)
{
    const TKLPreparedItem &start = items[first];
    qsizetype last = first;
    while (last + 1 < items.size()) {
        const TKLPreparedItem &next = items[last + 1];
        if (next.kind != TKLPreparedKind::Text || !same(start, next)
            || std::abs(next.rect.top() - start.rect.top()) > 0.01
            || std::abs(next.rect.height() - start.rect.height()) > 0.01
            || std::abs(next.rect.left() - items[last].rect.right()) > 0.01)
            break;
        ++last;
    }
    return last;
}

bool sameFill(const TKLPreparedItem &a, const TKLPreparedItem &b)
{
    return hasFill(b) && a.fill == b.fill;
}

constexpr int kTopAndBottom = kflTop | kflBottom;

bool sameTopAndBottom(const TKLPreparedItem &a, const TKLPreparedItem &b)
{
    TKLReportFrame fa = a.frame, fb = b.frame;
    fa.lines &= kTopAndBottom;
    fb.lines &= kTopAndBottom;
    return fa == fb;
}

// Where a picture goes in its rectangle: the whole rectangle, or centred with
// its own proportions.
QRectF pictureRect(const TKLPreparedItem &item)
{
    if (!item.keepAspectRatio || item.image.isNull())
        return item.rect;
    QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(item.rect.center());
    return r;
}

// The picture with at most `dpi` pixels per inch of the target; smaller ones
// stay as they are.
QImage pictureAtMost(const QImage &image, const QRectF &target, int dpi, bool smooth)
{
    if (dpi <= 0 || image.isNull())
        return image;
    const int width = std::max(1, int(std::lround(target.width() / kReportDpi * dpi)));
    const int height = std::max(1, int(std::lround(target.height() / kReportDpi * dpi)));
    if (image.width() <= width && image.height() <= height)
        return image;
    return image.scaled(width, height, Qt::IgnoreAspectRatio,
                        smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

// The modules of a QR code as squares: one rectangle per run of dark pixels
// in a row, filled together on a white ground. A picture of it would be
// scaled (and in a PDF compressed) with its pixels, which blurs the modules.
void drawModules(QPainter &painter, const QImage &image, const QRectF &target)
{
    const double w = target.width() / image.width();
    const double h = target.height() / image.height();
    QPainterPath dark;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            if (qGray(image.pixel(x, y)) >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qGray(image.pixel(x, y)) < 128)
                ++x;
            dark.addRect(QRectF(target.left() + start * w, target.top() + y * h, (x - start) * w, h));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, Qt::white);
    painter.setBrush(Qt::black);
    painter.drawPath(dark);
    painter.restore();
}

void drawImage(QPainter &painter, const TKLPreparedItem &item, int pictureDpi)
{
    if (item.image.isNull())
        return;
    const QRectF target = pictureRect(item);
    if (item.modules) {
        drawModules(painter, item.image, target);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, item.smooth);
    painter.drawImage(target, pictureAtMost(item.image, target, pictureDpi, item.smooth));
    painter.restore();
}

void drawRichText(QPainter &painter, const TKLPreparedItem &item)
{
    if (!item.document)
        return;
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    painter.translate(item.rect.left(), item.rect.top() - item.documentTop);
    const QRectF shown(0, item.documentTop, item.rect.width(), item.documentHeight);
    painter.setClipRect(shown, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout also draws lines that only touch its clip; the painter's
    // clip hides them, but a PDF would still carry their text. Parts end
    // between lines, so half a pixel in leaves out exactly the neighbours.
    context.clip = shown.height() > 1 ? shown.adjusted(0, 0.5, 0, -0.5) : shown;
    context.palette.setColor(QPalette::Text, Qt::black);
    item.document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void drawShape(QPainter &painter, const TKLPreparedItem &item)
{
    painter.save();
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    if (item.frame.lines != kflNone && item.frame.width > 0)
        painter.setPen(framePen(item.frame, item.frame.width));
    else
        painter.setPen(Qt::NoPen);
    if (item.kind == TKLPreparedKind::Ellipse)
        painter.drawEllipse(item.rect);
    else
        painter.drawRoundedRect(item.rect, item.curve, item.curve);
    painter.restore();
}

} // namespace

void KLReportPaintPage(QPainter &painter, const TKLPreparedPage &page, int pictureDpi)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A row's texts take their common fill and their common lines above and
    // below at once: one rectangle and two lines, not those of every text.
    qsizetype filledUpTo = -1, framedUpTo = -1;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const TKLPreparedItem &item = page.items[i];
        switch (item.kind) {
        case TKLPreparedKind::Text:
            if (i > filledUpTo && hasFill(item)) {
                filledUpTo = textRun(page.items, i, sameFill);
                fillRect(painter, item.rect.united(page.items[filledUpTo].rect), item.fill);
            }
            KLReportDrawText(painter, item);
            if (i > framedUpTo && (item.frame.lines & kTopAndBottom)) {
                framedUpTo = textRun(page.items, i, sameTopAndBottom);
                drawFrame(painter, item.frame, item.rect.united(page.items[framedUpTo].rect), kTopAndBottom);
            }
            drawFrame(painter, item.frame, item.rect, kflLeft | kflRight);
            break;
        case TKLPreparedKind::Line:
            drawFrameLine(painter, item.frame, item.rect.topLeft(), item.rect.bottomRight());
            break;
        case TKLPreparedKind::Rect:
            drawFill(painter, item);
            drawFrame(painter, item.frame, item.rect);
            break;
        case TKLPreparedKind::RoundRect:
        case TKLPreparedKind::Ellipse:
            drawShape(painter, item);
            break;
        case TKLPreparedKind::Image:
            drawFill(painter, item);
            drawImage(painter, item, pictureDpi);
            drawFrame(painter, item.frame, item.rect);
            break;
        case TKLPreparedKind::RichText:
            drawFill(painter, item);
            drawRichText(painter, item);
            drawFrame(painter, item.frame, item.rect);
            break;
        }
    }
    painter.restore();
}

QImage KLReportRenderPage(const TKLPreparedPage &page, double zoom)
{
    const QSize size(std::max(1, int(std::lround(page.size.width() * zoom))),
                     std::max(1, int(std::lround(page.size.height() * zoom))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    KLReportPaintPage(painter, page, 0);
    return image;
}

namespace {

// True when a paragraph of the rich-text part shown by the item holds the
// text (a paragraph running over the part's edge counts on both pages).
bool richTextPartContains(const TKLPreparedItem &item, const QString &text)
{
    QTextDocument &document = const_cast<QTextDocument &>(*item.document);
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const double top = item.documentTop;
    const double bottom = item.documentHeight > 0 ? top + item.documentHeight : 1e12;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.bottom() <= top || box.top() >= bottom)
            continue;
        if (block.text().contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

int KLReportFindText(const TKLPreparedReport &report, const QString &text, int fromPage, QList<QRectF> *rects)
{
    if (rects)
        rects->clear();
    if (text.isEmpty())
        return -1;
    for (int p = std::max(0, fromPage); p < report.pages.size(); ++p) {
        bool found = false;
        for (const TKLPreparedItem &item : report.pages[p].items) {
            const bool hit = (item.kind == TKLPreparedKind::Text && item.text.contains(text, Qt::CaseInsensitive))
                             || (item.kind == TKLPreparedKind::RichText && item.document
                                 && richTextPartContains(item, text));
            if (!hit)
                continue;
            found = true;
            if (rects)
                rects->append(item.rect);
        }
        if (found)
            return p;
    }
    return -1;
}

QPageLayout KLReportPageLayout(const TKLPreparedPage &page)
{
    // The sheet as the printer knows it: upright size and orientation.
    QSizeF points = page.size / kReportDpi * 72.0;
    const bool landscape = page.orientation == TKLOrientation::Landscape;
    if (landscape && points.width() > points.height())
        points.transpose();
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
}

namespace {

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Title, author, subject and creator of the document in XMP; the producer and
// date repeat what the writer puts in the document information.
QByteArray pdfXmp(const TKLPdfExport &options, const QString &title)
{
    const QDateTime now = QDateTime::currentDateTime();   // the writer stamps the file with the system time
    QString date = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int offset = now.offsetFromUtc();
    if (offset == 0)
        date += u'Z';
    else
        date += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 3600,
                                  (std::abs(offset) / 60) % 60);
    QString xmp = QStringLiteral("<?xpacket begin='\uFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                                 "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                                 "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                                 "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n");
    xmp += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n")
               .arg(xmlEscaped(title));
    if (!options.author.trimmed().isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlEscaped(options.author));
    if (!options.subject.trimmed().isEmpty())
        xmp += QStringLiteral(
                   "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:description>\n")
                   .arg(xmlEscaped(options.subject));
    xmp += QStringLiteral("</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
                          "<pdf:Producer>Qt " QT_VERSION_STR "</pdf:Producer>\n");
    xmp += QStringLiteral("</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                          "<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                          "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                          "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                          "<xmp:MetadataDate>%2</xmp:MetadataDate>\n"
                          "</rdf:Description>\n")
               .arg(xmlEscaped(options.creator), date);
    if (options.pdfA)
        xmp += QStringLiteral("<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
                              "<pdfaid:part>1</pdfaid:part>\n"
                              "<pdfaid:conformance>B</pdfaid:conformance>\n"
                              "</rdf:Description>\n");
    xmp += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n");
    return xmp.toUtf8();
}

} // namespace

bool KLReportExportPdf(const TKLPreparedReport &report, const TKLPdfExport &options, QString *error)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (options.fileName.trimmed().isEmpty())
        return fail(QStringLiteral("Für die PDF-Datei ist kein Dateiname angegeben."));
    if (report.pages.isEmpty())
        return fail(QStringLiteral("Der Bericht hat keine Seiten: \"%1\" wurde nicht geschrieben.")
                        .arg(options.fileName));
    QFile file(options.fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                        .arg(options.fileName, file.errorString()));
    const QString title = options.title.trimmed().isEmpty() ? report.title : options.title;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(title);
        writer.setCreator(options.creator);
        writer.setPdfVersion(options.pdfA ? QPagedPaintDevice::PdfVersion_A1b : QPagedPaintDevice::PdfVersion_1_6);
        writer.setDocumentXmpMetadata(pdfXmp(options, title));
        writer.setPageLayout(KLReportPageLayout(report.pages.first()));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(options.fileName));
        const int pictureDpi = options.printOptimized ? 300 : 150;
        for (qsizetype i = 0; i < report.pages.size(); ++i) {
            const TKLPreparedPage &page = report.pages[i];
            if (i > 0) {
                writer.setPageLayout(KLReportPageLayout(page));
                writer.newPage();
            }
            painter.save();
            painter.scale(kPdfResolution / kReportDpi, kPdfResolution / kReportDpi);
            KLReportPaintPage(painter, page, pictureDpi);
            painter.restore();
        }
        painter.end();
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                        .arg(options.fileName, file.errorString()));
    return true;
}

} // namespace kl::report
