/*
 * Fills a document with a fixed note and turns documents into lists of lines that tests can
 * compare. The outline walks down from the root frame: frames call themselves for nested frames,
 * tables become one line per row, blocks join their fragments, and a fragment puts its marks in
 * front of its text. Font family, size and colours are left out, so a test that cares about them
 * has to look at the formats itself.
 */
#pragma once
// Documents for the RTF codec's tests: the sample note every round trip uses
// and a readable outline of a document's text, formats, links, pictures and
// tables, so two documents compare as text.
#include "kl_rtf.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace kl::test {

inline QByteArray encodedPicture(int width, int height, const char *format, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels; without the fill the encoded bytes would differ from run
    // to run.
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// "Grüße € č" bold, italic, underlined; a tab, a line break, the link
// "Beispiel" to https://example.org, a 2 x 2 PNG and a 2 x 2 table.
inline void fillSampleNote(QTextDocument &doc)
{
    // The cursor starts at the beginning of the document, so the note expects an empty one;
    // existing text would end up behind it.
    QTextCursor c(&doc);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    c.insertText(QStringLiteral("Grüße"), bold);
    c.insertText(QStringLiteral(" "), plain);
    c.insertText(QStringLiteral("€"), italic);
    c.insertText(QStringLiteral(" "), plain);
    c.insertText(QStringLiteral("č"), underline);
    // The line separator breaks the line inside the paragraph: "Zeile 2" stays in the first block,
    // and the outline shows <br>.
    c.insertText(QStringLiteral("\tTab") + QChar(QChar::LineSeparator) + QStringLiteral("Zeile 2 "), plain);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org"));
    link.setForeground(QColor(0, 0, 255));
    link.setFontUnderline(true);
    c.insertText(QStringLiteral("Beispiel"), link);
    c.insertBlock();
    c.insertText(QStringLiteral("Bild "), plain);
    // The name must be the one given to the picture below, as the image format carries only the
    // name and the bytes are looked up by it.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("sample:picture.png")),
                    encodedPicture(2, 2, "png"));
    QTextImageFormat picture;
    // No width or height is set, so the outline of this document reports the picture as "shown
    // 0x0".
    picture.setName(QStringLiteral("sample:picture.png"));
    c.insertImage(picture);
    // The table goes in at this new block, which leaves an empty paragraph in front of it: the
    // blank line before A1 that the LibreOffice test expects.
    c.insertBlock();
    QTextTable *table = c.insertTable(2, 2);
    const char *cells[] = {"A1", "B1", "A2", "Größe"};
    // Fills row by row: i = 2 is row 1, column 0 ("A2"), i = 3 is row 1, column 1.
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(QString::fromUtf8(cells[i]));
    // The last cursor position is still inside the last cell; the next block from there is the
    // paragraph behind the table.
    c = table->lastCursorPosition();
    c.movePosition(QTextCursor::NextBlock);
    c.insertText(QStringLiteral("Ende"));
}

inline QString outlineFragment(const QTextDocument &doc, const QTextFragment &f)
{
    const QTextCharFormat cf = f.charFormat();
    if (cf.isImageFormat()) {
        const QTextImageFormat im = cf.toImageFormat();
        const QVariant res = doc.resource(QTextDocument::ImageResource, QUrl(im.name()));
        QImage image;
        QString kind = QStringLiteral("?");
        // Encoded bytes are decoded here to learn the pixel size. Anything else is taken as a
        // QImage, so a name without a resource comes out as a 0x0 "image".
        if (res.typeId() == QMetaType::QByteArray) {
            image = QImage::fromData(res.toByteArray());
            // ff d8 opens a JPEG file; bytes that start otherwise are reported as png.
            kind = res.toByteArray().startsWith("\xff\xd8") ? QStringLiteral("jpeg") : QStringLiteral("png");
        } else {
            image = res.value<QImage>();
            kind = QStringLiteral("image");
        }
        // One fragment holds every picture of one format in a row.
        return QStringLiteral("[picture %1x%2 shown %3x%4 %5]")
            .arg(image.width())
            .arg(image.height())
            .arg(im.width())
            .arg(im.height())
            .arg(kind)
            .repeated(f.text().count(QChar::ObjectReplacementCharacter));
    }
    // The marks come in a fixed order, so equal formats give equal text, as in "<u,link=...>".
    QStringList marks;
    if (cf.fontWeight() >= QFont::DemiBold)
        marks << QStringLiteral("b");
    if (cf.fontItalic())
        marks << QStringLiteral("i");
    if (cf.fontUnderline())
        marks << QStringLiteral("u");
    if (cf.fontStrikeOut())
        marks << QStringLiteral("s");
    if (cf.isAnchor())
        marks << QStringLiteral("link=") + cf.anchorHref();
    QString text = f.text();
    text.replace(QChar::LineSeparator, QLatin1String("<br>"));
    text.replace(u'\t', QLatin1String("<tab>"));
    return marks.isEmpty() ? text : QStringLiteral("<%1>%2").arg(marks.join(u','), text);
}

inline QString outlineBlock(const QTextDocument &doc, const QTextBlock &block)
{
    QString line;
    // A fragment ends wherever the character format changes, so two bold runs that differ only in
    // size print as "<b>x<b>y".
    for (auto it = block.begin(); !it.atEnd(); ++it)
        line += outlineFragment(doc, it.fragment());
    return line;
}

inline void outlineFrame(const QTextDocument &doc, const QTextFrame *frame, QStringList &lines)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // Must come before the branch for other frames: a table is a frame too and would otherwise
        // lose its rows and columns in the outline.
        if (const auto *table = qobject_cast<const QTextTable *>(it.currentFrame())) {
            lines << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns());
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int col = 0; col < table->columns(); ++col) {
                    QStringList inCell;
                    // For a merged cell Qt returns the same cell at each position it covers, so
                    // its text repeats there.
                    const QTextTableCell cell = table->cellAt(r, col);
                    // Paragraphs of one cell are joined with "/"; a frame inside a cell has no
                    // current block and is passed over.
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (ci.currentBlock().isValid())
                            inCell << outlineBlock(doc, ci.currentBlock());
                    cells << inCell.join(QLatin1String("/"));
                }
                lines << QStringLiteral("| ") + cells.join(QLatin1String(" | ")) + QStringLiteral(" |");
            }
        } else if (it.currentFrame()) {
            // A frame that is no table gets no line of its own; its blocks are listed in place.
            outlineFrame(doc, it.currentFrame(), lines);
        } else {
            lines << outlineBlock(doc, it.currentBlock());
        }
    }
}

inline QStringList outline(const QTextDocument &doc)
{
    QStringList lines;
    outlineFrame(doc, doc.rootFrame(), lines);
    return lines;
}

} // namespace kl::test
