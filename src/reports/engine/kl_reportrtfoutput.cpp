// Prepared pages as a text document and RTF: the texts of a page grouped into
// lines by their top, one paragraph per line with a tab stop at each text's
// left, pictures as PNG, a page break before every page but the first.
#include "kl_reportoutput.h"
#include "kl_reportlines_p.h"

#include "kl_rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

namespace kl::report {

namespace {

// Texts whose tops lie this close (report pixels) share a line.
constexpr double kLineTolerance = 3.0;

} // namespace

// Strips the tags only when the item is marked as html, and of those only b, i, u and font,
// opening or closing, in any case. "<b>Sum</b>" gives "Sum", while "<br>" or "a < b" stays as
// written. Line ends come out as "\n" whatever the item held.
QString KLReportPlainText(const TKLPreparedItem &item)
{
    QString text = item.text;
    if (item.html) {
        static const QRegularExpression tag(QStringLiteral(R"(</?(b|i|u|font)(\s+[^>]*)?>)"),
                                            QRegularExpression::CaseInsensitiveOption);
        text.remove(tag);
    }
    // The pair "\r\n" goes first; with the single "\r" replaced first, each pair would turn into
    // two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return text;
}

// The lines hold pointers into page.items, so the page must outlive the result and its item list
// must not change meanwhile. A text is measured against the top of the line's first text, not its
// neighbour: tops 10, 12 and 14 give one line with 10 and 12 and a second with 14, since 14 - 10
// is more than 3.
QList<TKLReportTextLine> KLReportTextLines(const TKLPreparedPage &page)
{
    QList<const TKLPreparedItem *> texts;
    for (const TKLPreparedItem &item : page.items)
        if (item.kind == TKLPreparedKind::Text && !item.text.isEmpty())
            texts.append(&item);
    // The grouping below looks at the last line only and so depends on this order. The stable sort
    // keeps texts of equal top in page order.
    std::stable_sort(texts.begin(), texts.end(), [](const TKLPreparedItem *a, const TKLPreparedItem *b) {
        return a->rect.top() < b->rect.top();
    });
    QList<TKLReportTextLine> lines;
    for (const TKLPreparedItem *item : texts) {
        if (lines.isEmpty() || item->rect.top() - lines.last().top > kLineTolerance)
            lines.append(TKLReportTextLine{item->rect.top(), {}});
        lines.last().items.append(item);
    }
    // Tab stops and tab characters are later written in this order, so it has to run from left to
    // right.
    for (TKLReportTextLine &line : lines)
        std::stable_sort(line.items.begin(), line.items.end(),
                         [](const TKLPreparedItem *a, const TKLPreparedItem *b) { return a->rect.left() < b->rect.left(); });
    return lines;
}

// Items of all kinds count, pictures included. The search starts at the page's width, so an empty
// page, or one whose items all begin at or beyond the right edge, gives 0.
double KLReportPageLeft(const TKLPreparedPage &page)
{
    double left = page.size.width();
    for (const TKLPreparedItem &item : page.items)
        left = std::min(left, item.rect.left());
    return left >= page.size.width() ? 0 : left;
}

// Selects whole paragraphs by where they begin: one that runs over a page break belongs entirely
// to the part holding its top, so no text appears twice. Without a document or any such paragraph
// it returns false and leaves selection untouched.
bool KLReportRichTextShown(const TKLPreparedItem &item, QTextCursor &selection)
{
    if (!item.document)
        return false;
    const QTextDocument &doc = *item.document;
    const double from = item.documentTop, to = item.documentTop + item.documentHeight;
    int start = -1, end = -1;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF r = doc.documentLayout()->blockBoundingRect(block);
        // The half pixel absorbs rounding at the cuts. For a part from 100 to 150, a paragraph at
        // 99.8 counts as inside (100.3), and one at 149.6 goes to the next part (150.1).
        if (r.top() + 0.5 < from || r.top() + 0.5 >= to)
            continue;
        if (start < 0)
            start = block.position();
        // A block's length includes its paragraph separator; one less ends the selection behind
        // the last character.
        end = block.position() + block.length() - 1;
    }
    if (start < 0)
        return false;
    // QTextCursor takes a non-const document. The cursor is meant for reading here: an edit
    // through it would change the prepared item's own document.
    selection = QTextCursor(const_cast<QTextDocument *>(&doc));
    selection.setPosition(start);
    selection.setPosition(end, QTextCursor::KeepAnchor);
    return true;
}

namespace {

// insertText starts a new paragraph at "\n". The line separator keeps a text of several lines
// inside the one paragraph that stands for its report line.
QString plainText(const TKLPreparedItem &item)
{
    return KLReportPlainText(item).replace(u'\n', QChar::LineSeparator);
}

QTextCharFormat charFormat(const TKLReportFont &font)
{
    QTextCharFormat format;
    format.setFontFamilies({font.name});
    format.setFontPointSize(font.size);
    format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic);
    format.setFontUnderline(font.underline);
    format.setFontStrikeOut(font.strikeOut);
    // Black and invalid colours set no foreground, so such text takes the default colour of
    // whatever shows it.
    if (font.color.isValid() && font.color != Qt::black)
        format.setForeground(font.color);
    return format;
}

using TLine = TKLReportTextLine;

// Appends page after page at one cursor. Everything that adds content starts its paragraph through
// newParagraph, which places the pending page break and reuses the document's initial block.
class TDocumentBuilder {
public:
    explicit TDocumentBuilder(QTextDocument &doc) : m_doc(doc), m_cursor(&doc) {}

