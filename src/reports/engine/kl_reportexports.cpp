// The file outputs of prepared pages besides PDF: RTF and OpenDocument text
// (the paragraphs of one text document), HTML (every page as it looks, its
// things placed where they stand), plain text on a character grid, and an
// xlsx workbook and an OpenDocument spreadsheet of the texts' lines and
// columns; the choice by the file's extension.
#include "kl_reportoutput.h"
#include "kl_reportlines_p.h"

#include "kl_rtf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace kl::report {

namespace {

// Report pixels per character of the text output and of an xlsx column.
constexpr double kPixelsPerColumn = 7.0;
// Report pixels of one line of the text output.
constexpr double kPixelsPerLine = 16.0;

// The reasons passed in are whole sentences and close the message. The three values go in with a
// single arg() call, so a "%1" or "%3" inside a file name stays as it is and is not taken for a
// placeholder.
QString fileError(const QString &kind, const QString &fileName, const QString &reason)
{
    return QStringLiteral("Die %1 \"%2\" kann nicht geschrieben werden: %3").arg(kind, fileName, reason);
}

// Shared end of the exports that hold their whole output in memory (RTF, HTML, OpenDocument text,
// plain text). A null error is allowed; the caller then learns of a failure from the return value
// alone.
bool writeWhole(const QString &fileName, const QByteArray &bytes, const QString &kind, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place of the target in commit(), so a
    // failed export leaves an existing file as it was.
    QSaveFile file(fileName);
    if (fileName.trimmed().isEmpty() || !file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = fileError(kind, fileName,
                               fileName.trimmed().isEmpty() ? QStringLiteral("kein Dateiname angegeben.")
                                                            : file.errorString());
        return false;
    }
    // The result need not be tested here: QSaveFile remembers a failed write, and commit() then
    // returns false.
    file.write(bytes);
    if (!file.commit()) {
        if (error)
            *error = fileError(kind, fileName, file.errorString());
        return false;
    }
    return true;
}

// A file written whole beside its target under another name takes the target's place.
bool replaceByPart(const QString &part, const QString &fileName, const QString &kind, QString *error)
{
    // QFile::rename does not overwrite an existing file, so the target has to go first. Call this
    // once the part file is complete and closed.
    QFile::remove(fileName);
    if (!QFile::rename(part, fileName)) {
        // The part file is of no use without its target name; it is deleted so that no ".part"
        // file stays beside the target.
        QFile::remove(part);
        if (error)
            *error = fileError(kind, fileName, QStringLiteral("Die Datei kann nicht ersetzt werden."));
        return false;
    }
    return true;
}

// The column of the text output where the item's text begins.
int textColumn(const TKLPreparedItem &item, double pageLeft, qsizetype width)
{
    // Report pixels to characters, counted from the page's left edge and rounded to the nearest
    // column.
    const auto column = [pageLeft](double x) { return int(std::lround((x - pageLeft) / kPixelsPerColumn)); };
    // Right and centred texts are placed by their end or middle, less their width in characters. A
    // right edge 700 pixels from the page's left, with no gap, is column 100, so a text of 8
    // characters begins at 92. A text wider than its room would begin left of the page and is held
    // at column 0.
    switch (item.hAlign) {
    case TKLHAlign::Right:
        return std::max(0, column(item.rect.right() - item.gapX) - int(width));
    case TKLHAlign::Center:
        return std::max(0, column(item.rect.center().x()) - int(width) / 2);
    default:
        return std::max(0, column(item.rect.left() + item.gapX));
    }
}

// A text that is a number as the program writes it ("1.234,56", "-7",
// "0,5", "12,50 €", "7,5 h", "19 %"): its value, decimals and unit.
bool germanNumber(const QString &text, double &value, int &decimals, QString &unit)
{
    // Points are accepted just as thousands separators, in groups of three digits: "1.234,56"
    // matches, "1.5" does not and stays a text. Group 1 is the number without its unit, group 5
    // the digits after the comma, group 6 the unit together with a blank before it.
    static const QRegularExpression number(
        QStringLiteral(R"(^(-?(\d{1,3}(\.\d{3})+|\d+)(,(\d+))?)(\s?(€|%|h|CHF|EUR|USD|\$|£))?$)"));
    // More than 18 characters, sign and separators counted, stay a text, since a double cannot
    // hold that many digits exactly.
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || m.captured(1).size() > 18)
        return false;
    decimals = int(m.captured(5).size());
    // The blank is kept as part of the unit: "12,50 €" gives the unit " €", so the cell shows the
    // same spacing as the report.
    unit = m.captured(6);
    bool ok = false;
    value = m.captured(1).remove(u'.').replace(u',', u'.').toDouble(&ok);
    return ok;
}

// The number format of a cell: grouped thousands, the decimals and the unit
// as shown ("#,##0.00 \"€\"").
QByteArray numberFormat(int decimals, const QString &unit)
{
    // Format codes in an xlsx file use the comma for grouping and the point for decimals whatever
    // the user's language; the spreadsheet program shows them in its own notation. Without
    // decimals the point is left out too.
    QString format = QStringLiteral("#,##0") + (decimals > 0 ? u'.' + QString(decimals, u'0') : QString());
    // The unit is quoted so that it is shown as plain text. An unquoted percent sign would make
    // the program show the value times 100, whereas "19 %" is stored as 19.
    if (!unit.isEmpty())
        format += QStringLiteral("\"%1\"").arg(unit);
    return format.toUtf8();
}

