// The print preview and the picture crop dialog of kl-viewhost.
#include "viewhost_richtextpreview.h"

#include "kl_picturecrop.h"
#include "kl_printpreview.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextListFormat>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include <algorithm>

namespace kl::viewhost {

namespace {

// A landscape in soft colours with a caption: something to cut.
QImage samplePicture(int width, int height)
{
    // The image starts with undefined pixels, so the sky gradient has to fill the whole rectangle
    // before anything else is drawn. Positions are fractions of width and height, so the 320 x 200
    // and the 640 x 400 picture show the same scene.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(110, 170, 230));
    sky.setColorAt(1, QColor(220, 235, 250));
    p.fillRect(image.rect(), sky);
    // Without a pen the shapes get no outline. Text is drawn with the pen, so one is set again
    // before the caption.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 80));
    p.drawEllipse(QPointF(width * 0.78, height * 0.25), height * 0.12, height * 0.12);
    p.setBrush(QColor(90, 150, 90));
    // Both hills are ellipses that run past the edges, and the painter clips them to their tops.
    // At 320 x 200 this one starts at x = -64 and spans y = 120 to 280, of which only the part
    // down to 200 shows.
    p.drawEllipse(QRectF(-width * 0.2, height * 0.6, width * 0.8, height * 0.8));
    p.setBrush(QColor(60, 120, 70));
    p.drawEllipse(QRectF(width * 0.35, height * 0.65, width * 0.9, height * 0.8));
    p.setBrush(QColor(150, 80, 60));
    p.drawRect(QRectF(width * 0.2, height * 0.48, width * 0.16, height * 0.2));
    p.setBrush(QColor(120, 50, 40));
    // The roof's base at 0.49 of the height lies just below the top of the wall at 0.48, so no sky
    // shows between them.
    p.drawPolygon(QPolygonF({QPointF(width * 0.18, height * 0.49), QPointF(width * 0.28, height * 0.36),
                             QPointF(width * 0.38, height * 0.49)}));
    p.setPen(QColor(30, 40, 60));
    QFont font(QStringLiteral("Liberation Sans"));
    // The caption grows with the picture: 200 / 14 gives 14 pixels and 400 / 14 gives 28. Below a
    // height of 168 the floor of 12 applies.
    font.setPixelSize(std::max(12, height / 14));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 8, width - 12, height / 6), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Beispielbild"));
    return image;
}

// Starts a new block at the cursor, so a heading never joins the text before it, but on an empty
// document it would leave a blank first paragraph.
void heading(QTextCursor &cursor, const QString &text, bool pageBreak)
{
    QTextBlockFormat block;
    block.setTopMargin(6);
    block.setBottomMargin(6);
    if (pageBreak)
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(block);
    QTextCharFormat chars;
    chars.setFontPointSize(16);
    chars.setFontWeight(QFont::Bold);
    cursor.insertText(text, chars);
}

// Passes default formats explicitly; otherwise the new block would take over the list membership,
// margins or page break of the block before it, and the text its bold or italic.
void paragraph(QTextCursor &cursor, const QString &text)
{
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(text, QTextCharFormat());
}

// A note of three pages as an edit dialog's comment field would hold it.
void fillSampleNote(QTextDocument &doc)
{
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPointSize(11);
    doc.setDefaultFont(base);
    // The picture is registered under a name, and the image format below refers to it by exactly
    // that name. The size given there equals the registered size, so it is not scaled.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kl-sample-picture")), samplePicture(320, 200));
    QTextCursor cursor(&doc);
    QTextCharFormat chars;
    chars.setFontPointSize(16);
    chars.setFontWeight(QFont::Bold);
    // The first title goes straight into the block that a new document already has, which is why
    // it does not use heading().
    cursor.insertText(QStringLiteral("Besprechung Müller GmbH"), chars);
    paragraph(cursor, QStringLiteral("Termin am 14.03.2026 in Köln, Teilnehmer: Frau Öztürk, Herr Weiß."));
    // This line mixes bold and italic, so it is built by hand instead of through paragraph().
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Ergebnis: "), bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("Das Angebot wird bis Ende März überarbeitet."), italic);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    // Opens a new block and makes it the first list item. The insertBlock() calls without a format
    // then copy the block format, which keeps the following items in the same list.
    cursor.insertList(list);
    cursor.insertText(QStringLiteral("Preise für die Wartung prüfen"), QTextCharFormat());
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Schulungstermine abstimmen"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Übergabe der Unterlagen an die Buchhaltung"));
    // A plain block format ends the list.
    paragraph(cursor, QString());
    QTextImageFormat picture;
    picture.setName(QStringLiteral("kl-sample-picture"));
    picture.setWidth(320);
    picture.setHeight(200);
    cursor.insertImage(picture);

    // The forced break puts this heading on a new page, as the one before the last heading does,
    // so the note has at least three pages.
    heading(cursor, QStringLiteral("Aufwand"), true);
    QTextTableFormat tableFormat;
    tableFormat.setCellPadding(4);
    tableFormat.setCellSpacing(0);
    tableFormat.setBorder(0.5);
    tableFormat.setHeaderRowCount(1);
    // The 4 rows of 3 columns must match the 12 texts below, which are laid out row by row.
    QTextTable *table = cursor.insertTable(4, 3, tableFormat);
    const QStringList cells{QStringLiteral("Tätigkeit"), QStringLiteral("Stunden"), QStringLiteral("Betrag"),
                            QStringLiteral("Analyse"),   QStringLiteral("4,5"),     QStringLiteral("382,50 €"),
                            QStringLiteral("Umsetzung"), QStringLiteral("12,0"),    QStringLiteral("1.020,00 €"),
                            QStringLiteral("Abnahme"),   QStringLiteral("2,0"),     QStringLiteral("170,00 €")};
    // Index 7 goes to row 7 / 3 = 2 and column 7 % 3 = 1, which is "12,0". Indexes 0 to 2 are the
    // header row and are set in bold.
    for (int i = 0; i < cells.size(); ++i) {
        QTextCursor cell = table->cellAt(i / 3, i % 3).firstCursorPosition();
        cell.insertText(cells.at(i), i < 3 ? bold : QTextCharFormat());
    }
    // insertTable() leaves the cursor in the first cell. Without this move the notes and the last
    // heading would be written into the table.
    cursor.movePosition(QTextCursor::End);
    for (int i = 1; i <= 20; ++i)
        paragraph(cursor, QStringLiteral("%1. Notiz zum Projektverlauf: Rückfragen zur Schnittstelle, "
                                         "Abstimmung der Maße und Größen, nächste Schritte.")
                              .arg(i));
    heading(cursor, QStringLiteral("Anhang"), true);
    paragraph(cursor, QStringLiteral("Mit freundlichen Grüßen"));
}

} // namespace

// The note lives on the stack and is gone when this function returns, so the preview must be
// finished with it by then. No window is handed back to the caller.
QWidget *OpenRichTextPrintPreview(const TViewhostContext &, QWidget *owner)
{
    QTextDocument document;
    fillSampleNote(document);
    ShowRichTextPrintPreview(owner, &document);
    return nullptr;
}

QWidget *OpenPictureCrop(const TViewhostContext &, QWidget *owner)
{
    // The picture is a local that is not read again after the call, so nothing of a crop is kept
    // here.
    QImage picture = samplePicture(640, 400);
    ShowPictureCrop(owner, picture);
    return nullptr;
}

} // namespace kl::viewhost