    // The names of the picture resources added.
    QStringList pictures() const { return m_names; }

    void addPage(const TKLPreparedPage &page, bool breakBefore)
    {
        m_breakBefore = breakBefore;
        // The page's left margin: the leftmost thing on it.
        m_left = KLReportPageLeft(page);

        // Texts, pictures and rich texts in the order of their tops.
        const QList<TLine> lines = KLReportTextLines(page);
        qsizetype next = 0;
        QList<const TKLPreparedItem *> others;
        for (const TKLPreparedItem &item : page.items)
            if (item.kind == TKLPreparedKind::Image || item.kind == TKLPreparedKind::RichText)
                others.append(&item);
        std::stable_sort(others.begin(), others.end(), [](const TKLPreparedItem *a, const TKLPreparedItem *b) {
            return a->rect.top() < b->rect.top();
        });
        // Merges two lists sorted by top: lines at or above the picture or rich text go first, so
        // at equal tops the text precedes. Lines at 10 and 60 with a picture at 40 come out as 10,
        // picture, 60.
        for (const TKLPreparedItem *other : others) {
            while (next < lines.size() && lines[next].top <= other->rect.top())
                addLine(lines[next++]);
            if (other->kind == TKLPreparedKind::Image)
                addPicture(*other);
            else
                addRichText(*other);
        }
        while (next < lines.size())
            addLine(lines[next++]);
        // The flag is still set only when nothing on the page started a paragraph.
        if (m_breakBefore)   // an empty page still starts a page
            newParagraph(QTextBlockFormat());
    }

private:
    QTextBlockFormat pageBlock(QTextBlockFormat format)
    {
        if (m_breakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // The first paragraph of the page uses up the break; those after it must not start pages
        // of their own.
        m_breakBefore = false;
        return format;
    }

    void newParagraph(const QTextBlockFormat &format)
    {
        const QTextBlockFormat block = pageBlock(format);
        // A new document already contains one empty block. The first paragraph formats that block,
        // as inserting another would leave a blank line at the top. Later blocks get an empty
        // character format so that the previous text's font does not carry over.
        if (m_first) {
            m_cursor.setBlockFormat(block);
            m_first = false;
        } else {
            m_cursor.insertBlock(block, QTextCharFormat());
        }
    }

    void addLine(const TLine &line)
    {
        QTextBlockFormat format;
        QList<QTextOption::Tab> tabs;
        for (const TKLPreparedItem *item : line.items) {
            const double at = item->rect.left() - m_left;
            // A text within one pixel of the left margin gets no stop. The loop below uses the
            // same test for the tab character, so stops and tabs match: with the margin at 20,
            // texts at 20 and 120 give one stop at 100 and "A", tab, "B".
            if (at > 1)
                tabs.append(QTextOption::Tab(at, QTextOption::LeftTab));
        }
        format.setTabPositions(tabs);
        newParagraph(format);
        for (const TKLPreparedItem *item : line.items) {
            if (item->rect.left() - m_left > 1)
                m_cursor.insertText(QStringLiteral("\t"), charFormat(item->font));
            m_cursor.insertText(plainText(*item), charFormat(item->font));
        }
    }

    void addPicture(const TKLPreparedItem &item)
    {
        // Leaves before newParagraph, so a null picture adds no blank paragraph and a pending page
        // break waits for the next content.
        if (item.image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        item.image.save(&buffer, "PNG");
        // The counter runs over all pages, which keeps the resource names distinct within the
        // document.
        const QString name = QStringLiteral("klreport-picture-%1").arg(++m_pictures);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(name), png);
        m_names.append(name);
        QTextBlockFormat format;
        format.setLeftMargin(std::max(0.0, item.rect.left() - m_left));
        newParagraph(format);
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(item.rect.width());
        image.setHeight(item.rect.height());
        m_cursor.insertImage(image);
    }

    // The blocks of the document that lie in the part shown on this page.
    void addRichText(const TKLPreparedItem &item)
    {
        QTextCursor selection;
        if (!KLReportRichTextShown(item, selection))
            return;
        const QTextDocument &doc = *item.document;
        newParagraph(QTextBlockFormat());
        m_cursor.insertFragment(QTextDocumentFragment(selection));
        // Pictures of the rich text travel with it.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // Walks the whole source document, not just the selected part. A rich text split
                // over several pages therefore brings its pictures with the first part, and later
                // parts find the names already present.
                const QTextFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QUrl url(format.toImageFormat().name());
                if (!m_doc.resource(QTextDocument::ImageResource, url).isValid()) {
                    m_doc.addResource(QTextDocument::ImageResource, url,
                                      doc.resource(QTextDocument::ImageResource, url));
                    m_names.append(format.toImageFormat().name());
                }
            }
    }

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    bool m_first = true;
    bool m_breakBefore = false;
    double m_left = 0;
    int m_pictures = 0;
    QStringList m_names;
};

} // namespace

// Expects an empty doc: the cursor starts at its beginning and the first paragraph sets the format
// of the block found there. A report without pages leaves the document as it was.
void KLReportBuildTextDocument(const TKLPreparedReport &report, QTextDocument &doc, QStringList *pictures)
{
    TDocumentBuilder builder(doc);
    for (qsizetype i = 0; i < report.pages.size(); ++i)
        builder.addPage(report.pages[i], i > 0);
    if (pictures)
        *pictures = builder.pictures();
}

QByteArray KLReportToRtf(const TKLPreparedReport &report)
{
    QTextDocument doc;
    KLReportBuildTextDocument(report, doc);
    return kl::KLRtfWrite(doc);
}

} // namespace kl::report