// The places where texts begin, over every page, as sorted column edges.
QList<double> columnEdges(const TKLPreparedReport &report)
{
    QList<double> lefts;
    for (const TKLPreparedPage &page : report.pages) {
        // Positions are taken relative to the page's own left edge, so pages with different
        // margins share their columns. sheetOf measures the same way and must keep doing so.
        const double left = KLReportPageLeft(page);
        for (const TKLReportTextLine &line : KLReportTextLines(page))
            for (const TKLPreparedItem *item : line.items)
                lefts.append(item->rect.left() - left);
    }
    std::sort(lefts.begin(), lefts.end());
    // A new edge starts more than three pixels right of the last edge kept, not of the last
    // position seen, so a run of small steps cannot merge without end: 10, 12, 14 and 15 give the
    // edges 10 and 14.
    QList<double> edges;
    for (const double x : lefts)
        if (edges.isEmpty() || x - edges.last() > 3.0)
            edges.append(x);
    return edges;
}

// Finds the last edge that is not more than three pixels right of x. With the edges 0 and 100, x =
// 98 gives 1 and x = 50 gives 0. Needs sorted edges, as columnEdges returns them; with no edges
// the result is 0.
qsizetype edgeIndex(const QList<double> &edges, double x)
{
    const auto it = std::upper_bound(edges.begin(), edges.end(), x + 3.0);
    return std::max<qsizetype>(0, (it - edges.begin()) - 1);
}

// Makes the report title fit for a sheet name, for both the xlsx and the ods output. Excel refuses
// names that are empty, longer than 31 characters or hold a bracket, colon, asterisk, question
// mark or slash.
QString sheetName(const QString &title)
{
    QString name = title.trimmed();
    static const QRegularExpression forbidden(QStringLiteral(R"([\[\]:*?/\\'])"));
    name.remove(forbidden);
    // Trimmed once more because the cut may fall right behind a blank.
    name = name.left(31).trimmed();
    return name.isEmpty() ? QStringLiteral("Bericht") : name;
}

// A number for CSS and SVG: a point as decimal separator in any locale, at most two decimals, no
// trailing zeros. 12.5 gives "12.5", 12 gives "12".
QString htmlNumber(double value)
{
    // With two fixed decimals there is a point in the text, so the pattern stops at it and zeros
    // of the whole part survive: "100.00" becomes "100", not "1".
    return QString::number(std::round(value * 100) / 100, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// An opaque colour is written as #rrggbb, a translucent one as rgba() with its alpha as a
// fraction: alpha 128 of 255 becomes 0.5.
QString cssColor(const QColor &color)
{
    return color.alpha() == 255 ? color.name() : QStringLiteral("rgba(%1, %2, %3, %4)")
                                                     .arg(color.red())
                                                     .arg(color.green())
                                                     .arg(color.blue())
                                                     .arg(htmlNumber(color.alphaF()));
}

// The place and size of an item within its page. The coordinates count from the page's corner
// because the style sheet in KLReportToHtml makes the page the reference of its absolutely placed
// children.
QString cssBox(const QRectF &rect)
{
    return QStringLiteral("left: %1px; top: %2px; width: %3px; height: %4px;")
        .arg(htmlNumber(rect.left()), htmlNumber(rect.top()), htmlNumber(rect.width()), htmlNumber(rect.height()));
}

// CSS borders know no dash-dot patterns, so these fall back to dashed; svgDash can draw them more
// closely.
QString cssLineStyle(TKLLineStyle style)
{
    switch (style) {
    case TKLLineStyle::Dash:
    case TKLLineStyle::DashDot:
    case TKLLineStyle::DashDotDot:
        return QStringLiteral("dashed");
    case TKLLineStyle::Dot:
        return QStringLiteral("dotted");
    case TKLLineStyle::Double:
        return QStringLiteral("double");
    default:
        return QStringLiteral("solid");
    }
}

QString svgDash(TKLLineStyle style, double width)
{
    switch (style) {
    case TKLLineStyle::Dash:
        return QStringLiteral(" stroke-dasharray=\"%1 %2\"").arg(htmlNumber(4 * width), htmlNumber(2 * width));
    case TKLLineStyle::Dot:
        return QStringLiteral(" stroke-dasharray=\"%1 %1\"").arg(htmlNumber(width));
    case TKLLineStyle::DashDot:
    case TKLLineStyle::DashDotDot:
        return QStringLiteral(" stroke-dasharray=\"%1 %2 %2 %2\"").arg(htmlNumber(4 * width), htmlNumber(width));
    default:
        return QString();
    }
}

// A line or shape of the page as SVG; empty for the other kinds.
QString svgShape(const TKLPreparedItem &item)
{
    // A shape without frame lines gets no stroke, while a line is stroked whatever its frame says,
    // or it would not show at all. The width is raised to at least 0.5 so that hairlines stay
    // visible; the dash pattern uses the raised width too.
    const QString stroke = item.frame.lines || item.kind == TKLPreparedKind::Line
                               ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"%3")
                                     .arg(cssColor(item.frame.color), htmlNumber(std::max(0.5, item.frame.width)),
                                          svgDash(item.frame.style, std::max(0.5, item.frame.width)))
                               : QString();
    // The missing fill must be written as "none", because SVG fills a shape black by default.
    const QString fill = QStringLiteral(" fill=\"%1\"").arg(item.fill.isValid() ? cssColor(item.fill) : QStringLiteral("none"));
    const QRectF &r = item.rect;
    switch (item.kind) {
    case TKLPreparedKind::Line:
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>")
            .arg(htmlNumber(r.left()), htmlNumber(r.top()), htmlNumber(r.right()), htmlNumber(r.bottom()), stroke);
    // Both kinds are one SVG element; a corner radius of 0 makes the plain rectangle.
    case TKLPreparedKind::Rect:
    case TKLPreparedKind::RoundRect:
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6%7/>")
            .arg(htmlNumber(r.left()), htmlNumber(r.top()), htmlNumber(r.width()), htmlNumber(r.height()),
                 htmlNumber(item.kind == TKLPreparedKind::RoundRect ? item.curve : 0), fill, stroke);
    case TKLPreparedKind::Ellipse:
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5%6/>")
            .arg(htmlNumber(r.center().x()), htmlNumber(r.center().y()), htmlNumber(r.width() / 2),
                 htmlNumber(r.height() / 2), fill, stroke);
    // Texts, pictures and rich texts give an empty string, so the caller can pass its items
    // without sorting them first.
    default:
        return QString();
    }
}

// The text for HTML: escaped, the format tags of an html text kept.
QString htmlTextContent(const TKLPreparedItem &item)
{
    QString text = item.text;
    // The pair is replaced before the single character; the other way round "\r\n" would become
    // two line breaks. The breaks stay as "\n", which the white-space style set by htmlText shows.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (!item.html)
        return text.toHtmlEscaped();
    // The tags let through: b, i, u and font, opening or closing, with an optional colour. Group 1
    // is the slash, group 2 the name, group 4 the colour value. Other markup is escaped and
    // appears as text.
    static const QRegularExpression tag(QStringLiteral(R"(<(/?)(b|i|u|font)(\s+color\s*=\s*["']?([#\w]+)["']?)?\s*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text between two tags is escaped piece by piece. Escaping the whole text first would
        // turn the tags into text as well.
        out += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        from = m.capturedEnd();
        const QString name = m.captured(2).toLower();
        // The font tag is carried over as a span: <font color="#ff0000"> becomes <span
        // style="color: #ff0000;">, and </font> becomes </span>. The colour passes through QColor,
        // so what lands in the style is a normalised #rrggbb value; one that is missing or unknown
        // becomes "inherit".
        if (!m.captured(1).isEmpty())
            out += QStringLiteral("</%1>").arg(name == u"font" ? QStringLiteral("span") : name);
        else if (name == u"font")
            out += QStringLiteral("<span style=\"color: %1;\">").arg(QColor(m.captured(4)).isValid()
                                                                          ? QColor(m.captured(4)).name()
                                                                          : QStringLiteral("inherit"));
        else
            out += u'<' + name + u'>';
    }
    return out + text.mid(from).toHtmlEscaped();
}

