/*
 * Builds the HTML pieces of the overview page as strings: cells, headings, grey notes and the
 * frame with its style sheet. The cell variants all end in HtmlOverviewCell, which puts a row's
 * link on the table cell itself. HtmlOverviewAnchorLinkedCells later rewrites such cells into
 * ordinary anchors and depends on the exact attribute order written here. Text is inserted as
 * given, so callers escape it first.
 */
#include "overviewmarkup.h"

#include "businessterms.h"

#include <QRegularExpression>

namespace kl {

// Both values go in unescaped, so neither may hold a double quote. The result is the "table;key"
// form that KLDecodeOverviewLink splits again.
QString HtmlOverviewLinkAttribute(const QString &table, const QString &key)
{
    return QStringLiteral("href=\"%1;%2\"").arg(table, key);
}

QString HtmlOverviewCell(const QString &text, const QString &table, const QString &key, bool alignRight,
                         const QString &color)
{
    QString shown = KLTranslateBusinessTerms(text);
    // Tested after the translation, so a text that translates to nothing also gets the
    // non-breaking space and the cell is never empty.
    if (shown.isEmpty())
        shown = QStringLiteral("&nbsp;");
    QString attributes;
    // The link must stay the first attribute: the pattern in HtmlOverviewAnchorLinkedCells finds
    // it only directly after the tag name and one space.
    if (!table.isEmpty())
        attributes += HtmlOverviewLinkAttribute(table, key);
    if (alignRight)
        attributes += QStringLiteral(" class=\"alRight\"");
    if (!color.isEmpty())
        attributes += QStringLiteral(" style=\"color:%1\"").arg(color);
    return QStringLiteral("<td ") + attributes + u'>' + shown + QStringLiteral("</td>");
}

QString HtmlOverviewCellRight(const QString &text, const QString &table, const QString &key)
{
    return HtmlOverviewCell(text, table, key, true, QString());
}

QString HtmlOverviewValueCell(const QString &text, const QString &table, const QString &key, double value,
                              bool alignRight, const QString &color)
{
    // Only an exact zero blanks the text: value 0 with "0,00" shows an empty cell that keeps its
    // link, while 0.001 with "0,00" still shows the text.
    return HtmlOverviewCell(value == 0 ? QString() : text, table, key, alignRight, color);
}

QString HtmlOverviewValueCellRight(const QString &text, const QString &table, const QString &key, double value,
                                   const QString &color)
{
    return HtmlOverviewValueCell(text, table, key, value, true, color);
}

QString HtmlOverviewHeading(const QString &caption, bool wrapped)
{
    const QString heading = QStringLiteral("<h1>") + KLTranslateBusinessTerms(caption) + QStringLiteral("</h1>");
    // The wrapping anchor has no target, so the heading does not become a link.
    return wrapped ? QStringLiteral("<a>") + heading + QStringLiteral("</a>") : heading;
}

QString HtmlOverviewGreyNote(const QString &text)
{
    return QStringLiteral("<font size=\"5pt\" color=gray>") + KLTranslateBusinessTerms(text)
           + QStringLiteral("</font>");
}

QString HtmlOverviewPage(const QString &body)
{
    static const QString head = QStringLiteral(
        "<html><head><style type=\"text/css\">"
        "  h1,h2,h3 { margin-top:1em; margin-bottom:1em;}"
        "  h1 { font: Arial 9pt;font-weight:bold;color: navy;}"
        "  h2 { font: Arial 9pt;font-weight:bold}"
        "  h3 { font: Arial 8pt;font-weight:bold}"
        "  body  {font: Arial 8pt ;margin-left: 10px; margin-top: 0px; margin-right: 10px;}"
        "  Table {      font: 9px Verdana, Geneva, sans-serif;      color: #252525;      overflow:hidden;      "
        "border:1px solid #d3d3d3;      border-spacing: 0;      border-collapse: collapse;      "
        "background:#fefefe;      margin:10px auto 0;      vertical-align: text-top;      border-radius:5px;  }"
        "  tr.alt {background:#f9f9f9;}"
        "  Table th, Table td, Table tfoot, Table thead {padding:4px 4px 4px; text-align:left; "
        "vertical-align: text-top;}"
        "  Table th, Table tfoot, Table thead {padding-top:4px; background:#e8eaeb;border:1px solid #e0e0e0;}"
        "  Table td {border:1px solid #e0e0e0; }"
        "  Table .alLeft {text-align:left;}"
        "  Table .alRight {text-align:right;}"
        "  Table .alCenter {text-align:center;}"
        "</style></head><body marginwidth=\"0\" bgcolor=\"white\" >");
    // Plain concatenation leaves percent signs in the body untouched.
    return head + body + QStringLiteral("</body></html>");
}

QString HtmlOverviewAnchorLinkedCells(const QString &page)
{
    // The cells are written by HtmlOverviewCell: the link attribute first,
    // the text escaped (it holds no "</td>").
    static const QRegularExpression linked(QStringLiteral("<td href=\"([^\"]*)\"([^>]*)>(.*?)</td>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // The anchor carries the cell's colour too: the viewer's colour of links
    // would hide it.
    static const QRegularExpression style(QStringLiteral(" style=\"[^\"]*\""));
    QString result;
    // End of the last rewritten cell; the text between it and the next match is copied unchanged.
    qsizetype from = 0;
    for (auto it = linked.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString attributes = m.captured(2);
        const QRegularExpressionMatch colour = style.match(attributes);
        result += QStringView(page).mid(from, m.capturedStart() - from);
        // The link moves from the cell to an anchor around the text, while class and style stay on
        // the cell. A right-aligned red cell linked to "notes;K" stays right-aligned and red, and
        // its anchor gets the target "notes;K" plus the same red style.
        result += QStringLiteral("<td") + attributes + QStringLiteral("><a href=\"") + m.captured(1) + u'"'
                  + (colour.hasMatch() ? colour.captured() : QString()) + u'>' + m.captured(3)
                  + QStringLiteral("</a></td>");
        from = m.capturedEnd();
    }
    // Copies the rest after the last match, or the whole page when no cell is linked.
    result += QStringView(page).mid(from);
    return result;
}

} // namespace kl
