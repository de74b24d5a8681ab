// A rich-text document laid out on printer pages and drawn as pictures.
#include "kl_richtextpages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A4 portrait with 20 mm margins all round.
QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                       QPageLayout::Millimeter);
}

// One paragraph per text, each after the first on a page of its own.
void fillOnePerPage(QTextDocument &doc, const QStringList &paragraphs)
{
    QTextCursor cursor(&doc);
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(format);
        }
        cursor.insertText(paragraphs.at(i));
    }
}

// The bounding box of the pixels that are not white; null when there are none.
QRect inkBox(const QImage &image, QRgb paper = qRgb(255, 255, 255))
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (paper & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

int countPixels(const QImage &image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

} // namespace

TEST(RichTextPages, EmptyDocumentHasNoPage)
{
    QTextDocument doc;
    TKLRichTextPages pages(doc, a4());
    EXPECT_EQ(pages.pageCount(), 0);
}

TEST(RichTextPages, PageBreaksAndLongTextMakePages)
{
    QTextDocument breaks;
    fillOnePerPage(breaks, {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    EXPECT_EQ(TKLRichTextPages(breaks, a4()).pageCount(), 3);

    QTextDocument flowing;
    QTextCursor cursor(&flowing);
    for (int i = 0; i < 150; ++i)
        cursor.insertText(QStringLiteral("Zeile %1 mit etwas Text für die Seite\n").arg(i));
    TKLRichTextPages pages(flowing, a4());
    EXPECT_GE(pages.pageCount(), 2);
    // The layout is the same whatever resolution it is drawn at later.
    EXPECT_EQ(TKLRichTextPages(flowing, a4(), 600).pageCount(), pages.pageCount());
}

TEST(RichTextPages, PaperAndMarginsInLayoutDots)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("x"));
    TKLRichTextPages pages(doc, a4(), 300);
    // Within the rounding of the paper to whole points.
    EXPECT_NEAR(pages.paperSize().width(), 210 / 25.4 * 300, 3.0);
    EXPECT_NEAR(pages.paperSize().height(), 297 / 25.4 * 300, 3.0);
    EXPECT_NEAR(pages.paintRect().left(), 20 / 25.4 * 300, 3.0);
    EXPECT_NEAR(pages.paintRect().width(), 170 / 25.4 * 300, 5.0);
}

TEST(RichTextPages, TextIsDrawnInsideTheMarginsOfItsOwnPage)
{
    QTextDocument doc;
    fillOnePerPage(doc, {QStringLiteral("Grüße auf Seite eins"), QStringLiteral("Übermaß auf Seite zwei")});
    TKLRichTextPages pages(doc, a4());
    ASSERT_EQ(pages.pageCount(), 2);
    const double ppi = 96.0;
    const double margin = 20 / 25.4 * ppi;
    for (int page = 0; page < 2; ++page) {
        const QImage image = pages.pageImage(page, ppi, false);
        EXPECT_NEAR(image.width(), 210 / 25.4 * ppi, 1.0);
        const QRect ink = inkBox(image);
        ASSERT_FALSE(ink.isNull()) << page;
        EXPECT_GE(ink.left(), margin - 1) << page;
        EXPECT_GE(ink.top(), margin - 1) << page;
        // One line only, at the top of the printable part.
        EXPECT_LT(ink.bottom(), margin + 40) << page;
    }
    // Outside the document there is nothing to draw.
    EXPECT_TRUE(inkBox(pages.pageImage(2, ppi, false)).isNull());
}

TEST(RichTextPages, MarginLinesAreDrawnOnRequest)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("x"));
    TKLRichTextPages pages(doc, a4());
    const QImage plain = pages.pageImage(0, 96.0, false);
    const QImage lined = pages.pageImage(0, 96.0, true);
    const int margin = int(20 / 25.4 * 96.0);
    // Far below the one line of text, only the margin lines leave ink (four
    // rows, as a dotted line has gaps).
    const int y = plain.height() / 2;
    EXPECT_TRUE(inkBox(plain.copy(0, y, plain.width(), 4)).isNull());
    const QRect ink = inkBox(lined.copy(0, y, lined.width(), 4));
    ASSERT_FALSE(ink.isNull());
    EXPECT_NEAR(ink.left(), margin, 2);
}

TEST(RichTextPages, PicturesOfTheDocumentArePrinted)
{
    QTextDocument doc;
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kl-picture-1")), red);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Bild: "));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("kl-picture-1"));
    picture.setWidth(120);
    picture.setHeight(80);
    cursor.insertImage(picture);
    TKLRichTextPages pages(doc, a4());
    ASSERT_EQ(pages.pageCount(), 1);
    // 120 x 80 pixels of the screen are 1.25 x 0.83 inches on paper.
    const QImage image = pages.pageImage(0, 96.0, false);
    EXPECT_NEAR(countPixels(image, QColor(Qt::red)), 120 * 80, 120 * 2 + 80 * 2);
}