// One text as a placed div with its look in the style attribute. The style sheet's border-box
// sizing keeps border and padding inside the item's rectangle, so the div is as large as the item.
QString htmlText(const TKLPreparedItem &item)
{
    QString style = cssBox(item.rect);
    const TKLReportFont &f = item.font;
    // Single quotes are taken out of the font name since it stands between single quotes itself.
    style += QStringLiteral(" font-family: '%1'; font-size: %2pt;").arg(QString(f.name).remove(u'\''), htmlNumber(f.size));
    if (f.bold)
        style += QStringLiteral(" font-weight: bold;");
    if (f.italic)
        style += QStringLiteral(" font-style: italic;");
    // Both decorations go into one declaration, as a second text-decoration would replace the
    // first. The trim removes the blank that join leaves when just one of them is set.
    if (f.underline || f.strikeOut)
        style += QStringLiteral(" text-decoration: %1;")
                     .arg(QStringList{f.underline ? QStringLiteral("underline") : QString(),
                                      f.strikeOut ? QStringLiteral("line-through") : QString()}
                              .join(u' ')
                              .trimmed());
    // Black is left out because it is what the page shows without a colour, which keeps the output
    // shorter.
    if (f.color.isValid() && f.color != Qt::black)
        style += QStringLiteral(" color: %1;").arg(cssColor(f.color));
    if (item.fill.isValid())
        style += QStringLiteral(" background-color: %1;").arg(cssColor(item.fill));
    const QString border = QStringLiteral("%1px %2 %3").arg(htmlNumber(item.frame.width), cssLineStyle(item.frame.style),
                                                             cssColor(item.frame.color));
    // The frame's lines are bits, so each side gets its border independently; all sides share one
    // width, style and colour.
    const std::pair<int, const char *> sides[] = {{kflLeft, "left"}, {kflTop, "top"}, {kflRight, "right"}, {kflBottom, "bottom"}};
    for (const auto &[line, side] : sides)
        if (item.frame.lines & line)
            style += QStringLiteral(" border-%1: %2;").arg(QLatin1String(side), border);
    style += QStringLiteral(" padding: %1px %2px;").arg(htmlNumber(item.gapY), htmlNumber(item.gapX));
    style += QStringLiteral(" text-align: %1;")
                 .arg(item.hAlign == TKLHAlign::Right    ? QStringLiteral("right")
                      : item.hAlign == TKLHAlign::Center ? QStringLiteral("center")
                      : item.hAlign == TKLHAlign::Justify ? QStringLiteral("justify")
                                                          : QStringLiteral("left"));
    // The style sheet makes the div a flex column, so justify-content works from top to bottom
    // here and carries the vertical alignment.
    style += QStringLiteral(" justify-content: %1;")
                 .arg(item.vAlign == TKLVAlign::Center   ? QStringLiteral("center")
                      : item.vAlign == TKLVAlign::Bottom ? QStringLiteral("flex-end")
                                                         : QStringLiteral("flex-start"));
    // Both values keep blanks and line breaks of the text; pre-wrap also breaks long lines at the
    // item's width.
    style += item.wordWrap ? QStringLiteral(" white-space: pre-wrap;") : QStringLiteral(" white-space: pre;");
    // Style and content are inserted by one arg() call, so a "%1" in the report's text is not
    // replaced by something else.
    return QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, htmlTextContent(item));
}

// Puts the picture into the page itself, so the HTML output needs no files beside it.
QString pngDataUrl(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString htmlPicture(const TKLPreparedItem &item)
{
    if (item.image.isNull())
        return QString();
    QString style = cssBox(item.rect);
    style += item.keepAspectRatio ? QStringLiteral(" object-fit: contain;") : QStringLiteral(" object-fit: fill;");
    // Shows the picture's pixels with hard edges when it is scaled, instead of blending
    // neighbouring pixels.
    if (!item.smooth || item.modules)
        style += QStringLiteral(" image-rendering: pixelated;");
    return QStringLiteral("<img alt=\"\" src=\"%1\" style=\"%2\">\n").arg(pngDataUrl(item.image), style);
}

// The part of the rich text shown on this page, its pictures inside.
QString htmlRichText(const TKLPreparedItem &item)
{
    QTextCursor selection;
    // The call fills the selection with the part that belongs to this item's page; when it returns
    // false there is nothing to show.
    if (!KLReportRichTextShown(item, selection))
        return QString();
    const QTextDocument &doc = *item.document;
    // toHtml gives a complete document with head and body. What stands within the body is taken,
    // as the result is nested in the page's own HTML; the pattern has to match across line breaks
    // for that.
    QString body = QTextDocumentFragment(selection).toHtml();
    static const QRegularExpression bodyPart(QStringLiteral("<body[^>]*>(.*)</body>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch m = bodyPart.match(body); m.hasMatch())
        body = m.captured(1);
    static const QRegularExpression source(QStringLiteral("src=\"([^\"]*)\""));
    QString out;
    qsizetype at = 0;
    for (auto it = source.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += body.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        // Picture names in the fragment refer to resources of the document, which a browser cannot
        // reach. Each is looked up there and replaced by its data; a resource may be held as a
        // ready image or as the bytes of an image file, so both are tried.
        const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(m.captured(1)));
        QImage image = resource.value<QImage>();
        if (image.isNull())
            image.loadFromData(resource.toByteArray());
        // A source that gives no image is left as it was written.
        out += image.isNull() ? m.captured(0) : QStringLiteral("src=\"%1\"").arg(pngDataUrl(image));
    }
    out += body.mid(at);
    // display: block overrides the flex layout that the style sheet gives the page's direct div
    // children, so the paragraphs flow as in an ordinary document.
    return QStringLiteral("<div style=\"%1 display: block;\">%2</div>\n").arg(cssBox(item.rect), out);
}

} // namespace

bool KLReportExportRtf(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    return writeWhole(fileName, KLReportToRtf(report), QStringLiteral("RTF-Datei"), error);
}

// Builds one self-contained HTML document with a box per prepared page. The item functions rely on
// the style sheet here: absolute placing within .page, border-box sizing and the flex column for
// texts. Changing a rule changes what their inline styles mean.
QByteArray KLReportToHtml(const TKLPreparedReport &report)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
        "body { background: #808080; margin: 0; padding: 8px; }\n"
        ".page { position: relative; background: #fff; margin: 8px auto; overflow: hidden; }\n"
        ".page > div, .page > img, .page > svg { position: absolute; box-sizing: border-box; }\n"
        ".page > div { overflow: hidden; display: flex; flex-direction: column; }\n"
        "@media print { body { background: none; padding: 0; } "
        ".page { margin: 0; page-break-after: always; } }\n"
        "</style>\n</head>\n<body>\n")
                       .arg(report.title.toHtmlEscaped());
    for (const TKLPreparedPage &page : report.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width: %1px; height: %2px;\">\n")
                    .arg(htmlNumber(page.size.width()), htmlNumber(page.size.height()));
        // lines and shapes behind everything else, in one drawing
        QString shapes;
        // svgShape returns an empty string for other kinds, so this collects the drawings alone.
        // The svg stands first in the page, and placed elements are painted in document order,
        // which puts it behind the texts and pictures.
        for (const TKLPreparedItem &item : page.items)
            shapes += svgShape(item);
        if (!shapes.isEmpty())
            html += QStringLiteral("<svg style=\"left: 0; top: 0;\" width=\"%1\" height=\"%2\">%3</svg>\n")
                        .arg(htmlNumber(page.size.width()), htmlNumber(page.size.height()), shapes);
        for (const TKLPreparedItem &item : page.items) {
            switch (item.kind) {
            case TKLPreparedKind::Text:
                html += htmlText(item);
                break;
            case TKLPreparedKind::Image:
                html += htmlPicture(item);
                break;
            case TKLPreparedKind::RichText:
                html += htmlRichText(item);
                break;
            // Lines and shapes are already in the drawing above.
            default:
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

bool KLReportExportHtml(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    return writeWhole(fileName, KLReportToHtml(report), QStringLiteral("HTML-Datei"), error);
}

// The document is produced in memory first, so a failure to build it is reported before the target
// is touched.
bool KLReportExportOdt(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    QTextDocument doc;
    KLReportBuildTextDocument(report, doc);
    doc.setMetaInformation(QTextDocument::DocumentTitle, report.title);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&doc)) {
        if (error)
            *error = fileError(QStringLiteral("OpenDocument-Datei"), fileName, QStringLiteral("Das Dokument kann nicht erzeugt werden."));
        return false;
    }
    return writeWhole(fileName, buffer.data(), QStringLiteral("OpenDocument-Datei"), error);
}

// Lays the pages out on a character grid. The texts become blocks of rows with a top and a bottom
// in report pixels; the blocks are sorted from top to bottom and written one after another, so
// blocks that overlap in height do not share rows. The column within a row follows from the
// horizontal place.
QString KLReportToText(const TKLPreparedReport &report)
{
    // what a page gives: rows of text from a top down to a bottom
    struct TBlock {
        double top = 0, bottom = 0;
        QStringList rows;
    };
    // Adds a part to row k at its column, creating missing rows. Parts are appended, not inserted:
    // if the row already reaches the column, the part follows after one blank. With the row
    // "Summe", column 10 pads with five blanks, while column 3 puts the part at position 6.
    const auto place = [](QStringList &rows, qsizetype k, int column, const QString &part) {
        while (rows.size() <= k)
            rows.append(QString());
        QString &row = rows[k];
        if (row.size() < column)
            row += QString(column - row.size(), u' ');
        else if (!row.isEmpty())
            row += u' ';
        row += part;
    };
    QStringList out;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        const TKLPreparedPage &page = report.pages[p];
        const double left = KLReportPageLeft(page);
        QList<TBlock> blocks;
        for (const TKLReportTextLine &line : KLReportTextLines(page)) {
            // The bottom starts at the line's top and grows to the lowest edge of its items, which
            // the gap test further down needs.
            TBlock block{line.top, line.top, {}};
            for (const TKLPreparedItem *item : line.items) {
                block.bottom = std::max(block.bottom, item->rect.bottom());
                const QStringList parts = KLReportPlainText(*item).split(u'\n');
                // The longest line sets the width for the whole text, so all lines of a text of
                // several lines begin at the same column.
                qsizetype width = 0;
                for (const QString &part : parts)
                    width = std::max(width, part.size());
                const int column = textColumn(*item, left, width);
                for (qsizetype k = 0; k < parts.size(); ++k)
                    place(block.rows, k, column, parts[k]);
            }
            blocks.append(block);
        }
        // the paragraphs of a rich text the page shows, from its left edge
        for (const TKLPreparedItem &item : page.items) {
            QTextCursor shown;
            if (item.kind != TKLPreparedKind::RichText || !KLReportRichTextShown(item, shown))
                continue;
            TBlock block{item.rect.top(), item.rect.bottom(), {}};
            const int column = std::max(0, int(std::lround((item.rect.left() - left) / kPixelsPerColumn)));
            // A soft line break may stand in the text as the Unicode line separator; it starts a
            // new row like a paragraph does.
            const QStringList parts = QTextDocumentFragment(shown).toPlainText().replace(QChar::LineSeparator, u'\n').split(u'\n');
            for (qsizetype k = 0; k < parts.size(); ++k)
                place(block.rows, k, column, parts[k]);
            blocks.append(block);
        }
        // The rich texts were appended after all text lines, so they must be sorted in. The stable
        // sort keeps a text line before a rich text that begins at the same height.
        std::stable_sort(blocks.begin(), blocks.end(), [](const TBlock &a, const TBlock &b) { return a.top < b.top; });
        // Remembers where the page's rows begin, for the form feed below.
        const qsizetype pageStart = out.size();
        // A negative value means no block yet, so empty space at the top of a page gives no empty
        // row.
        double lastBottom = -1;
        for (const TBlock &block : blocks) {
            // a gap of more than a line keeps one empty line
            if (lastBottom >= 0 && block.top - lastBottom > kPixelsPerLine)
                out.append(QString());
            // A tall block keeps its reach when a shorter one follows that begins beside it. After
            // a bottom of 100, a block at 116 follows directly, while blocks at 120 or at 300 get
            // one empty row.
            lastBottom = std::max(lastBottom, block.bottom);
            for (QString row : block.rows) {
                while (!row.isEmpty() && row.back().isSpace())
                    row.chop(1);
                out.append(row);
            }
        }
        // a form feed before every page but the first
        if (p > 0) {
            // The form feed is put before the page's first row and not on a row of its own; a page
            // without texts gets an empty row to carry it.
            if (out.size() == pageStart)
                out.append(QString());
            out[pageStart].prepend(u'\f');
        }
    }
    // The last row ends with a line break too; without rows the result is empty, not a lone line
    // break.
    return out.isEmpty() ? QString() : out.join(u'\n') + u'\n';
}

bool KLReportExportText(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    return writeWhole(fileName, KLReportToText(report).toUtf8(), QStringLiteral("Textdatei"), error);
}

namespace {

// A cell of the sheet outputs: a text, or a German number with its decimals
// and unit.
struct TSheetCell {
    // Row and column count from 0. Rows run on over all pages.
    int row = 0;
    int column = 0;
    QString text;
    bool bold = false;
    bool number = false;
    // The value, its decimals and its unit have a meaning only while number is true.
    double value = 0;
    int decimals = 0;
    QString unit;
};

// The pages as one sheet: a row per line of texts, a column per place where
// texts begin; the columns' widths in characters.
struct TSheet {
    // Ordered by row and, within a row, by rising column. KLReportToOdsContent walks the list once
    // and depends on this order.
    QList<TSheetCell> cells;
    // One entry per column edge. A cell pushed past the last edge has no entry here.
    QList<double> widths;
};

// Turns the placed texts into cells, the common basis of the xlsx and the ods output. The edges
// are gathered over the whole report first, so a column means the same place on all pages.
TSheet sheetOf(const TKLPreparedReport &report)
{
    TSheet sheet;
    const QList<double> edges = columnEdges(report);
    QList<int> widths(std::max<qsizetype>(1, edges.size()), 2);
    int row = 0;
    for (const TKLPreparedPage &page : report.pages) {
        const double left = KLReportPageLeft(page);
        for (const TKLReportTextLine &line : KLReportTextLines(page)) {
            int lastColumn = 0;
            bool any = false;
            for (const TKLPreparedItem *item : line.items) {
                auto column = int(edgeIndex(edges, item->rect.left() - left));
                // Texts that begin almost at the same place would get the same edge. If two texts
                // of a line both fall on column 1, the second goes to column 2, and later ones
                // move on as needed, possibly beyond the last edge.
                if (any && column <= lastColumn)
                    column = lastColumn + 1;   // two texts never share a cell
                any = true;
                lastColumn = column;
                TSheetCell cell;
                cell.row = row;
                cell.column = column;
                cell.text = KLReportPlainText(*item);
                cell.bold = item->font.bold;
                // The cell keeps the shown text even when it is a number; the ods output writes
                // both.
                cell.number = germanNumber(cell.text, cell.value, cell.decimals, cell.unit);
                // The check is needed because a pushed cell may lie past the last edge. The width
                // counts the first line of the text plus one character, up to 60.
                if (column < widths.size())
                    widths[column] = std::max(widths[column], int(std::min<qsizetype>(60, cell.text.section(u'\n', 0, 0).size() + 1)));
                sheet.cells.append(cell);
            }
            // Counted even for a line without items, so a row number may have no cells at all.
            ++row;
        }
    }
    for (qsizetype c = 0; c < edges.size(); ++c) {
        // The room up to the next edge, in characters; the last column has no next edge and uses
        // its text width. Edges 140 pixels apart give 20 characters, and a longer text widens the
        // column. The result stays between 2 and 60.
        const double room = c + 1 < edges.size() ? (edges[c + 1] - edges[c]) / kPixelsPerColumn : widths[c];
        sheet.widths.append(std::clamp(std::max(room, double(widths[c])), 2.0, 60.0));
    }
    return sheet;
}

} // namespace

// Writes the sheet with libxlsxwriter. Between workbook_new and workbook_close there must be no
// early return, since closing is what writes the file and frees the workbook with its sheet and
// formats.
bool KLReportExportXlsx(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    const QString kind = QStringLiteral("Excel-Datei");
    if (fileName.trimmed().isEmpty()) {
        if (error)
            *error = fileError(kind, fileName, QStringLiteral("kein Dateiname angegeben."));
        return false;
    }
    // written beside the file and moved over it once complete
    const QString part = fileName + QStringLiteral(".part");
    lxw_workbook *book = workbook_new(QFile::encodeName(part).constData());
    if (!book) {
        if (error)
            *error = fileError(kind, fileName, QStringLiteral("Die Datei kann nicht angelegt werden."));
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName(report.title).toUtf8().constData());
    // the cell formats by boldness, wrapping and number format (empty: text)
    std::map<std::tuple<bool, bool, QByteArray>, lxw_format *> formats;
    const auto format = [&](bool bold, bool wrap, const QByteArray &numbers) {
        // The reference points into the map, so the format created below is stored there and found
        // again by the next cell of the same look. The workbook owns the formats; the map just
        // points to them.
        lxw_format *&f = formats[{bold, wrap, numbers}];
        if (!f) {
            f = workbook_add_format(book);
            if (bold)
                format_set_bold(f);
            if (wrap)
                format_set_text_wrap(f);
            if (!numbers.isEmpty())
                format_set_num_format(f, numbers.constData());
        }
        return f;
    };
    const TSheet cells = sheetOf(report);
    for (const TSheetCell &cell : cells.cells) {
        const auto row = lxw_row_t(cell.row);
        const auto column = lxw_col_t(cell.column);
        // Numbers are stored as numbers, so the sheet can calculate with them, and the format
        // restores decimals and unit. A text with line breaks needs the wrapping format, or Excel
        // shows it on one line.
        if (cell.number)
            worksheet_write_number(sheet, row, column, cell.value, format(cell.bold, false, numberFormat(cell.decimals, cell.unit)));
        else
            worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(),
                                   format(cell.bold, cell.text.contains(u'\n'), {}));
    }
    for (qsizetype c = 0; c < cells.widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), cells.widths[c], nullptr);
    // Errors of writing the file show up here. The workbook is freed whether or not this succeeds,
    // so book, sheet and the formats must not be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(part);
        if (error)
            *error = fileError(kind, fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return replaceByPart(part, fileName, kind, error);
}

// Builds content.xml of the spreadsheet. The styles have to come before the body that refers to
// them, so the cells are gone through twice: once to collect the styles, once to write the rows.
QByteArray KLReportToOdsContent(const TKLPreparedReport &report)
{
    const TSheet sheet = sheetOf(report);
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("office:document-content"));
    w.writeAttribute(QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:table"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:fo"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"));
    w.writeAttribute(QStringLiteral("xmlns:number"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"));
    w.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));

    // the cell styles by boldness and number format (decimals, unit), named in order of first use
    std::map<std::tuple<bool, bool, int, QString>, QString> styles;
    for (const TSheetCell &cell : sheet.cells) {
        // For texts, decimals and unit are set to fixed values, so all bold texts share one style.
        // The lookup at the cells below must build its key in exactly the same way or it finds
        // nothing.
        const auto key = std::make_tuple(cell.bold, cell.number, cell.number ? cell.decimals : 0,
                                         cell.number ? cell.unit : QString());
        // Plain texts get no style. The right side is evaluated before the map inserts the new
        // entry, so the first name is "ce1".
        if (!styles.count(key) && (cell.bold || cell.number))
            styles[key] = QStringLiteral("ce%1").arg(styles.size() + 1);
    }
    w.writeStartElement(QStringLiteral("office:automatic-styles"));
    for (qsizetype c = 0; c < sheet.widths.size(); ++c) {
        w.writeStartElement(QStringLiteral("style:style"));
        w.writeAttribute(QStringLiteral("style:name"), QStringLiteral("co%1").arg(c + 1));
        w.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-column"));
        // Attributes written after writeEmptyElement belong to that empty element, and it needs no
        // end call; the writeEndElement below closes the surrounding style.
        w.writeEmptyElement(QStringLiteral("style:table-column-properties"));
        // a character of the sheet's font about 0.2 cm
        w.writeAttribute(QStringLiteral("style:column-width"), QStringLiteral("%1cm").arg(sheet.widths[c] * 0.2, 0, 'f', 2));
        w.writeEndElement();
    }
    for (const auto &[key, name] : styles) {
        const auto &[bold, number, decimals, unit] = key;
        if (number) {
            // The number format is an element of its own, named after the cell style with an N in
            // front ("Nce1" for "ce1"); the cell style refers to it by that name.
            w.writeStartElement(QStringLiteral("number:number-style"));
            w.writeAttribute(QStringLiteral("style:name"), u'N' + name);
            w.writeEmptyElement(QStringLiteral("number:number"));
            w.writeAttribute(QStringLiteral("number:decimal-places"), QString::number(decimals));
            w.writeAttribute(QStringLiteral("number:min-decimal-places"), QString::number(decimals));
            w.writeAttribute(QStringLiteral("number:min-integer-digits"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("number:grouping"), QStringLiteral("true"));
            if (!unit.isEmpty())
                w.writeTextElement(QStringLiteral("number:text"), unit);
            w.writeEndElement();
        }
        w.writeStartElement(QStringLiteral("style:style"));
        w.writeAttribute(QStringLiteral("style:name"), name);
        w.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
        if (number)
            w.writeAttribute(QStringLiteral("style:data-style-name"), u'N' + name);
        if (bold) {
            w.writeEmptyElement(QStringLiteral("style:text-properties"));
            w.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
        }
        w.writeEndElement();
    }
    w.writeEndElement();   // automatic-styles

    w.writeStartElement(QStringLiteral("office:body"));
    w.writeStartElement(QStringLiteral("office:spreadsheet"));
    w.writeStartElement(QStringLiteral("table:table"));
    w.writeAttribute(QStringLiteral("table:name"), sheetName(report.title));
    for (qsizetype c = 0; c < sheet.widths.size(); ++c) {
        w.writeEmptyElement(QStringLiteral("table:table-column"));
        w.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("co%1").arg(c + 1));
    }
    // The cells are in row order, so the last one gives the number of rows.
    const int rows = sheet.cells.isEmpty() ? 0 : sheet.cells.last().row + 1;
    // Runs through the cells once over all rows and is not reset per row; this works because of
    // the order sheetOf keeps.
    qsizetype next = 0;
    for (int r = 0; r < rows; ++r) {
        w.writeStartElement(QStringLiteral("table:table-row"));
        // The next column not yet written in this row.
        int column = 0;
        for (; next < sheet.cells.size() && sheet.cells[next].row == r; ++next) {
            const TSheetCell &cell = sheet.cells[next];
            // Cells carry no column number in the file, so a gap has to be filled with empty
            // cells. If column 1 is next and the cell belongs in column 4, one empty cell repeated
            // 3 times is written; for a gap of one the attribute is left out, as 1 is its default.
            if (cell.column > column) {
                w.writeEmptyElement(QStringLiteral("table:table-cell"));
                if (cell.column - column > 1)
                    w.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(cell.column - column));
            }
            w.writeStartElement(QStringLiteral("table:table-cell"));
            const auto style = styles.find(std::make_tuple(cell.bold, cell.number, cell.number ? cell.decimals : 0,
                                                           cell.number ? cell.unit : QString()));
            if (style != styles.end())
                w.writeAttribute(QStringLiteral("table:style-name"), style->second);
            if (cell.number) {
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
                // The value is written with a point and 17 significant digits, enough to read back
                // the same double. The paragraphs below hold the text as the report shows it.
                w.writeAttribute(QStringLiteral("office:value"), QString::number(cell.value, 'g', 17));
            } else {
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
            }
            // A line break inside a paragraph would be read as a mere blank, so each line becomes
            // a paragraph.
            for (const QString &paragraph : cell.text.split(u'\n'))
                w.writeTextElement(QStringLiteral("text:p"), paragraph);
            w.writeEndElement();
            column = cell.column + 1;
        }
        // A table row needs at least one cell, so a row without texts gets an empty one.
        if (column == 0)
            w.writeEmptyElement(QStringLiteral("table:table-cell"));
        w.writeEndElement();   // row
    }
    // Closes the elements still open here: table, spreadsheet, body and the document element.
    w.writeEndDocument();
    return xml;
}

// Packs the ods file, a zip archive of the mimetype, the manifest and the content, with libzip. As
// with the xlsx output, the archive is built as a part file and takes the target's place at the
// end.
bool KLReportExportOds(const TKLPreparedReport &report, const QString &fileName, QString *error)
{
    const QString kind = QStringLiteral("OpenDocument-Tabelle");
    if (fileName.trimmed().isEmpty()) {
        if (error)
            *error = fileError(kind, fileName, QStringLiteral("kein Dateiname angegeben."));
        return false;
    }
    static const QByteArray mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    static const QByteArray manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n";
    // libzip does not copy the buffers handed to it and reads them in zip_close. The content must
    // therefore live until then, as the two static arrays do.
    const QByteArray content = KLReportToOdsContent(report);
    // written beside the file and moved over it once complete
    const QString part = fileName + QStringLiteral(".part");
    int code = 0;
    // The truncate flag empties a part file left from before; without it the new entries would
    // join the old archive.
    zip_t *zip = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        if (error)
            *error = fileError(kind, fileName, QStringLiteral("Die Datei kann nicht angelegt werden."));
        return false;
    }
    // the mimetype first and stored, as OpenDocument readers look for it
    const auto add = [zip](const char *name, const QByteArray &bytes, bool stored) {
        zip_source_t *source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            return false;
        // On success the archive takes over the source. On failure it still belongs to the caller,
        // hence the zip_source_free.
        const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        return !stored || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
    };
    // The order of the calls is the order in the archive, and the chain stops at the first
    // failure.
    const bool added = add("mimetype", mimetype, true) && add("META-INF/manifest.xml", manifest, false)
                       && add("content.xml", content, false);
    // zip_close does the actual writing and frees the archive if it succeeds. If it fails, the
    // archive stays open and has to be discarded.
    if (!added || zip_close(zip) != 0) {
        // Read before zip_discard, because the message belongs to the archive.
        const QString reason = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(part);
        if (error)
            *error = fileError(kind, fileName, reason);
        return false;
    }
    return replaceByPart(part, fileName, kind, error);
}

// Decides by the last extension, in any case: "bericht.v2.PDF" is a PDF. A new format also needs
// an entry in KLReportExportFilter, a case in KLReportExportFile and a mention in its message.
TKLReportExportFormat KLReportExportFormat(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"pdf")
        return TKLReportExportFormat::Pdf;
    if (suffix == u"rtf")
        return TKLReportExportFormat::Rtf;
    if (suffix == u"odt")
        return TKLReportExportFormat::Odt;
    if (suffix == u"html" || suffix == u"htm")
        return TKLReportExportFormat::Html;
    if (suffix == u"txt")
        return TKLReportExportFormat::Text;
    if (suffix == u"xlsx")
        return TKLReportExportFormat::Xlsx;
    if (suffix == u"ods")
        return TKLReportExportFormat::Ods;
    return TKLReportExportFormat::Unknown;
}

// Pairs of a label and its patterns, separated by bars; several patterns of one entry are
// separated by semicolons.
QString KLReportExportFilter()
{
    return QStringLiteral("PDF-Dokument (*.pdf)|*.pdf|RTF-Dokument (*.rtf)|*.rtf|OpenDocument-Text (*.odt)|*.odt|"
                          "Excel-Arbeitsmappe (*.xlsx)|*.xlsx|OpenDocument-Tabelle (*.ods)|*.ods|HTML-Seite (*.html)|*.html;*.htm|"
                          "Textdatei (*.txt)|*.txt");
}

// Runs the export that fits the file's extension and passes its result and error on. The PDF
// options have no effect on the other formats.
bool KLReportExportFile(const TKLPreparedReport &report, const QString &fileName, const TKLPdfExport &pdf,
                        QString *error)
{
    switch (KLReportExportFormat(fileName)) {
    case TKLReportExportFormat::Pdf: {
        // The options are copied because the caller's are const; the file name given here replaces
        // the one in them.
        TKLPdfExport options = pdf;
        options.fileName = fileName;
        return KLReportExportPdf(report, options, error);
    }
    case TKLReportExportFormat::Rtf:
        return KLReportExportRtf(report, fileName, error);
    case TKLReportExportFormat::Odt:
        return KLReportExportOdt(report, fileName, error);
    case TKLReportExportFormat::Html:
        return KLReportExportHtml(report, fileName, error);
    case TKLReportExportFormat::Text:
        return KLReportExportText(report, fileName, error);
    case TKLReportExportFormat::Xlsx:
        return KLReportExportXlsx(report, fileName, error);
    case TKLReportExportFormat::Ods:
        return KLReportExportOds(report, fileName, error);
    // Leaves the switch for the message below. There is no default case, so a compiler can warn
    // when a new format is not handled here.
    case TKLReportExportFormat::Unknown:
        break;
    }
    if (error)
        *error = QStringLiteral("Die Datei \"%1\" hat keine bekannte Endung. Bekannt sind .pdf, .rtf, .odt, .xlsx, "
                                ".ods, .html und .txt.")
                     .arg(fileName);
    return false;
}

} // namespace kl::report
